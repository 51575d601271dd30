#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// A program folder as a new user's first start leaves it: the real program
// (QUORDVD_EXECUTABLE) started once, offscreen, with dataHome as its data
// folder, and ended after its first paint. Returns the program folder, or an
// empty text when the program did not start and end by itself.
inline QString programFolderAfterFirstStart(const QString& dataHome)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUORDVD_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("0"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUORDVD_EXECUTABLE), {});
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return {};
    const QString folder = dataHome + QStringLiteral("/quordvd");
    return QDir(folder).exists(QStringLiteral("settings.aef")) ? folder : QString();
}

#pragma once

#include "bench/FreshProcess.h"
#include "bench/SilentMessages.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraegerList.h"
#include "platform/ProgramFolder.h"
#include "platform/RandomSource.h"
#include "platform/gui/QtSoundService.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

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
    if (!freshProcessEnded(program, "the program's first start", 60000))
        return {};
    const QString folder = dataHome + QStringLiteral("/quordvd");
    return QDir(folder).exists(QStringLiteral("settings.aef")) ? folder : QString();
}

// The temporary data home of this benchmark's folder; reset it to remove the folder.
inline std::unique_ptr<QTemporaryDir>& benchDataHome()
{
    static std::unique_ptr<QTemporaryDir> home;
    return home;
}

// The program folder of this benchmark, in every process of it.
inline QString& benchFolderPath()
{
    static QString path;
    return path;
}

// Makes the benchmark's folder as the program's first start fills it and makes
// it the program folder; false when the program did not start. The caller then
// puts its collection in place of the shipped one (putCollection).
inline bool makeBenchFolder()
{
    benchDataHome() = std::make_unique<QTemporaryDir>();
    const QString folder = programFolderAfterFirstStart(benchDataHome()->path());
    if (folder.isEmpty())
        return false;
    ProgramFolder::setPath(folder);
    benchFolderPath() = folder;
    return true;
}

// The shipped settings name lists/demo.adl: the benchmark's list takes its place.
inline void putCollection(clsDatentraegerList& list)
{
    list.Save(ProgramFiles::lists() + QStringLiteral("/demo.adl"));
}

// The program's services for a window as main() makes them: its sounds and a
// random source seeded from the clock; boxes answer at once (none is expected).
struct ProgramServices {
    SilentMessages boxes;
    Messages::Scoped messages{boxes};
    QtSoundService sounds;
    Sounds::Scoped soundsScope{sounds};
    MersenneRandomSource random{static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch())};
    Random::Scoped randomScope{random};
};

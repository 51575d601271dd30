#pragma once

#include "bench/BenchMain.h"
#include "bench/FreshProcess.h"
#include "bench/SilentMessages.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraegerList.h"
#include "mainwindow/frame/MainWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/RandomSource.h"
#include "platform/gui/QtSoundService.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <functional>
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

// The list that the shipped settings name.
inline QString benchCollectionPath() { return ProgramFiles::lists() + QStringLiteral("/demo.adl"); }

// The benchmark's list takes the place of the shipped one.
inline void putCollection(clsDatentraegerList& list) { list.Save(benchCollectionPath()); }

// The program's services for a window as main() makes them: its sounds and a
// random source seeded from the clock; boxes answer at once with answer (none
// is expected).
struct ProgramServices {
    explicit ProgramServices(MsgAnswer answer = MsgAnswer::Ok) : boxes(answer) {}

    SilentMessages boxes;
    Messages::Scoped messages{boxes};
    QtSoundService sounds;
    Sounds::Scoped soundsScope{sounds};
    MersenneRandomSource random{static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch())};
    Random::Scoped randomScope{random};
};

// The main window started on the benchmark's folder as main() starts it, then
// left to the event loop as the program is before its user's first action:
// painted, and its start sound begun. Sounds play at once from then on, inside
// the action that asks for them, as they do in the program; before it they
// wait for the event loop, which a benchmark's action never reaches.
struct StartedProgram {
    ProgramServices services;
    std::unique_ptr<MainWindow> window;

    explicit StartedProgram(MsgAnswer answer = MsgAnswer::Ok) : services(answer)
    {
        ProgramFolder::setPath(benchFolderPath());
        window = std::make_unique<MainWindow>();
        window->Form_Load();
        window->show();
        QApplication::processEvents();
        // With sound off in the settings no sound is ever asked for.
        QDeadlineTimer deadline(10000);
        while (window->session().Options().Sound() == 1 && !services.sounds.playerMade() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// Runs the registered benchmarks offscreen on the benchmark's folder: made by
// the program's first start, then filled by fill. beforeExit removes what the
// benchmarks made; the folder goes after it.
[[noreturn]] inline void runOnFirstStartFolder(int argc, char** argv, const std::function<void()>& fill,
                                               const std::function<void()>& beforeExit)
{
    runOffscreen(argc, argv, [&](int& n, char** args) {
        if (!makeBenchFolder()) {
            std::printf("the program did not fill its folder at its first start\n");
            return 1;
        }
        const int code = runReportingErrors([&] {
            fill();
            return exitCode(runBenchmarks(n, args));
        });
        beforeExit();
        benchDataHome().reset();
        return code;
    });
}

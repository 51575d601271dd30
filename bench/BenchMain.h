#pragma once

#include "bench/BenchRun.h"
#include "platform/gui/Application.h"
#include "platform/gui/QtScreenService.h"

#include <QStyleFactory>

#include <functional>

// Runs body inside the application as the program makes it (its application
// class, names and style), on the offscreen platform, so that windows can be
// measured without a display; then ends the process with body's result as the
// program ends, or with 1 after a run-time error ended body. Whatever body
// made must be gone when it returns (a temporary folder held in a static is
// never removed).
[[noreturn]] inline void runOffscreen(int argc, char** argv, const std::function<int(int&, char**)>& body)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int code = 0;
    {
        Application app(argc, argv);
        Application::setNames();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QtScreenService screen;
        Screens::install(&screen);
        code = runReportingErrors([&] { return body(argc, argv); });
    }
    endProcess(code);
}

// Runs the registered benchmarks that way; beforeExit removes what they made,
// also after a failed run.
[[noreturn]] inline void runOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    runOffscreen(argc, argv, [&](int& n, char** args) {
        const int code = runReportingErrors([&] { return exitCode(runBenchmarks(n, args)); });
        if (beforeExit)
            beforeExit();
        return code;
    });
}

#pragma once

#include "platform/gui/Application.h"
#include "platform/gui/QtScreenService.h"

#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <functional>

// Runs body inside the application as the program makes it (its application
// class, names and style), on the offscreen platform, so that windows can be
// measured without a display.
inline int runOffscreen(int argc, char** argv, const std::function<int(int&, char**)>& body)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    Application::setNames();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QtScreenService screen;
    Screens::install(&screen);
    return body(argc, argv);
}

// Runs the registered benchmarks that way.
inline int runOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    return runOffscreen(argc, argv, [&](int& n, char** args) {
        benchmark::Initialize(&n, args);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (beforeExit)
            beforeExit();
        return 0;
    });
}

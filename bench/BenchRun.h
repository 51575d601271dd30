#pragma once

#include "platform/RuntimeError.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Hands every result to the display the flags chose and keeps the
// benchmarks that failed (SkipWithError) with their causes.
class FailureWatch : public benchmark::BenchmarkReporter {
public:
    FailureWatch() : m_display(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                m_failures.push_back(run.benchmark_name() + ": " + run.error_message);
        m_display->ReportRuns(runs);
    }
    void Finalize() override { m_display->Finalize(); }

    const std::vector<std::string>& failures() const { return m_failures; }

private:
    benchmark::BenchmarkReporter* m_display; // the library's own, which it keeps
    std::vector<std::string> m_failures;
};

// A check's reading back of what a step wrote: why it failed (a file that
// cannot be read is a failure of the step, named with its cause), or "".
// The run goes on with the next benchmark.
template <class Check>
QString checked(Check check)
{
    try {
        return check();
    } catch (const RuntimeError& e) {
        return e.message();
    }
}

// Runs the registered benchmarks that the arguments select; false when one of
// them failed, after naming each with its cause, and false when none ran (a
// filter that matches none measures nothing).
inline bool runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FailureWatch watch;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&watch);
    const std::string filter = benchmark::GetBenchmarkFilter();
    benchmark::Shutdown();
    for (const std::string& failure : watch.failures())
        std::printf("failed: %s\n", failure.c_str());
    if (ran == 0)
        std::printf("no benchmark ran: none matches the filter \"%s\"\n", filter.c_str());
    return ran > 0 && watch.failures().empty();
}

// A benchmark's whole run: body's exit code, or 1 after naming the run-time
// error that ended it. A run that failed never ends with 0, so that nobody
// takes its figures, or the lack of them, for a measurement.
inline int runReportingErrors(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const RuntimeError& e) {
        std::printf("the run failed: %s\n", e.what());
        return 1;
    }
}

// The exit code of a run that measured (0) or not (1, after saying so).
inline int exitCode(bool measured)
{
    if (!measured)
        std::printf("the run failed (see above)\n");
    std::fflush(stdout);
    return measured ? 0 : 1;
}

// Speed of the collection PDF: 9999 titles with every column shown (205 A4
// pages), from the collection in memory to the committed file in the
// program folder, written as the export page writes it (a new writer for
// each press). Goal: under 500 ms a document.
#include "bench/BenchPdfTexts.h"
#include "bench/BenchRun.h"
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "bench/FileWritten.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraegerList.h"
#include "data/clsTranslation.h"
#include "pdf/clsSammlungToPDF.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int kPages = (clsDatentraegerList::kMaxTitles + 48) / 49; // 49 rows a page

// A program folder of its own: the benchmark writes into no user's folder.
struct Fixture {
    QTemporaryDir dir;
    clsDatentraegerList list;
    clsTranslation texts;

    Fixture()
    {
        ProgramFolder::setPath(dir.path());
        std::mt19937 rng(42);
        for (int i = 0; i < clsDatentraegerList::kMaxTitles; ++i)
            list.AddDVD(benchTitle(rng, i, QStringLiteral("cover")));
        loadPdfTexts(dir.path(), texts);
    }
};

// Made by the benchmark, removed with its folder at the end of the run.
std::unique_ptr<Fixture> g_fixture;

// Every document counted, the first of the process (as a user's first
// export) too, and the first also apart.
Calls g_documents;
qint64 g_bytes = 0;

void BM_CollectionPdfEveryColumn(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    const Fixture& f = *g_fixture;
    const QString path = ProgramFiles::collectionPdf();
    for (auto _ : state) {
        state.PauseTiming();
        dateBack(path);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        clsSammlungToPDF().writeCollection(f.texts, f.list, path, true, true, true, true, true);
        g_documents.add(t.nsecsElapsed() / 1e9);
        state.PauseTiming();
        const QString failure = notPdfOf(path, kPages);
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    g_bytes = QFile(path).size();
    state.counters["bytes"] = static_cast<double>(g_bytes);
}
BENCHMARK(BM_CollectionPdfEveryColumn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runReportingErrors([&] {
        const bool measured = runBenchmarks(argc, argv);
        if (g_documents.count() > 0)
            std::printf("\nCollection PDF of 9999 titles, every column (%lld bytes): %.2f ms a document, the first "
                        "in this process %.2f ms (goal: under 500 ms)\n",
                        static_cast<long long>(g_bytes), g_documents.mean() * 1e3, g_documents.first() * 1e3);
        g_fixture.reset();
        return exitCode(measured);
    });
}

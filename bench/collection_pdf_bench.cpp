// Speed of the collection PDF: 9999 titles with every column shown (205 A4
// pages), from the collection in memory to the committed file. Goal: under
// 500 ms a document.
#include "bench/BenchPdfTexts.h"
#include "bench/BenchTitles.h"
#include "data/clsDatentraegerList.h"
#include "data/clsTranslation.h"
#include "pdf/clsSammlungToPDF.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

struct Fixture {
    QTemporaryDir dir;
    clsDatentraegerList list;
    clsTranslation texts;

    Fixture()
    {
        std::mt19937 rng(42);
        for (int i = 0; i < clsDatentraegerList::kMaxTitles; ++i)
            list.AddDVD(benchTitle(rng, i, QStringLiteral("cover")));
        loadPdfTexts(dir.path(), texts);
    }
};

// Every document counted, the first of the process (as a user's first
// export) too, and the first also apart.
double g_totalMs = 0;
double g_firstMs = 0;
int g_runs = 0;
qint64 g_bytes = 0;

void BM_CollectionPdfEveryColumn(benchmark::State& state)
{
    Fixture f;
    const QString path = f.dir.filePath(QStringLiteral("QuorDVDSammlung.pdf"));
    clsSammlungToPDF toPdf;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!toPdf.CreatePDF(f.texts, f.list, path, true, true, true, true, true)) {
            state.SkipWithError("the collection PDF was not written");
            return;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        if (g_runs == 0)
            g_firstMs = ms;
        g_totalMs += ms;
        ++g_runs;
    }
    g_bytes = QFile(path).size();
    state.counters["bytes"] = static_cast<double>(g_bytes);
}
BENCHMARK(BM_CollectionPdfEveryColumn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_runs)
        std::printf("\nCollection PDF of 9999 titles, every column (%lld bytes): %.2f ms a document, the first "
                    "in this process %.2f ms (goal: under 500 ms)\n",
                    static_cast<long long>(g_bytes), g_totalMs / g_runs, g_firstMs);
    return 0;
}

// Speed of the PDF writer on a collection of 9999 titles: 205 A4 pages of 49
// rows of six columns, written by the collection PDF as the export page
// writes it (a new writer for each press), against writing the same bytes to
// a file in chunks of 256 KB, once as a replacing save that is committed (as
// the writer does), once straight into the file. The three take turns, each
// going first in every third turn; the first turn starts with the writer,
// whose first document gives the bytes. Every document is counted, the first
// of the process (a user's first export) too, and the first is also printed
// apart; the ratios of the means end the run.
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

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int kTitles = 9999;
constexpr int kRowsPerPage = 49;

// A program folder of its own: the benchmark writes into no user's folder.
struct Fixture {
    QTemporaryDir dir;
    clsDatentraegerList list;
    clsTranslation texts;
    QByteArray written; // the document, once, for the floors
    Calls writer, saved, plain;
    int turn = 0;

    Fixture()
    {
        ProgramFolder::setPath(dir.path());
        std::mt19937 rng(42);
        for (int i = 0; i < kTitles; ++i)
            list.AddDVD(benchTitle(rng, i, QStringLiteral("cover")));
        loadPdfTexts(dir.path(), texts);
    }
};

// Made by the benchmark, removed with its folder at the end of the run.
std::unique_ptr<Fixture> g_fixture;

// The bytes written to the file in chunks of 256 KB; false when a write failed.
bool writeAll(QFileDevice& file, const QByteArray& bytes)
{
    constexpr qsizetype kChunk = 256 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
        const qsizetype n = std::min(kChunk, bytes.size() - at);
        if (file.write(bytes.constData() + at, n) != n)
            return false;
    }
    return true;
}

void BM_CollectionPdfAndSameBytes(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    Fixture& f = *g_fixture;
    const QString path = ProgramFiles::collectionPdf();
    const QString plainPath = f.dir.filePath(QStringLiteral("plain.bin"));
    for (auto _ : state) {
        QString failure;
        double writerSeconds = 0;
        const std::function<void()> sides[] = {
            [&] {
                dateBack(path);
                QElapsedTimer t;
                t.start();
                clsSammlungToPDF().writeCollection(f.texts, f.list, path, true, true, true, true, true);
                writerSeconds = t.nsecsElapsed() / 1e9;
                f.writer.add(writerSeconds);
                if (const QString wrong = notPdfOf(path, (kTitles + kRowsPerPage - 1) / kRowsPerPage); !wrong.isEmpty())
                    failure = wrong;
                if (f.written.isEmpty()) {
                    QFile file(path);
                    file.open(QIODevice::ReadOnly);
                    f.written = file.readAll();
                }
            },
            [&] {
                QElapsedTimer t;
                t.start();
                QSaveFile file(plainPath);
                if ((!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, f.written) ||
                     !file.commit()) &&
                    failure.isEmpty())
                    failure = QStringLiteral("the replacing save of the same bytes failed: ") + file.errorString();
                f.saved.add(t.nsecsElapsed() / 1e9);
            },
            [&] {
                QElapsedTimer t;
                t.start();
                QFile file(plainPath);
                if ((!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
                     !writeAll(file, f.written)) &&
                    failure.isEmpty())
                    failure = QStringLiteral("the plain write of the same bytes failed: ") + file.errorString();
                f.plain.add(t.nsecsElapsed() / 1e9);
            },
        };
        const int first = f.turn++ % 3;
        for (int k = 0; k < 3; ++k)
            sides[(first + k) % 3]();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        state.SetIterationTime(writerSeconds);
    }
    state.counters["pages"] = (kTitles + kRowsPerPage - 1) / kRowsPerPage;
    state.counters["bytes"] = static_cast<double>(f.written.size());
    state.counters["same_bytes_saved_ms"] = f.saved.mean() * 1e3;
    state.counters["same_bytes_plain_ms"] = f.plain.mean() * 1e3;
}
BENCHMARK(BM_CollectionPdfAndSameBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return runReportingErrors([&] {
        const bool measured = runBenchmarks(argc, argv);
        if (g_fixture && g_fixture->writer.count() > 0 && g_fixture->saved.count() > 0 && g_fixture->plain.count() > 0) {
            const Fixture& f = *g_fixture;
            std::printf("\nCollection PDF (%d titles, %d pages, %lld bytes): %.2f ms, the first in this process "
                        "%.2f ms (goal: under 300 ms)\n"
                        "Same bytes as a replacing save: %.2f ms, ratio %.2f (goal: at most 3)\n"
                        "Same bytes straight into a file: %.2f ms, ratio %.2f\n",
                        kTitles, (kTitles + kRowsPerPage - 1) / kRowsPerPage, static_cast<long long>(f.written.size()),
                        f.writer.mean() * 1e3, f.writer.first() * 1e3, f.saved.mean() * 1e3,
                        f.writer.mean() / f.saved.mean(), f.plain.mean() * 1e3, f.writer.mean() / f.plain.mean());
        }
        g_fixture.reset();
        return exitCode(measured);
    });
}

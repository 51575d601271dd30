// Speed of the HTML export of a full collection of 9999 titles, 10 a page
// (1000 pages), on the shipped templates. Goals: under 1 s, and within 3x
// of its floor: the same bytes written into the same files with plain
// unsynced writes. Each page replaces the old one by rename, without a
// sync, the old one kept as the next page's temporary file. The same export
// into a folder in memory (/dev/shm, where present) shows the program's own
// share.
//
// The first export into a folder is timed apart: into the temporary folder,
// which comes first, it is the first export of the process, the one the user
// meets, and it makes the pages that the later exports replace. The floor's
// bytes are read from it; after it, the export and the floor take turns,
// each going first in every other turn, and their means give the ratio.
#include "bench/BenchRun.h"
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "bench/FileWritten.h"
#include "bench/InTurns.h"
#include "data/clsTranslation.h"
#include "exchange/core/clsHtmlPageCreator.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kTitles = 9999;
constexpr int kPages = 1000;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Fixture {
    QTemporaryDir dir;
    std::vector<clsDatentraeger> titles;
    clsTranslation captions;
    // The pages as the first export wrote them, for the floor.
    std::vector<std::pair<QString, QByteArray>> pages;
    Calls exports;
    Calls floors;
    int turn = 0;

    explicit Fixture(const QString& pattern) : dir(pattern)
    {
        if (!dir.isValid())
            return;
        // The folder is the program folder from the start: nothing resolves the user's.
        ProgramFolder::setPath(dir.path());
        const QDir resources(QStringLiteral(QUORDVD_RESOURCES));
        QDir().mkpath(dir.filePath(QStringLiteral("html")));
        for (const char* name : {"htmlvorn.ahp", "htmldvdeintrag.ahp", "htmlzeile.ahp", "htmlmenue.ahp"})
            QFile::copy(resources.filePath(QStringLiteral("html/") + QLatin1String(name)),
                        dir.filePath(QStringLiteral("html/") + QLatin1String(name)));
        QFile::copy(resources.filePath(QStringLiteral("settings.aef")), dir.filePath(QStringLiteral("settings.aef")));
        captions.setLanguage(1);
        captions.Load(resources.filePath(QStringLiteral("languages/english-style.ass")));
        std::mt19937 rng(42);
        for (int i = 0; i < kTitles; ++i)
            titles.push_back(benchTitle(rng, i, dir.filePath(QStringLiteral("cover"))));
    }
};

// Why the export did not write the first and last page with their first
// titles since they were dated back, or "".
QString pagesNotWritten(const Fixture& f)
{
    for (int page : {1, kPages}) {
        const QString path = clsHtmlPageCreator::pagePath(page);
        const QString& title = f.titles[static_cast<size_t>((page - 1) * 10)].GetFilmname();
        QFile file(path);
        if (!writtenSinceDatedBack(path) || !file.open(QIODevice::ReadOnly) ||
            !QString::fromUtf8(file.readAll()).contains(title))
            return QStringLiteral("page %1 was not written with \"%2\"").arg(page).arg(title);
    }
    return {};
}

// One press of the export button: collect every title, write every page.
// Why it failed, or "" when every page was written.
QString exportOnce(const Fixture& f)
{
    clsHtmlPageCreator creator;
    creator.SetCaption(QStringLiteral("My collection"));
    creator.setBGcolor(QStringLiteral("000000"));
    creator.setFontcolor(QStringLiteral("0000CC"));
    for (const auto& d : f.titles)
        creator.AddDVD(d);
    const auto result = creator.createHTMLFiles(f.captions, 10);
    if (!result.ok())
        return QStringLiteral("the export failed: ") + result.error;
    if (result.pagesWritten != kPages)
        return QStringLiteral("the export wrote %1 pages, not %2").arg(result.pagesWritten).arg(kPages);
    return {};
}

std::vector<std::pair<QString, QByteArray>> readPages()
{
    std::vector<std::pair<QString, QByteArray>> pages;
    for (int p = 1; p <= kPages; ++p) {
        QFile file(clsHtmlPageCreator::pagePath(p));
        file.open(QIODevice::ReadOnly);
        pages.emplace_back(file.fileName(), file.readAll());
    }
    return pages;
}

// The floor: the pages' bytes written over the same files, plainly. Why it
// failed, or "".
QString writePlainly(const std::vector<std::pair<QString, QByteArray>>& pages)
{
    for (const auto& [path, bytes] : pages) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QStringLiteral("the floor could not write %1: %2").arg(path, file.errorString());
        file.close();
    }
    return {};
}

// The export against its floor in one run, in turns, so that the machine's
// load of the moment falls on both.
void exportAll(benchmark::State& state, Fixture& f)
{
    if (!f.dir.isValid()) {
        state.SkipWithError("no folder for the pages");
        return;
    }
    ProgramFolder::setPath(f.dir.path());
    for (auto _ : state) {
        QString failure;
        double exportSeconds = 0;
        // The first turn starts with the export, which makes the pages.
        inTurns(
            f.turn++,
            [&] {
                for (int page : {1, kPages})
                    dateBack(clsHtmlPageCreator::pagePath(page));
                const auto t0 = Clock::now();
                failure = exportOnce(f);
                exportSeconds = secondsSince(t0);
                if (failure.isEmpty())
                    failure = pagesNotWritten(f);
                if (f.pages.empty() && failure.isEmpty())
                    f.pages = readPages();
            },
            [&] {
                if (!failure.isEmpty())
                    return;
                const auto t0 = Clock::now();
                failure = writePlainly(f.pages);
                f.floors.add(secondsSince(t0));
            });
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            return;
        }
        f.exports.add(exportSeconds);
        state.SetIterationTime(exportSeconds);
    }
    state.counters["first_export_ms"] = f.exports.first() * 1e3;
    state.counters["export_ms"] = f.exports.laterMean() * 1e3;
    state.counters["floor_ms"] = f.floors.laterMean() * 1e3;
    state.counters["ratio"] = f.floors.laterMean() > 0 ? f.exports.laterMean() / f.floors.laterMean() : 0;
}

void printRatio(const char* where, const char* first, const std::unique_ptr<Fixture>& made)
{
    if (!made || made->exports.count() < 2 || made->floors.laterMean() <= 0)
        return;
    const Fixture& f = *made;
    std::printf("%s: %s %.1f ms, later exports %.1f ms (goal: under 1 s); plain unsynced writes of the same bytes "
                "%.1f ms, ratio %.2f (goal: at most 3)\n",
                where, first, f.exports.first() * 1e3, f.exports.laterMean() * 1e3, f.floors.laterMean() * 1e3,
                f.exports.laterMean() / f.floors.laterMean());
}

// Made by their benchmarks; removed, folders and all, at the end of the run.
std::unique_ptr<Fixture> g_onDisk;
std::unique_ptr<Fixture> g_inMemory;

void BM_HtmlExport_9999(benchmark::State& state)
{
    if (!g_onDisk)
        g_onDisk = std::make_unique<Fixture>(QDir::tempPath() + QStringLiteral("/html_bench-XXXXXX"));
    exportAll(state, *g_onDisk);
}
BENCHMARK(BM_HtmlExport_9999)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_HtmlExport_9999_InMemoryFolder(benchmark::State& state)
{
    if (!g_inMemory)
        g_inMemory = std::make_unique<Fixture>(QStringLiteral("/dev/shm/html_bench-XXXXXX"));
    exportAll(state, *g_inMemory);
}
BENCHMARK(BM_HtmlExport_9999_InMemoryFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

int main(int argc, char** argv)
{
    return runReportingErrors([&] {
        const bool measured = runBenchmarks(argc, argv);
        printRatio("Temporary folder", "the first export of the process", g_onDisk);
        printRatio("Folder in memory", "the first export into it", g_inMemory);
        g_onDisk.reset();
        g_inMemory.reset();
        return exitCode(measured);
    });
}

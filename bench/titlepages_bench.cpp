// Speed of the title pages over a full collection: a new search with one step,
// and saving a new title (insert, list file and name files written, the status
// message with its sound). The first call of each, the one the user meets, is
// shown apart from the later ones.
//
// The folder is the one the program's first start fills, with the collection
// replaced by 9999 titles; the main window is started on it as the program
// starts, with its sounds.
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "bench/ProgramFirstStart.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "mainwindow/frame/MainWindow.h"
#include "mainwindow/titlepages/PageDVDEntry.h"
#include "mainwindow/titlepages/PageSuche.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QRadioButton>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace {

constexpr int kTitles = 9999;

// 9999 titles, and the picture a new title names.
void fillFolder()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(ProgramFiles::covers() + QStringLiteral("/new.bmp"), "BMP");
    std::mt19937 rng(42);
    clsDatentraegerList list;
    for (int i = 0; i < kTitles; ++i)
        list.AddSortedDVD(benchTitle(rng, i, ProgramFiles::covers()));
    putCollection(list);
}

std::unique_ptr<StartedProgram> g_fixture;

StartedProgram& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<StartedProgram>();
    return *g_fixture;
}

template <class T>
T* child(const char* name)
{
    return fixture().window->findChild<T*>(QString::fromLatin1(name));
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A new search, which refills the result list with every title, and one
// narrowing step with a criterion over every title (the list refilled with
// the hits), as the user takes them: both are timed, and each part printed.
void searchStep(benchmark::State& state)
{
    StartedProgram& f = fixture();
    // By criterion: the new searches and the steps.
    static std::map<std::int64_t, std::pair<Calls, Calls>> calls;
    auto& [newSearches, steps] = calls[state.range(0)];
    f.window->ShowPage(Page::SeiteSuche);
    child<ucOption>("ucOptionSuche")->option(static_cast<int>(state.range(0)) - 1)->click();
    child<ucEntry>("ucEntrySuche")->setValue(state.range(0) == 1 ? QStringLiteral("a") : QStringLiteral("1980"));
    for (auto _ : state) {
        const auto t0 = Clock::now();
        f.window->Suche().btNewSearch_Click();
        const auto t1 = Clock::now();
        f.window->Suche().btDVDjetztsuchen_Click();
        const auto t2 = Clock::now();
        newSearches.add(seconds(t0, t1));
        steps.add(seconds(t1, t2));
        state.SetIterationTime(seconds(t0, t2));
    }
    state.counters["first_new_search_ms"] = newSearches.first() * 1e3;
    state.counters["first_step_ms"] = steps.first() * 1e3;
    state.counters["new_search_ms"] = newSearches.laterMean() * 1e3;
    state.counters["step_ms"] = steps.laterMean() * 1e3;
}
BENCHMARK(searchStep)->Arg(1)->Arg(9)->Arg(17)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new title added to 9998 titles, making the collection full.
void saveNewTitle(benchmark::State& state)
{
    StartedProgram& f = fixture();
    clsDatentraegerList& list = f.window->session().DVDListe();
    if (list.getListSize() == kTitles)
        list.RemoveDVD(kTitles);
    static Calls saves;
    for (auto _ : state) {
        f.window->ShowPage(Page::SeiteDVDEntry);
        child<ucEntry>("ucEntryTitel")->setValue(QStringLiteral("Kagemusha Laura new"));
        child<ucEntry>("ucEntryRegie")->setValue(QStringLiteral("Someone"));
        child<ucEntry>("ucEntryBild")->setValue(QStringLiteral("cover/new.bmp"));
        const auto t0 = Clock::now();
        const bool stored = f.window->DVDEntry().SaveDVDEntry(false);
        const auto t1 = Clock::now();
        if (!stored) {
            state.SkipWithError("the new title was not stored");
            break;
        }
        saves.add(seconds(t0, t1));
        state.SetIterationTime(seconds(t0, t1));
        list.RemoveDVD(f.window->session().AktuelleDVDNr());
    }
    reportCalls(state, saves);
}
BENCHMARK(saveNewTitle)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    runOnFirstStartFolder(argc, argv, fillFolder, [] { g_fixture.reset(); });
}

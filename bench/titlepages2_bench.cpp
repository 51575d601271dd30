// Speed of the statistics page, the top-30 pages and the mass change over a
// full collection of 9999 titles, on a real main window (offscreen). The
// first call of each, the one the user meets, is shown apart from the later
// ones.
//
// The folder is the one the program's first start fills, with the collection
// replaced by 9999 titles; the main window is started on it as the program
// starts, with its sounds (the mass change ends with a status message and
// its sound).
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "bench/ProgramFirstStart.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "mainwindow/frame/MainWindow.h"

#include <benchmark/benchmark.h>

#include <QPushButton>

#include <chrono>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kTitles = 9999;

// 9999 titles, every third with a trailer.
void fillFolder()
{
    std::mt19937 rng(42);
    clsDatentraegerList list;
    for (int i = 0; i < kTitles; ++i) {
        clsDatentraeger d = benchTitle(rng, i, ProgramFiles::covers());
        if (i % 3 == 0)
            d.SetTrailerpfad(ProgramFiles::trailers() + QStringLiteral("/%1.avi").arg(i));
        list.AddDVD(d);
    }
    putCollection(list);
}

// Every box is answered Yes; 500 actors and directors in the name lists.
struct Fixture : StartedProgram {
    Fixture() : StartedProgram(MsgAnswer::Yes)
    {
        for (int i = 0; i < 500; ++i) {
            window->session().ActorList().Add(QStringLiteral("Actor %1").arg(i));
            window->session().DirectorList().Add(QStringLiteral("Director %1").arg(i));
        }
    }
};

// Built on first use, removed before the application object goes.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void showPage(benchmark::State& state, Page page, Calls& calls)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        f.window->ShowPage(page);
        const auto t1 = Clock::now();
        calls.add(seconds(t0, t1));
        state.SetIterationTime(seconds(t0, t1));
    }
    reportCalls(state, calls);
}

void BM_Statistik(benchmark::State& state)
{
    static Calls calls;
    showPage(state, Page::SeiteStatistik, calls);
}
BENCHMARK(BM_Statistik)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Top30(benchmark::State& state)
{
    static std::map<std::int64_t, Calls> calls;
    showPage(state, static_cast<Page>(20 + static_cast<int>(state.range(0))), calls[state.range(0)]);
}
BENCHMARK(BM_Top30)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Mode 2 on the director field: every title changes and the list file is
// written. Find and replace swap each round, so each round changes all titles.
void BM_MassChangeField(benchmark::State& state)
{
    Fixture& f = fixture();
    f.window->ShowPage(Page::SeiteMB);
    auto* place = f.window->findChild<ucOption*>(QStringLiteral("ucOptionMBOrt"));
    auto* mode = f.window->findChild<ucOption*>(QStringLiteral("ucOptionMBModus"));
    auto* find = f.window->findChild<ucEntry*>(QStringLiteral("ucEntryMBFind"));
    auto* replace = f.window->findChild<ucEntry*>(QStringLiteral("ucEntryMBReplace"));
    auto* button = f.window->findChild<QPushButton*>(QStringLiteral("btMB"));
    place->setSelected(6);
    mode->setSelected(2);
    static Calls calls;
    QString from = QStringLiteral("Director"), to = QStringLiteral("Regie");
    for (auto _ : state) {
        find->setValue(from);
        replace->setValue(to);
        std::swap(from, to);
        const auto t0 = Clock::now();
        button->click();
        const auto t1 = Clock::now();
        calls.add(seconds(t0, t1));
        state.SetIterationTime(seconds(t0, t1));
    }
    reportCalls(state, calls);
}
BENCHMARK(BM_MassChangeField)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    runOnFirstStartFolder(argc, argv, fillFolder, [] { g_fixture.reset(); });
}

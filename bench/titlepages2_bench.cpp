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
#include "controls/ucBarDiagram.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "controls/ucText.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "mainwindow/frame/MainWindow.h"

#include <benchmark/benchmark.h>

#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kTitles = 9999;
constexpr int kWithTrailer = (kTitles + 2) / 3;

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

// Why a page does not show its figures, or "".
using PageCheck = std::function<QString(Fixture&)>;

// Why an opening did not show its page, or "": the page switched, no box
// told of a failure, and its figures are there.
QString opened(Fixture& f, Page page, const PageCheck& shows)
{
    if (f.window->AktuelleSeite() != page)
        return QStringLiteral("page %1 was not shown").arg(static_cast<int>(page));
    if (const QString told = f.services.boxes.takeMessage(); !told.isEmpty())
        return QStringLiteral("page %1 showed a box: %2").arg(static_cast<int>(page)).arg(told);
    return shows(f);
}

void showPage(benchmark::State& state, Page page, Calls& calls, const PageCheck& shows)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        f.window->ShowPage(page);
        const auto t1 = Clock::now();
        if (const QString failure = opened(f, page, shows); !failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        calls.add(seconds(t0, t1));
        state.SetIterationTime(seconds(t0, t1));
    }
    reportCalls(state, calls);
}

void BM_Statistik(benchmark::State& state)
{
    static Calls calls;
    showPage(state, Page::SeiteStatistik, calls, [](Fixture& f) {
        const QString text = f.window->findChild<ucText*>(QStringLiteral("ucTextStatistik"))->text();
        if (!text.contains(QString::number(kTitles)) || !text.contains(QString::number(kWithTrailer)))
            return QStringLiteral("the statistics do not count %1 titles, %2 with a trailer")
                .arg(kTitles)
                .arg(kWithTrailer);
        return QString();
    });
}
BENCHMARK(BM_Statistik)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Top30(benchmark::State& state)
{
    static std::map<std::int64_t, Calls> calls;
    const int mode = static_cast<int>(state.range(0));
    showPage(state, static_cast<Page>(20 + mode), calls[mode], [mode](Fixture& f) {
        // The first bar is the collection's highest value (a price in whole units).
        const clsDatentraegerList& list = f.window->session().DVDListe();
        double highest = 0;
        for (int i = 1; i <= list.getListSize(); ++i) {
            const clsDatentraeger& d = list.titleAt(i);
            const double value = mode == 1 ? d.GetBewertung() : mode == 2 ? d.GetLaenge() : d.GetKaufpreis() / 100.0;
            highest = std::max(highest, value);
        }
        const auto* chart = f.window->findChild<ucBarDiagram*>(QStringLiteral("ucBarStatistik"));
        if (chart->barCount() != 30 || chart->barvalue(1) != highest)
            return QStringLiteral("the chart shows %1 bars, the first %2, not 30 bars from %3")
                .arg(chart->barCount())
                .arg(chart->barvalue(1))
                .arg(highest);
        for (int bar = 1; bar <= 30; ++bar)
            if (chart->barCaption(bar).isEmpty())
                return QStringLiteral("bar %1 has no title").arg(bar);
        return QString();
    });
}
BENCHMARK(BM_Top30)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The titles whose director is not value, in memory and in the list file
// the change wrote: why the change did not reach every title, or "".
QString directorsNotAll(Fixture& f, const QString& value)
{
    clsDatentraegerList written;
    written.Load(benchCollectionPath());
    const clsDatentraegerList* lists[] = {&f.window->session().DVDListe(), &written};
    const char* where[] = {"in memory", "in the list file"};
    for (int k = 0; k < 2; ++k) {
        if (lists[k]->getListSize() != kTitles)
            return QStringLiteral("%1 titles %2, not %3")
                .arg(lists[k]->getListSize())
                .arg(QLatin1String(where[k]))
                .arg(kTitles);
        for (int i = 1; i <= kTitles; ++i)
            if (lists[k]->titleAt(i).GetRegie() != value)
                return QStringLiteral("title %1 has the director \"%2\" %3, not \"%4\"")
                    .arg(i)
                    .arg(lists[k]->titleAt(i).GetRegie(), QLatin1String(where[k]), value);
    }
    return {};
}

// Mode 2 on the director field: every title changes and the list file is
// written. Find and replace swap each round, so each round changes all titles.
// Each change asks one question (answered Yes) and tells of no failure.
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
        // The replacement is in from now.
        QString failure;
        const std::vector<SilentMessages::Box> boxes = f.services.boxes.takeShown();
        for (const SilentMessages::Box& box : boxes)
            if (failure.isEmpty() && box.buttons == MsgButtons::Ok)
                failure = QStringLiteral("the change told: ") + box.text;
        if (failure.isEmpty() && boxes.size() != 1)
            failure = QStringLiteral("the change asked %1 questions, not one").arg(boxes.size());
        if (failure.isEmpty())
            failure = checked([&] { return directorsNotAll(f, from); });
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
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

// Speed of the shelf window on a full collection: opening the editor on 9999
// titles against drawing it once, taken in turns in one run, with their
// "ratio"; and one move of marked spines with the repaint after it. The
// first opening and the first move, the ones the user meets, are shown
// apart from the later ones. Drawing is measured by rendering the canvas
// (grab), which paints it whole whether or not the offscreen window has been
// exposed yet.
//
// The folder is the one the program's first start fills, with the collection
// replaced by 9999 titles and a shelf of them; the main window is started on
// it as the program starts, with its sounds, so the opening finds the
// collection in memory.
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "bench/ProgramFirstStart.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraegerList.h"
#include "mainwindow/frame/MainWindow.h"
#include "shelf/Regal.h"
#include "shelf/ShelfCanvas.h"
#include "shelf/core/clsRegalCtrl.h"

#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QPoint>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

// 9999 titles in the list, all of them on the shelf before the shipped
// background, every spine inside the window, and 50 boards.
void fillFolder()
{
    clsDatentraegerList list;
    QList<clsRegalCtrl::ListTitle> titles;
    std::mt19937 rng(42);
    for (int i = 0; i < 9999; ++i) {
        const clsDatentraeger d = benchTitle(rng, i, ProgramFiles::covers());
        list.AddSortedDVD(d);
        titles.append({d.GetFilmname(), d.GetFormat()});
    }
    putCollection(list);
    clsRegalCtrl shelf;
    shelf.setMovieSize(100);
    shelf.AddMissingMovies(titles, 800);
    for (int i = 1; i <= shelf.MovieCount(); ++i)
        shelf.SetMovieNumber(i, clsRegalCtrl::MovieTop, (i / 114 % 5) * 110);
    for (int j = 0; j < 50; ++j)
        shelf.AddBrett(100 + (j % 5) * 110, (j / 5) * 80, 80);
    shelf.setBGpath(QStringLiteral("shelf.gif"));
    shelf.Save(clsRegalCtrl::ShelfPathOfList(benchCollectionPath()));
}

// No box is expected: every answer is No.
struct Fixture : StartedProgram {
    Fixture() : StartedProgram(MsgAnswer::No) {}
    Regal& regal() const { return *window->RegalWindow(); }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double ratio(double a, double b) { return b > 0 ? a / b : 0; }

// The editor opened on 9999 titles (titles, shelf, colours, list box,
// layout), then drawn once; the iteration time is both together.
void openAndDraw(benchmark::State& state)
{
    Fixture& f = fixture();
    static Calls opens, draws;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        f.window->menue_sammlungRegal_Click();
        const auto t1 = Clock::now();
        const QPixmap drawn = f.regal().canvas()->grab();
        const auto t2 = Clock::now();
        if (!f.regal().isVisible() || f.regal().editor().shelf().MovieCount() != 9999 ||
            f.regal().titleList().size() != 9999 || drawn.isNull()) {
            state.SkipWithError("the shelf window did not open with its 9999 titles, drawn");
            break;
        }
        if (const QString told = f.services.boxes.takeMessage(); !told.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("the shelf window showed a box: ") + told));
            break;
        }
        state.SetIterationTime(seconds(t0, t2));
        opens.add(seconds(t0, t1));
        draws.add(seconds(t1, t2));
        f.regal().close();
    }
    state.counters["first_open_ms"] = opens.first() * 1e3;
    state.counters["first_draw_ms"] = draws.first() * 1e3;
    state.counters["first_ratio"] = ratio(opens.first(), draws.first());
    state.counters["open_ms"] = opens.laterMean() * 1e3;
    state.counters["draw_ms"] = draws.laterMean() * 1e3;
    state.counters["ratio"] = ratio(opens.laterMean(), draws.laterMean());
}
BENCHMARK(openAndDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where every spine and board of the shelf stands, spines first.
std::vector<QPoint> places(const clsRegalCtrl& shelf)
{
    using R = clsRegalCtrl;
    std::vector<QPoint> at;
    for (int i = 1; i <= shelf.MovieCount(); ++i)
        at.emplace_back(shelf.GetMovieNumber(i, R::MovieLeft), shelf.GetMovieNumber(i, R::MovieTop));
    for (int j = 1; j <= shelf.Brettcount(); ++j)
        at.emplace_back(shelf.GetBrettNumber(j, R::BrettLeft), shelf.GetBrettNumber(j, R::BrettTop));
    return at;
}

// Why a move of the whole block to the point did not happen, or "": every
// spine and board moved by one and the same step, which brings the top left
// of the block (the one whose left and top add up least) to the point.
QString notMovedTo(const std::vector<QPoint>& before, const std::vector<QPoint>& after, QPoint point)
{
    if (after.size() != before.size() || before.size() != 9999 + 50)
        return QStringLiteral("the shelf holds %1 spines and boards, not %2").arg(after.size()).arg(9999 + 50);
    size_t corner = 0;
    for (size_t k = 1; k < before.size(); ++k)
        if (before[k].x() + before[k].y() < before[corner].x() + before[corner].y())
            corner = k;
    const QPoint step = point - before[corner];
    if (step.isNull())
        return QStringLiteral("the block stood at the point already");
    for (size_t k = 0; k < before.size(); ++k)
        if (after[k] - before[k] != step)
            return QStringLiteral("spine or board %1 moved from (%2, %3) to (%4, %5), not by (%6, %7)")
                .arg(k + 1)
                .arg(before[k].x())
                .arg(before[k].y())
                .arg(after[k].x())
                .arg(after[k].y())
                .arg(step.x())
                .arg(step.y());
    return {};
}

// All 9999 spines and 50 boards moved as a block to the click, then the whole
// window repainted; every move is checked on the shelf.
void moveAndRepaint(benchmark::State& state)
{
    Fixture& f = fixture();
    f.window->menue_sammlungRegal_Click();
    Regal& regal = f.regal();
    static Calls moves;
    int k = 0;
    for (auto _ : state) {
        // The canvas's own signals, as its mouse events send them.
        ShelfCanvas* canvas = regal.canvas();
        emit canvas->movieClicked(1, {}); // makes the move pending
        regal.menue_markiereAlle_Click();
        const QPoint point(k % 2 ? 0 : 40, k % 2 ? 0 : 30);
        emit canvas->backgroundMoved(point);
        ++k;
        const std::vector<QPoint> before = places(regal.editor().shelf());
        const auto t0 = Clock::now();
        emit canvas->backgroundReleased({});
        const QPixmap drawn = regal.canvas()->grab();
        const auto t1 = Clock::now();
        QString failure = notMovedTo(before, places(regal.editor().shelf()), point);
        if (failure.isEmpty() && drawn.isNull())
            failure = QStringLiteral("the canvas was not drawn");
        if (const QString told = f.services.boxes.takeMessage(); failure.isEmpty() && !told.isEmpty())
            failure = QStringLiteral("the move showed a box: ") + told;
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        state.SetIterationTime(seconds(t0, t1));
        moves.add(seconds(t0, t1));
    }
    regal.close(); // the changes are dropped
    reportCalls(state, moves);
}
BENCHMARK(moveAndRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    runOnFirstStartFolder(argc, argv, fillFolder, [] { g_fixture.reset(); });
}

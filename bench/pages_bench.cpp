// Every page of the main window and the Hangman window opened on a full
// collection of 9999 titles: the time to show and paint it, over the time of
// a repaint of the same window with it shown that paints every widget shown
// (floor_paints counts them). Taken in turns in one run. A page is made when
// it is first needed, so its first opening is measured apart: each benchmark
// prints "first_ratio" (the first opening) and "ratio" (the later ones), and
// a table of all of them against the goal of 3 ends the run.
//
// A first opening happens once per process, so it is one cold sample, and
// the same instructions took from one to four times as long from run to run
// on a shared machine. The run is therefore repeated in fresh processes (each
// its own first openings over its own repaints) and the table judges the
// median of all of them.
#include "bench/BenchMain.h"
#include "bench/BenchTitles.h"
#include "bench/SilentMessages.h"
#include "data/clsDatentraegerList.h"
#include "games/HangMan.h"
#include "mainwindow/frame/MainWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/RandomSource.h"
#include "platform/SoundService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QPointer>
#include <QTemporaryDir>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kTitles = 9999;

class Silent : public SilentMessages, public SoundService {
public:
    void play(const QString&) override {}
};

struct Fixture {
    QTemporaryDir dir;
    Silent silent;
    Messages::Scoped messages{silent};
    Sounds::Scoped sounds{silent};
    MersenneRandomSource random{42};
    Random::Scoped randomScope{random};
    std::unique_ptr<MainWindow> window;

    Fixture()
    {
        ProgramFolder::setPath(dir.path());
        ProgramFolder::seedDefaults(QStringLiteral(QUORDVD_RESOURCES));
        std::mt19937 rng(42);
        clsDatentraegerList list;
        for (int i = 0; i < kTitles; ++i)
            list.AddDVD(benchTitle(rng, i, dir.path() + QStringLiteral("/cover")));
        // The shipped settings name lists/demo.adl: the big list takes its place.
        list.Save(dir.path() + QStringLiteral("/lists/demo.adl"));
        window = std::make_unique<MainWindow>();
        window->Form_Load();
        window->show();
        QApplication::processEvents();
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// Counts the widgets painted, to show that the floor paints the whole window
// and not just its frame.
struct PaintCount : QObject {
    int paints = 0;
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A repaint of a window paints only what is dirty, and after the opening
// paint that is the window and its direct children: every widget shown asks
// to be painted first, so that the floor paints the whole content.
void markAllDirty(QWidget* window)
{
    window->update();
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible())
            w->update();
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

constexpr double kGoal = 3.0;

// The openings of one page or window over the whole run.
struct Openings {
    double first = -1; // seconds; the opening that made it
    double firstRatio = 0;
    double laterRatio = 0;
};

std::map<QString, Openings>& openings()
{
    static std::map<QString, Openings> all;
    return all;
}

// One opening timed: the first of the run is kept apart from the later ones.
void countOpening(const QString& name, double seconds, double& later, int& laterCount)
{
    Openings& o = openings()[name];
    if (o.first < 0) {
        o.first = seconds;
        return;
    }
    later += seconds;
    ++laterCount;
}

void report(benchmark::State& state, const QString& name, double later, int laterCount, double repaint,
            int floorPaints)
{
    const double n = static_cast<double>(state.iterations());
    const double repaintMean = repaint / n;
    Openings& o = openings()[name];
    const double laterMean = laterCount > 0 ? later / laterCount : 0;
    o.firstRatio = repaintMean > 0 ? o.first / repaintMean : 0;
    o.laterRatio = repaintMean > 0 ? laterMean / repaintMean : 0;
    state.counters["floor_paints"] = floorPaints;
    state.counters["first_open_ms"] = o.first * 1e3;
    state.counters["open_ms"] = laterMean * 1e3;
    state.counters["repaint_ms"] = repaintMean * 1e3;
    state.counters["first_ratio"] = o.firstRatio;
    state.counters["ratio"] = o.laterRatio;
}

double g_emptyWindowFirstShow = -1; // seconds

// How many fresh processes take the first openings again, and the mark by
// which such a process hands its ratios back.
constexpr int kRepeats = 4;
constexpr char kRepeatEnv[] = "PAGES_BENCH_REPEAT";
constexpr char kFirstMark[] = "first-ratio\t";

QStringList& benchmarkArguments()
{
    static QStringList args;
    return args;
}

// The first-opening ratios of the fresh processes, by page or window.
std::map<QString, std::vector<double>> repeatedFirstRatios()
{
    std::map<QString, std::vector<double>> ratios;
    QStringList args = benchmarkArguments();
    // Only the first opening is wanted from them; a shorter run still
    // repaints often enough for a steady mean.
    args << QStringLiteral("--benchmark_min_time=0.2");
    for (int i = 0; i < kRepeats; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRepeatEnv), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), args);
        if (!child.waitForFinished(10 * 60 * 1000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            std::printf("a repeated run failed (exit code %d): %s\n", child.exitCode(),
                        qPrintable(child.errorString()));
            continue;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith(kFirstMark))
                continue;
            const QList<QByteArray> parts = line.mid(int(sizeof kFirstMark) - 1).split('\t');
            if (parts.size() == 2)
                ratios[QString::fromUtf8(parts[0])].push_back(parts[1].toDouble());
        }
    }
    return ratios;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The goal holds for the main window's pages; the Hangman window is shown
// beside them, its verdict apart.
void printGoals()
{
    if (qEnvironmentVariableIsSet(kRepeatEnv)) {
        for (const auto& [name, o] : openings())
            std::printf("%s%s\t%.4f\n", kFirstMark, qPrintable(name), o.firstRatio);
        return;
    }
    std::map<QString, std::vector<double>> firsts = repeatedFirstRatios();
    std::printf("\nOpening over repaint (goal: at most %.0f for every page, the first opening and the later ones)\n"
                "first: this run, and the median of it and %d fresh runs (their samples in brackets)\n",
                kGoal, kRepeats);
    std::printf("%-16s %8s %8s %8s\n", "", "first", "median", "later");
    int pagesOver = 0;
    for (const auto& [name, o] : openings()) {
        std::vector<double>& samples = firsts[name];
        QString others;
        for (double r : samples)
            others += QStringLiteral(" %1").arg(r, 0, 'f', 2);
        samples.push_back(o.firstRatio);
        const double firstMedian = median(samples);
        const bool ok = firstMedian <= kGoal && o.laterRatio <= kGoal;
        if (!ok && name.startsWith(QLatin1String("page")))
            ++pagesOver;
        std::printf("%-16s %8.2f %8.2f %8.2f  %-4s [%s ]\n", qPrintable(name), o.firstRatio, firstMedian,
                    o.laterRatio, ok ? "ok" : "OVER", qPrintable(others));
    }
    std::printf("pages: %s\n", pagesOver ? "goal missed" : "goal met");
    const auto hangman = openings().find(QStringLiteral("Hangman window"));
    if (hangman != openings().end() && g_emptyWindowFirstShow >= 0 && hangman->second.firstRatio > 0) {
        const double repaint = hangman->second.first / hangman->second.firstRatio;
        std::printf("Hangman window first opening %.2f ms; an empty window of its size, first shown: %.2f ms "
                    "(%.1f times the Hangman repaint of %.3f ms)\n",
                    hangman->second.first * 1e3, g_emptyWindowFirstShow * 1e3, g_emptyWindowFirstShow / repaint,
                    repaint * 1e3);
    }
}

void BM_Page(benchmark::State& state)
{
    Fixture& f = fixture();
    const int page = static_cast<int>(state.range(0));
    const QString name = QStringLiteral("page %1").arg(page, 2);
    double later = 0, repaint = 0;
    int laterCount = 0;
    for (auto _ : state) {
        f.window->ShowPage(Page::SeiteDVDScreen);
        QApplication::processEvents();
        const auto t0 = Clock::now();
        f.window->ShowPage(static_cast<Page>(page));
        f.window->repaint();
        const auto t1 = Clock::now();
        markAllDirty(f.window.get());
        const auto t1b = Clock::now();
        f.window->repaint();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        countOpening(name, seconds(t0, t1), later, laterCount);
        repaint += seconds(t1b, t2);
    }
    PaintCount count;
    markAllDirty(f.window.get());
    f.window->repaint();
    report(state, name, later, laterCount, repaint, count.paints);
}
BENCHMARK(BM_Page)->DenseRange(4, 23)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each opening follows the user's closing of the window before.
void BM_HangmanWindow(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString name = QStringLiteral("Hangman window");
    double later = 0, repaint = 0;
    int laterCount = 0;
    QPointer<HangMan> hangman = f.window->HangManWindow();
    for (auto _ : state) {
        if (hangman)
            hangman->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto t0 = Clock::now();
        f.window->menue_spieleHangman_Click();
        hangman = f.window->HangManWindow();
        if (!hangman) {
            state.SkipWithError("the Hangman window did not open");
            return;
        }
        QApplication::processEvents(); // the window system shows it
        hangman->repaint();
        const auto t1 = Clock::now();
        markAllDirty(hangman);
        const auto t1b = Clock::now();
        hangman->repaint();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        countOpening(name, seconds(t0, t1), later, laterCount);
        repaint += seconds(t1b, t2);
    }
    // What no window of its own can avoid: a new empty top-level window of
    // the same size, its first show and paint timed as the Hangman's first
    // opening is. It comes after the Hangman's openings so as not to warm
    // them; the code it runs is warm by then, so it is a low estimate.
    if (hangman) {
        auto* empty = new QWidget(f.window.get(), Qt::Window);
        empty->setFixedSize(hangman->size());
        const auto t0 = Clock::now();
        empty->show();
        QApplication::processEvents();
        empty->repaint();
        g_emptyWindowFirstShow = seconds(t0, Clock::now());
        delete empty;
    }
    int floorPaints = 0;
    if (hangman) {
        PaintCount count;
        markAllDirty(hangman);
        hangman->repaint();
        floorPaints = count.paints;
    }
    delete hangman.data();
    report(state, name, later, laterCount, repaint, floorPaints);
}
BENCHMARK(BM_HangmanWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform cannot raise a window and says so at every
    // opening; that writing is no work of the program.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            previous(type, context, text);
    });
    for (int i = 1; i < argc; ++i)
        benchmarkArguments() << QString::fromLocal8Bit(argv[i]);
    return runOffscreenBenchmarks(argc, argv, [] {
        printGoals();
        g_fixture.reset();
    });
}

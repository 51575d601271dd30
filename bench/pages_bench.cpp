// Every page of the main window and the Hangman window opened on a full
// collection of 9999 titles: the time to show and paint it, over the time of
// a repaint of the same window with it shown that paints every widget shown
// (floor_paints counts them). Taken in turns in one run. A page is made when
// it is first needed, so its first opening is measured apart: each benchmark
// prints "first_ratio" (the first opening) and "ratio" (the later ones), and
// a table of all of them against the goal of 3 ends the run. Every opening
// checks that it showed its page: the page switched, controls of its own
// shown in place of the title view's, no box, and on the entry pages the
// names offered.
//
// The program folder is the one the program's own first start fills, with
// the collection replaced by 9999 titles and the notes file the notes page
// makes at its first visit. The entry page (new title, 12, and edit, 15) is
// opened a second time on a folder like it whose actor and director lists
// hold 40,000 names each, as a full collection's can.
//
// A first opening happens once per process, so it is one cold sample, and
// the same instructions took from one to four times as long from run to run
// on a shared machine. And pages share controls and code: a page opened
// after another that made them would be measured warm. The first opening of
// each page is therefore taken alone, in five fresh processes for each page
// that only start the main window on that folder, as the program starts,
// and open that one page; the table judges their median and prints each
// page's figures. This process's own openings, in page order, give the
// later openings; its first openings are not judged.
//
// The help page shows a document in faces and sizes that the start-up did
// not use, and much of its first opening is the font system's first use of
// them (loading each face and drawing its glyphs). That share is measured
// apart, in five more fresh processes: the main window started the same way,
// then the help document's texts drawn in its fonts once (the first use) and
// again (warm); the difference is the share. Both sides are counted in
// instructions: by the machine's counter where it offers one, else by
// valgrind (callgrind), which this program then runs on itself, once for
// the openings and once for the share; the thread's CPU time is shown
// beside, and judges when neither can count. The help page's first opening
// is printed whole and less that share, and judged by the latter.
#include "bench/BenchMain.h"
#include "bench/BenchTitles.h"
#include "bench/FreshProcess.h"
#include "bench/Median.h"
#include "bench/ProgramFirstStart.h"
#include "bench/SilentMessages.h"
#include "bench/ThreadCost.h"
#include "controls/ucEntry.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraegerList.h"
#include "data/clsDefaultTextfileHandler.h"
#include "games/HangMan.h"
#include "mainwindow/frame/MainWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeError.h"
#include "platform/gui/QtSoundService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTitles = 9999;
constexpr int kNames = 40000;
constexpr int kHelpPage = 19;
constexpr double kGoal = 3.0;

// How many fresh processes take the first openings, and how many measure
// the help page's font share; what such a process is for, and the folder.
constexpr int kFreshRuns = 5;
constexpr char kRoleEnv[] = "PAGES_BENCH_ROLE";
constexpr char kFolderEnv[] = "PAGES_BENCH_FOLDER";
constexpr char kNamesFolderEnv[] = "PAGES_BENCH_NAMES_FOLDER";
constexpr char kFirstMark[] = "first\t";
constexpr char kShareMark[] = "font-share\t";

// The folders of the pages: with the shipped name lists, and with 40,000
// names in each of the actor and director lists.
QString g_pagesFolder;
QString g_namesFolder;

// The program folder filled: the collection replaced by 9999 titles, the
// notes file made as the notes page makes it.
void fillFolder()
{
    clsDefaultTextfileHandler::ReadTxtFile(ProgramFiles::notes(), true);
    std::mt19937 rng(42);
    clsDatentraegerList list;
    for (int i = 0; i < kTitles; ++i)
        list.AddDVD(benchTitle(rng, i, ProgramFiles::covers()));
    putCollection(list);
}

// kNames different names of a first name and a surname, in order, one a
// line as the program keeps them.
void writeNames(const QString& path, const QString& surnameEnd)
{
    static const char* starts[] = {"Al", "Be", "Ca", "Do", "El", "Fa", "Gu", "Ha", "Ir", "Jo",
                                   "Ka", "Li", "Ma", "No", "Ol", "Pe", "Ra", "Si", "Ta", "Vi"};
    static const char* ends[] = {"an", "bert", "dra", "elle", "ia", "ko", "lin", "mund", "ny", "ric"};
    QStringList parts;
    for (const char* a : starts)
        for (const char* b : ends)
            parts << QLatin1String(a) + QLatin1String(b);
    QStringList names;
    for (const QString& first : parts)
        for (const QString& second : parts)
            names << first + u' ' + second + surnameEnd;
    names.sort();
    const QByteArray bytes = (names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

// Both folders, each as the program's first start leaves it, then filled.
bool makeFolders()
{
    if (!makeBenchFolder())
        return false;
    g_pagesFolder = benchFolderPath();
    fillFolder();
    const QString namesHome = benchDataHome()->filePath(QStringLiteral("names"));
    QDir().mkpath(namesHome);
    g_namesFolder = programFolderAfterFirstStart(namesHome);
    if (g_namesFolder.isEmpty())
        return false;
    ProgramFolder::setPath(g_namesFolder);
    fillFolder();
    writeNames(ProgramFiles::actors(), QStringLiteral("son"));
    writeNames(ProgramFiles::directors(), QStringLiteral("sky"));
    ProgramFolder::setPath(g_pagesFolder);
    static_assert(20 * 10 * 20 * 10 == kNames);
    return true;
}

// The main window started on a folder as the program starts it, with its
// sounds (the shipped settings have them on); only its boxes answer at once.
using Fixture = StartedProgram;

std::unique_ptr<Fixture> g_fixture;
QString g_fixtureFolder;

// The window on folder; a window on another folder is closed first.
Fixture& fixtureOn(const QString& folder)
{
    if (g_fixture && g_fixtureFolder != folder)
        g_fixture.reset();
    if (!g_fixture) {
        benchFolderPath() = folder;
        g_fixture = std::make_unique<Fixture>();
        g_fixtureFolder = folder;
    }
    return *g_fixture;
}

Fixture& fixture() { return fixtureOn(g_pagesFolder); }

// Made on the thread that opens the pages, which it counts.
ThreadCost& threadCost()
{
    static ThreadCost cost;
    return cost;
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

// The openings of one page or window over the whole run.
struct Openings {
    std::string filter; // selects its benchmark alone
    double first = -1; // seconds; the opening that made it
    double firstCost = 0; // the same in the work of the thread
    double repaint = 0; // a repaint's mean, in seconds
    double repaintCost = 0; // the same in the work of the thread
    double firstRatio = 0;
    double laterRatio = 0;
    int laterCount = 0;
};

std::map<QString, Openings>& openings()
{
    static std::map<QString, Openings> all;
    return all;
}

// Sums of the openings and repaints of one benchmark.
struct Sums {
    double later = 0;
    int laterCount = 0;
    double repaint = 0;
    double repaintCost = 0;
};

// One opening timed: the first of the run is kept apart from the later ones.
void countOpening(const QString& name, double seconds, double cost, Sums& sums)
{
    Openings& o = openings()[name];
    if (o.first < 0) {
        o.first = seconds;
        o.firstCost = cost;
        return;
    }
    sums.later += seconds;
    ++sums.laterCount;
}

void report(benchmark::State& state, const QString& name, const Sums& sums, int floorPaints)
{
    const double n = static_cast<double>(state.iterations());
    const double repaintMean = sums.repaint / n;
    Openings& o = openings()[name];
    const double laterMean = sums.laterCount > 0 ? sums.later / sums.laterCount : 0;
    o.repaint = repaintMean;
    o.repaintCost = sums.repaintCost / n;
    o.laterCount = sums.laterCount;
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


// Fresh processes that did not end by themselves: with one, nothing is judged.
int g_freshFailures = 0;

// The environment of a fresh run of this program in the given role.
QProcessEnvironment freshEnvironment(const char* role)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRoleEnv), QString::fromLatin1(role));
    env.insert(QString::fromLatin1(kFolderEnv), g_pagesFolder);
    env.insert(QString::fromLatin1(kNamesFolderEnv), g_namesFolder);
    return env;
}

// The lines of a fresh run of this program in the given role that start with mark.
std::vector<QList<QByteArray>> freshRun(const char* role, const QStringList& args, const char* mark)
{
    // What it writes besides is shown when it fails.
    QProcess child;
    child.setProcessEnvironment(freshEnvironment(role));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    std::vector<QList<QByteArray>> lines;
    if (!freshProcessEnded(child, qPrintable(QStringLiteral("a fresh process (%1)").arg(QLatin1String(role))),
                           10 * 60 * 1000)) {
        ++g_freshFailures;
        return lines;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(mark))
            lines.push_back(line.mid(int(std::strlen(mark))).split('\t'));
    return lines;
}

// The help document's texts in their fonts, and the area of the page.
struct HelpTexts {
    std::vector<std::pair<QFont, QString>> texts;
    QRect area;
};

HelpTexts helpTexts(Fixture& f)
{
    // The page is made at its first opening: its browser takes the font the
    // application gives the class, on the main window's client area.
    HelpTexts help;
    help.area = QRect(QPoint(0, 0), f.window->clientArea()->size());
    QFile file(ProgramFiles::help(f.window->session().Options().Language()));
    if (!file.open(QIODevice::ReadOnly))
        return help;
    QTextDocument document;
    document.setDefaultFont(QApplication::font("QTextBrowser"));
    document.setHtml(QString::fromUtf8(file.readAll()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                help.texts.emplace_back(it.fragment().charFormat().font().resolve(document.defaultFont()),
                                        it.fragment().text());
    return help;
}

// Under valgrind the instructions of the calls named "countedByValgrind_"
// are counted, and the count is written out after each call named
// "dumpedByValgrind_" (callgrind gives each function one role). They are
// never inlined nor left by a jump that ends them early.
#define COUNTED_CALL_END asm volatile("" ::: "memory")

[[gnu::noinline]] void countedByValgrind_helpOpening(MainWindow& window)
{
    window.ShowPage(static_cast<Page>(kHelpPage));
    window.repaint();
    COUNTED_CALL_END;
}

[[gnu::noinline]] void countedByValgrind_repaint(MainWindow& window)
{
    window.repaint();
    COUNTED_CALL_END;
}

// The texts drawn on an image of the page's size.
[[gnu::noinline]] void countedByValgrind_fontDraw(const HelpTexts& help)
{
    QImage image(help.area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    for (const auto& [font, text] : help.texts) {
        painter.setFont(font);
        painter.drawText(help.area, Qt::TextWordWrap, text);
    }
    COUNTED_CALL_END;
}

[[gnu::noinline]] void dumpedByValgrind_helpOpening(MainWindow& window)
{
    countedByValgrind_helpOpening(window);
    COUNTED_CALL_END;
}

[[gnu::noinline]] void dumpedByValgrind_repaint(MainWindow& window)
{
    countedByValgrind_repaint(window);
    COUNTED_CALL_END;
}

[[gnu::noinline]] void dumpedByValgrind_fontDraw(const HelpTexts& help)
{
    countedByValgrind_fontDraw(help);
    COUNTED_CALL_END;
}

constexpr int kFontDraws = 6; // the first use, then five warm

// The first use of the faces the help page needs, in the work of the thread:
// the help document's texts drawn in their fonts, the first time less the
// median of the later times.
double helpFontShare(Fixture& f)
{
    const HelpTexts help = helpTexts(f);
    ThreadCost& cost = threadCost();
    std::vector<double> draws;
    for (int i = 0; i < kFontDraws; ++i) {
        const double c = cost.now();
        dumpedByValgrind_fontDraw(help);
        draws.push_back(cost.now() - c);
    }
    return draws[0] - median({draws.begin() + 1, draws.end()});
}

// The help page opened twice after the start-up, each opening followed by a
// repaint, for valgrind to count.
void helpOpeningsToCount(Fixture& f)
{
    for (int i = 0; i < 2; ++i) {
        f.window->ShowPage(Page::SeiteDVDScreen);
        QApplication::processEvents();
        dumpedByValgrind_helpOpening(*f.window);
        markAllDirty(f.window.get());
        dumpedByValgrind_repaint(*f.window);
    }
}

// A fresh run of this program in the given role under valgrind's callgrind,
// which counts the instructions of the calls above: the counts in the order
// of the calls, or none without valgrind.
std::vector<double> countedCalls(const char* role)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir out;
    if (valgrind.isEmpty() || !out.isValid())
        return {};
    QStringList args{QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                     QStringLiteral("--callgrind-out-file=") + out.filePath(QStringLiteral("cg"))};
    args << QStringLiteral("--toggle-collect=*countedByValgrind_*")
         << QStringLiteral("--dump-after=*dumpedByValgrind_*");
    args << QCoreApplication::applicationFilePath();
    QProcess child;
    child.setProcessEnvironment(freshEnvironment(role));
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(valgrind, args);
    std::vector<double> counts;
    if (!freshProcessEnded(child, qPrintable(QStringLiteral("a run under valgrind (%1)").arg(QLatin1String(role))),
                           30 * 60 * 1000)) {
        ++g_freshFailures;
        return counts;
    }
    for (int dump = 1;; ++dump) {
        QFile file(out.filePath(QStringLiteral("cg.%1").arg(dump)));
        if (!file.open(QIODevice::ReadOnly))
            break;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (line.startsWith("totals:")) {
                counts.push_back(line.mid(7).trimmed().toDouble());
                break;
            }
        }
    }
    return counts;
}

QString samples(const std::vector<double>& values, int decimals)
{
    QString text;
    for (double v : values)
        text += QStringLiteral(" %1").arg(v, 0, 'f', decimals);
    return text;
}

// The goal holds for the main window's pages; the Hangman window is shown
// beside them, its verdict apart. False when a fresh process did not end by
// itself: then nothing is judged.
bool printGoals()
{
    if (qgetenv(kRoleEnv) == "pages") {
        for (const auto& [name, o] : openings())
            std::printf("%s%s\t%.6f\t%.6f\t%.6f\t%.9f\t%.9f\n", kFirstMark, qPrintable(name), o.firstRatio,
                        o.firstCost, o.repaintCost, o.first, o.repaint);
        return true;
    }
    if (openings().empty())
        return true;
    // Only the first opening is wanted from a fresh run, which opens one
    // page alone; a shorter run still repaints often enough for a steady
    // mean. The pages take turns, so that a moment's load of the machine
    // falls on all of them.
    struct Fresh {
        std::vector<double> ratios, costs, repaintCosts, firsts, repaints;
    };
    std::map<QString, Fresh> fresh;
    for (int i = 0; i < kFreshRuns; ++i)
        for (const auto& [name, o] : openings()) {
            const QStringList args{QStringLiteral("--benchmark_min_time=0.2"),
                                   QStringLiteral("--benchmark_filter=") + QString::fromStdString(o.filter)};
            bool reported = false;
            for (const QList<QByteArray>& parts : freshRun("pages", args, kFirstMark))
                if (parts.size() == 6 && QString::fromUtf8(parts[0]) == name) {
                    Fresh& r = fresh[name];
                    r.ratios.push_back(parts[1].toDouble());
                    r.costs.push_back(parts[2].toDouble());
                    r.repaintCosts.push_back(parts[3].toDouble());
                    r.firsts.push_back(parts[4].toDouble());
                    r.repaints.push_back(parts[5].toDouble());
                    reported = true;
                }
            if (!reported) {
                std::printf("a fresh process for %s reported no first opening\n", qPrintable(name));
                ++g_freshFailures;
            }
        }
    const QString help = QStringLiteral("page %1").arg(kHelpPage, 2);
    std::vector<double> shares, whole, less;
    // Without a hardware counter, valgrind counts the instructions instead
    // (they vary by a few in ten thousand from run to run, so one run of
    // each suffices); the thread's CPU time is shown beside.
    std::vector<double> counted, draws;
    double countedShare = 0, countedRepaint = 0;
    if (fresh.count(help)) {
        for (int i = 0; i < kFreshRuns; ++i)
            for (const QList<QByteArray>& parts : freshRun("fonts", {}, kShareMark))
                if (parts.size() == 1)
                    shares.push_back(parts[0].toDouble());
        const Fresh& h = fresh[help];
        const double share = median(shares);
        for (size_t i = 0; i < h.costs.size(); ++i)
            if (h.repaintCosts[i] > 0) {
                whole.push_back(h.costs[i] / h.repaintCosts[i]);
                less.push_back((h.costs[i] - share) / h.repaintCosts[i]);
            }
        if (!threadCost().countsInstructions()) {
            counted = countedCalls("help");
            draws = countedCalls("fonts");
            if (counted.size() != 4 || draws.size() != kFontDraws)
                counted.clear();
            else {
                countedShare = draws[0] - median({draws.begin() + 1, draws.end()});
                countedRepaint = (counted[1] + counted[3]) / 2;
            }
        }
    }
    const bool byValgrind = !counted.empty() && countedRepaint > 0;
    const double helpJudged = byValgrind ? (counted[0] - countedShare) / countedRepaint : median(less);

    std::printf("\nOpening over repaint (goal: at most %.0f for every page, the first opening and the later ones)\n"
                "first: time, the median of %d fresh processes that each open this page alone (their samples in "
                "brackets);\nlater: time, this process; work: the first opening in the work of the thread (%s), "
                "the median of the same processes;\nfirst ms, repaint ms: the first opening and a repaint, the "
                "medians of the same processes\n",
                kGoal, kFreshRuns, threadCost().unit());
    std::printf("%-24s %8s %8s %8s %9s %10s\n", "", "first", "later", "work", "first ms", "repaint ms");
    int pagesOver = 0;
    for (const auto& [name, o] : openings()) {
        const Fresh& r = fresh[name];
        std::vector<double> work;
        for (size_t i = 0; i < r.costs.size(); ++i)
            if (r.repaintCosts[i] > 0)
                work.push_back(r.costs[i] / r.repaintCosts[i]);
        const bool isHelp = name == help && !less.empty();
        const double first = isHelp ? helpJudged : median(r.ratios);
        const bool ok = !r.ratios.empty() && first <= kGoal && o.laterRatio <= kGoal;
        if (!ok && name.startsWith(QLatin1String("page")))
            ++pagesOver;
        const QString later = o.laterCount > 0 ? QString::number(o.laterRatio, 'f', 2) : QStringLiteral("-");
        std::printf("%-24s %8.2f %8s %8.2f %9.2f %10.3f  %-4s [%s ]%s\n", qPrintable(name), median(r.ratios),
                    qPrintable(later), median(work), median(r.firsts) * 1e3, median(r.repaints) * 1e3,
                    ok ? "ok" : "OVER", qPrintable(samples(r.ratios, 2)),
                    isHelp ? "  judged less its font share, below" : "");
    }
    if (!less.empty()) {
        const ThreadCost& cost = threadCost();
        const Fresh& h = fresh[help];
        const int decimals = cost.countsInstructions() ? 0 : 2;
        std::printf("\nHelp page, first opening over repaint, whole and less the font system's first use of its "
                    "faces\n");
        if (byValgrind)
            std::printf("  instructions counted by valgrind (callgrind), one fresh process for the openings and one "
                        "for the faces' first use\n  (this machine offers no hardware instruction counter): first "
                        "opening %.2f M, later opening %.2f M,\n  repaint %.2f M, the faces' first use %.2f M "
                        "(first draw %.2f M, later %.2f M)\n"
                        "  whole: %.2f; less the faces' first use: %.2f (judged)\n",
                        counted[0] / 1e6, counted[2] / 1e6, countedRepaint / 1e6, countedShare / 1e6, draws[0] / 1e6,
                        median({draws.begin() + 1, draws.end()}) / 1e6, counted[0] / countedRepaint, helpJudged);
        std::printf("  %s, in %d fresh processes each:\n"
                    "  whole: %.2f [%s ]; less the faces' first use: %.2f [%s ]%s\n"
                    "  the faces' first use: %s [%s ]; first openings: [%s ]; repaints: [%s ] (%s)\n",
                    cost.source(), kFreshRuns, median(whole), qPrintable(samples(whole, 2)), median(less),
                    qPrintable(samples(less, 2)), byValgrind ? "" : " (judged)",
                    qPrintable(QString::number(median(shares), 'f', decimals)), qPrintable(samples(shares, decimals)),
                    qPrintable(samples(h.costs, decimals)), qPrintable(samples(h.repaintCosts, decimals)),
                    cost.unit());
    }
    if (g_freshFailures > 0)
        std::printf("pages: not judged: %d fresh process(es) did not end by themselves (see above)\n",
                    g_freshFailures);
    else
        std::printf("pages: %s\n", pagesOver ? "goal missed" : "goal met");
    const auto hangman = openings().find(QStringLiteral("Hangman window"));
    if (hangman != openings().end() && g_emptyWindowFirstShow >= 0 && hangman->second.firstRatio > 0) {
        const double repaint = hangman->second.first / hangman->second.firstRatio;
        std::printf("Hangman window first opening in this process %.2f ms; an empty window of its size, first "
                    "shown: %.2f ms (%.1f times the Hangman repaint of %.3f ms)\n",
                    hangman->second.first * 1e3, g_emptyWindowFirstShow * 1e3, g_emptyWindowFirstShow / repaint,
                    repaint * 1e3);
    }
    return g_freshFailures == 0;
}

// The controls of the client area shown, but the close button of pages 4 to 23.
std::set<QWidget*> shownControls(Fixture& f)
{
    std::set<QWidget*> shown;
    for (QWidget* w : f.window->clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w->objectName() != QLatin1String("btClose"))
            shown.insert(w);
    return shown;
}

// Why the entry page does not offer the names of the lists, one list of
// names in each actor's entry and the directors' in the director's, or "".
QString namesNotOffered(Fixture& f, int names)
{
    for (const char* entry : {"ucEntrySchauspieler1", "ucEntrySchauspieler2", "ucEntrySchauspieler3",
                              "ucEntrySchauspieler4", "ucEntrySchauspieler5", "ucEntryRegie"}) {
        const auto* combo = f.window->findChild<ucEntry*>(QLatin1String(entry))->findChild<QComboBox*>();
        if (!combo || combo->count() != names)
            return QStringLiteral("%1 offers %2 names, not %3")
                .arg(QLatin1String(entry))
                .arg(combo ? combo->count() : 0)
                .arg(names);
    }
    return {};
}

// Why an opening did not show the page, or "": the page switched, its own
// controls shown in place of the title view's (before), no box, and on the
// entry pages the new title's empty entries or the current title's name,
// and the names of the lists (names; 0: not checked).
QString notShown(Fixture& f, int page, const std::set<QWidget*>& before, int names)
{
    if (static_cast<int>(f.window->AktuelleSeite()) != page)
        return QStringLiteral("page %1 was not shown").arg(page);
    const std::set<QWidget*> shown = shownControls(f);
    if (shown.empty() || shown == before || !f.window->findChild<QWidget*>(QStringLiteral("btClose"))->isVisible())
        return QStringLiteral("page %1 shows no controls of its own").arg(page);
    if (const QString told = f.services.boxes.takeMessage(); !told.isEmpty())
        return QStringLiteral("page %1 showed a box: %2").arg(page).arg(told);
    if (page == static_cast<int>(Page::SeiteDVDEntry) || page == static_cast<int>(Page::SeiteDVDEdit)) {
        const QString title = f.window->findChild<ucEntry*>(QStringLiteral("ucEntryTitel"))->value();
        const QString expected = page == static_cast<int>(Page::SeiteDVDEntry)
                                     ? QString()
                                     : f.window->session().AktuelleDVD().GetFilmname();
        if (title != expected)
            return QStringLiteral("page %1 shows the title \"%2\", not \"%3\"").arg(page).arg(title, expected);
        if (names > 0)
            return namesNotOffered(f, names);
    }
    return {};
}

// A page opened again and again from the title view, each opening checked;
// names: the names each of the entry page's lists offers (0: not checked).
void openPage(benchmark::State& state, Fixture& f, int page, const QString& name, const std::string& filter,
              int names)
{
    openings()[name].filter = filter;
    ThreadCost& cost = threadCost();
    Sums sums;
    for (auto _ : state) {
        f.window->ShowPage(Page::SeiteDVDScreen);
        QApplication::processEvents();
        const std::set<QWidget*> titleView = shownControls(f);
        const auto t0 = Clock::now();
        const double c0 = cost.now();
        f.window->ShowPage(static_cast<Page>(page));
        f.window->repaint();
        const double c1 = cost.now();
        const auto t1 = Clock::now();
        if (const QString failure = notShown(f, page, titleView, names); !failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            return;
        }
        markAllDirty(f.window.get());
        const auto t1b = Clock::now();
        const double c1b = cost.now();
        f.window->repaint();
        const double c2 = cost.now();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        countOpening(name, seconds(t0, t1), c1 - c0, sums);
        sums.repaint += seconds(t1b, t2);
        sums.repaintCost += c2 - c1b;
    }
    PaintCount count;
    markAllDirty(f.window.get());
    f.window->repaint();
    report(state, name, sums, count.paints);
}

void BM_Page(benchmark::State& state)
{
    const int page = static_cast<int>(state.range(0));
    openPage(state, fixture(), page, QStringLiteral("page %1").arg(page, 2), "^BM_Page/" + std::to_string(page) + "/",
             0);
}
// The help page first, right after the start-up (see above).
BENCHMARK(BM_Page)
    ->Arg(kHelpPage)
    ->DenseRange(4, kHelpPage - 1)
    ->DenseRange(kHelpPage + 1, 23)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The entry page, new title and edit, with 40,000 names in each of the actor
// and director lists.
void BM_EntryPageManyNames(benchmark::State& state)
{
    const int page = static_cast<int>(state.range(0));
    openPage(state, fixtureOn(g_namesFolder), page, QStringLiteral("page %1, %2 names").arg(page, 2).arg(kNames),
             "^BM_EntryPageManyNames/" + std::to_string(page) + "/", kNames);
}

// Each opening follows the user's closing of the window before.
void BM_HangmanWindow(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString name = QStringLiteral("Hangman window");
    openings()[name].filter = "^BM_HangmanWindow/";
    Sums sums;
    ThreadCost& cost = threadCost();
    QPointer<HangMan> hangman = f.window->HangManWindow();
    for (auto _ : state) {
        if (hangman)
            hangman->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto t0 = Clock::now();
        const double c0 = cost.now();
        f.window->menue_spieleHangman_Click();
        hangman = f.window->HangManWindow();
        if (!hangman) {
            state.SkipWithError("the Hangman window did not open");
            return;
        }
        QApplication::processEvents(); // the window system shows it
        hangman->repaint();
        const double c1 = cost.now();
        const auto t1 = Clock::now();
        markAllDirty(hangman);
        const auto t1b = Clock::now();
        const double c1b = cost.now();
        hangman->repaint();
        const double c2 = cost.now();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        countOpening(name, seconds(t0, t1), c1 - c0, sums);
        sums.repaint += seconds(t1b, t2);
        sums.repaintCost += c2 - c1b;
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
    report(state, name, sums, floorPaints);
}
BENCHMARK(BM_HangmanWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// After the other pages: it starts its own window, on its own folder. Its
// first opening alone may take longer than a run's least time: the count of
// openings is fixed, so that later ones are always taken.
BENCHMARK(BM_EntryPageManyNames)
    ->Arg(static_cast<int>(Page::SeiteDVDEntry))
    ->Arg(static_cast<int>(Page::SeiteDVDEdit))
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
    runOffscreen(argc, argv, [](int& n, char** args) {
        const QByteArray role = qgetenv(kRoleEnv);
        if (role.isEmpty()) {
            if (!makeFolders()) {
                std::printf("the program did not fill its folder at its first start\n");
                return 1;
            }
        } else {
            g_pagesFolder = qEnvironmentVariable(kFolderEnv);
            g_namesFolder = qEnvironmentVariable(kNamesFolderEnv);
        }
        if (role == "fonts") {
            std::printf("%s%.6f\n", kShareMark, helpFontShare(fixture()));
            g_fixture.reset();
            return 0;
        }
        if (role == "help") {
            helpOpeningsToCount(fixture());
            g_fixture.reset();
            return 0;
        }
        // A run that failed is not judged: no fresh process opens its pages.
        const bool ran = runBenchmarks(n, args);
        const bool judged = ran && printGoals();
        g_fixture.reset();
        benchDataHome().reset();
        return exitCode(ran && judged);
    });
}

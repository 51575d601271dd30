// Start-up of the main window with a full collection of 9999 titles, to the
// first page shown and painted (no splash, no password), and one step to the
// next title with its cover drawn. Run offscreen.
//
// A start happens once per process, so each start is taken in a fresh
// process that makes its application as the program's main() does and
// nothing else before it: five of them, on a folder filled by the program's
// own first start and given the big collection, and the median of each part
// printed. The steps to the next title are taken in this process, one after
// another, as the user takes them.
#include "bench/BenchMain.h"
#include "bench/Calls.h"
#include "bench/FreshProcess.h"
#include "bench/Median.h"
#include "bench/ProgramFirstStart.h"
#include "bench/SilentMessages.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "mainwindow/frame/MainWindow.h"
#include "mainwindow/frame/PageDVDScreen.h"
#include "platform/ProgramFolder.h"
#include "platform/RandomSource.h"
#include "platform/gui/QtSoundService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTitles = 9999;
constexpr int kCovers = 50;
constexpr int kFreshRuns = 5;
constexpr char kFolderEnv[] = "FRAME_STARTUP_BENCH_FOLDER";
constexpr char kStartMark[] = "start\t";

// The folder as the program's first start fills it, with 50 covers and 9999
// titles in place of the shipped list.
bool makeFolder()
{
    if (!makeBenchFolder())
        return false;
    for (int c = 0; c < kCovers; ++c) {
        QImage img(300, 420, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(c * 7 % 360, 180, 200));
        img.save(ProgramFiles::covers() + QStringLiteral("/c%1.jpg").arg(c), "JPG");
    }
    clsDatentraegerList list;
    const char* formats[] = {"DVD", "BluRay", "HD-DVD", "VHS", "VCD"};
    for (int i = 0; i < kTitles; ++i) {
        clsDatentraeger d;
        d.SetFilmname(QStringLiteral("Title %1").arg(i, 5, 10, QLatin1Char('0')));
        d.SetFormat(QString::fromLatin1(formats[i % 5]));
        d.SetBewertung(static_cast<std::uint8_t>(i % 6));
        d.SetGenre(QStringLiteral("Drama/Comedy"));
        d.SetLandJahr(QStringLiteral("USA 1999"));
        d.SetLaenge(static_cast<std::int16_t>(80 + i % 60));
        d.SetKaufpreis(static_cast<std::int16_t>(i % 3000));
        d.SetSchauspieler1(QStringLiteral("Actor %1").arg(i % 400));
        d.SetRegie(QStringLiteral("Director %1").arg(i % 100));
        d.SetBildpfad(QStringLiteral("cover/c%1.jpg").arg(i % kCovers));
        list.AddDVD(d);
    }
    putCollection(list);
    return true;
}

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// One start in this fresh process: the window made, loaded, shown and painted.
int startOnce()
{
    ProgramFolder::setPath(benchFolderPath());
    ProgramServices services;
    const auto t0 = Clock::now();
    MainWindow window;
    const auto t1 = Clock::now();
    window.Form_Load();
    const auto t2 = Clock::now();
    window.show();
    QApplication::processEvents();
    const auto t3 = Clock::now();
    std::printf("%s%.3f\t%.3f\t%.3f\t%d\n", kStartMark, ms(t0, t1), ms(t1, t2), ms(t2, t3),
                window.session().DVDListe().getListSize());
    return 0;
}


// False when a fresh start did not end by itself: then no median is taken.
bool printStarts()
{
    std::vector<double> make, load, show, total;
    int titles = 0;
    for (int i = 0; i < kFreshRuns; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolderEnv), benchFolderPath());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!freshProcessEnded(child, "a fresh start", 5 * 60 * 1000)) {
            std::printf("\nStart-up of the main window: not measured\n");
            return false;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith(kStartMark))
                continue;
            const QList<QByteArray> parts = line.mid(int(sizeof kStartMark) - 1).split('\t');
            if (parts.size() != 4)
                continue;
            make.push_back(parts[0].toDouble());
            load.push_back(parts[1].toDouble());
            show.push_back(parts[2].toDouble());
            total.push_back(make.back() + load.back() + show.back());
            titles = parts[3].toInt();
            if (titles != kTitles) {
                std::printf("\nStart-up of the main window: not measured: a start read %d titles, not %d\n", titles,
                            kTitles);
                return false;
            }
        }
        if (total.size() != static_cast<size_t>(i + 1)) {
            std::printf("\nStart-up of the main window: not measured: a start reported no start-up\n");
            return false;
        }
    }
    QString samples;
    for (double t : total)
        samples += QStringLiteral(" %1").arg(t, 0, 'f', 1);
    std::printf("\nStart-up of the main window on %d titles, to the first page painted, median of %d fresh "
                "processes: %.1f ms [%s ]\n  window made %.1f ms, loaded (Form_Load) %.1f ms, shown and painted "
                "%.1f ms\n",
                titles, kFreshRuns, median(total), qPrintable(samples), median(make), median(load), median(show));
    return true;
}

// Each step plays the click sound, as the program plays it once started. The
// first step of the process, the one the user meets, is shown apart.
void BM_SkipToNextTitleWithCover(benchmark::State& state)
{
    static Calls steps;
    StartedProgram program;
    MainWindow& window = *program.window;
    auto* cover = window.findChild<QLabel*>(QStringLiteral("ImAnzeige"));
    for (auto _ : state) {
        if (window.session().AktuelleDVDNr() >= kTitles - 1)
            window.DVDScreenAufrufen(1);
        const int from = window.session().AktuelleDVDNr();
        const qint64 before = cover->pixmap().cacheKey();
        const auto t0 = Clock::now();
        window.DVDScreen().btSkipvor_Click();
        cover->repaint(); // the cover drawn, not only loaded
        const auto t1 = Clock::now();
        // Next titles have different covers: a step shows another picture.
        QString failure;
        if (window.session().AktuelleDVDNr() != from + 1)
            failure =
                QStringLiteral("the step went from title %1 to %2").arg(from).arg(window.session().AktuelleDVDNr());
        else if (cover->pixmap().isNull() || cover->pixmap().cacheKey() == before)
            failure = QStringLiteral("title %1 is shown without its cover").arg(from + 1);
        else if (const QString told = program.services.boxes.takeMessage(); !told.isEmpty())
            failure = QStringLiteral("the step showed a box: ") + told;
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        steps.add(ms(t0, t1) / 1e3);
        state.SetIterationTime(ms(t0, t1) / 1e3);
    }
    reportCalls(state, steps);
}
BENCHMARK(BM_SkipToNextTitleWithCover)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    runOffscreen(argc, argv, [](int& n, char** args) {
        if (qEnvironmentVariableIsSet(kFolderEnv)) {
            benchFolderPath() = qEnvironmentVariable(kFolderEnv);
            return startOnce();
        }
        if (!makeFolder()) {
            std::printf("the program did not fill its folder at its first start\n");
            return 1;
        }
        const bool ran = runBenchmarks(n, args);
        const bool measured = printStarts();
        benchDataHome().reset();
        return exitCode(ran && measured);
    });
}

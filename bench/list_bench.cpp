// Speed of the title list's file work over a full collection of 9999 titles.
//
// The list read is timed as the program reads it at start: in a fresh
// process, the load on a second thread, then every field of every title.
// Its floor reads the same file the same way (the whole file, decoded as the
// program decodes it, split into lines, a text made for each line) and does
// nothing more. Each side runs once in each of five fresh processes, the two
// taking turns; the medians of the samples give the ratio (goal: at most 3).
#include "bench/BenchRun.h"
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "bench/FileWritten.h"
#include "bench/FreshProcess.h"
#include "bench/Median.h"
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "platform/ProgramFolder.h"
#include "platform/SequentialFile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTitles = 9999;
constexpr int kSamples = 5;
constexpr double kGoal = 3.0;
constexpr char kSampleArg[] = "--list-read-sample";

using Clock = std::chrono::steady_clock;

struct Fixture {
    QTemporaryDir dir;
    QString listPath;
    // The same collection with texts that all differ from title to title.
    QString distinctPath;
    QString oldLayoutBytesPath;
    QByteArray oldLayout;
    std::vector<clsDatentraeger> shuffled;
    // The first save of the process, which makes the list file.
    double firstSaveSeconds = 0;

    Fixture()
    {
        ProgramFolder::setPath(dir.path());
        std::mt19937 rng(42);
        for (int i = 0; i < kTitles; ++i) {
            const clsDatentraeger d = benchTitle(rng, i, QStringLiteral("cover"));
            shuffled.push_back(d);
        }
        clsDatentraegerList list;
        for (const auto& d : shuffled)
            list.AddDVD(d);
        listPath = dir.path() + QStringLiteral("/lists/bench.adl");
        const auto t0 = Clock::now();
        list.Save(listPath);
        firstSaveSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        for (int i = 1; i <= kTitles; ++i) {
            const QString n = QString::number(i);
            list.setDVDString(i, QStringLiteral("Format ") + n, clsDatentraegerList::FieldFormat);
            list.setDVDString(i, QStringLiteral("Genre ") + n, clsDatentraegerList::FieldGenre);
            list.setDVDString(i, QStringLiteral("Land ") + n, clsDatentraegerList::FieldLandJahr);
            list.setDVDString(i, QStringLiteral("Note ") + n, clsDatentraegerList::FieldSonstiges);
            list.setDVDString(i, QStringLiteral("Actor One ") + n, clsDatentraegerList::FieldSchauspieler1);
            list.setDVDString(i, QStringLiteral("Actor Two ") + n, clsDatentraegerList::FieldSchauspieler2);
            list.setDVDString(i, QStringLiteral("Actor Three ") + n, clsDatentraegerList::FieldSchauspieler3);
            list.setDVDString(i, QStringLiteral("Director ") + n, clsDatentraegerList::FieldRegie);
            list.setDVDString(i, QStringLiteral("trailer/") + n + QStringLiteral(".mp4"), clsDatentraegerList::FieldTrailerpfad);
        }
        distinctPath = dir.path() + QStringLiteral("/lists/distinct.adl");
        list.Save(distinctPath);

        oldLayout = QByteArray::number(kTitles) + "\r\n";
        for (const auto& d : shuffled) {
            for (const QString& line :
                 {d.GetFilmname(), QString::number(d.GetBewertung()), d.GetGenre(), d.GetLandJahr(),
                  QString::number(d.GetFsk()), QString::number(d.GetLaenge()), QString::number(d.GetKaufpreis()),
                  d.GetSonstiges(), d.GetSchauspieler1(), d.GetSchauspieler2(), d.GetSchauspieler3(),
                  d.GetSchauspieler4(), d.GetSchauspieler5(), d.GetRegie(), d.GetBildpfad(), d.GetTrailerpfad()})
                oldLayout += line.toUtf8() + "\r\n";
        }
        oldLayoutBytesPath = dir.path() + QStringLiteral("/lists/old.adl");
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// ---- One sample, in a fresh process -------------------------------------

// Every field of every title, as the pages read them.
qsizetype readEveryField(const clsDatentraegerList& list)
{
    qsizetype n = 0;
    for (int i = 1; i <= list.getListSize(); ++i) {
        const clsDatentraeger& d = list.titleAt(i);
        for (const QString* text :
             {&d.GetFilmname(), &d.GetFormat(), &d.GetGenre(), &d.GetLandJahr(), &d.GetSonstiges(),
              &d.GetSchauspieler1(), &d.GetSchauspieler2(), &d.GetSchauspieler3(), &d.GetSchauspieler4(),
              &d.GetSchauspieler5(), &d.GetRegie(), &d.GetBildpfad(), &d.GetTrailerpfad()})
            n += text->size();
        n += d.GetBewertung() + d.GetFsk() + d.GetLaenge() + d.GetKaufpreis();
    }
    return n;
}

// The list read as the start-up does it: the session's list exists, the
// load runs on a second thread, and the pages then read the titles. A read
// that missed titles is no sample: -1.
double timeListRead(const QString& path)
{
    clsDatentraegerList list;
    const auto t0 = Clock::now();
    std::async(std::launch::async, [&] { list.Load(path); }).get();
    benchmark::DoNotOptimize(readEveryField(list));
    const auto t1 = Clock::now();
    if (list.getListSize() != kTitles) {
        std::fprintf(stderr, "read %d titles, not %d\n", list.getListSize(), kTitles);
        return -1;
    }
    return std::chrono::duration<double>(t1 - t0).count();
}

// The bytes of the file, read with the calls the program's reader uses.
QByteArray readBytes(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (n <= 0)
            break;
        filled += n;
    }
    ::close(fd);
    bytes.truncate(filled);
    return bytes;
}

// The floor: the whole file read and decoded as the program decodes it
// (UTF-8 when valid, else Windows-1252), split at CR LF, LF or a lone CR,
// and a text made for each line. The lines are kept, as the titles keep
// their texts.
QStringList readDecodeAndSplit(const QString& path)
{
    const QString text = SequentialFile::decode(readBytes(path));
    QStringList lines;
    const QChar* const c = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && c[end] != u'\r' && c[end] != u'\n')
            ++end;
        lines.append(QString(c + start, end - start));
        start = end + (end + 1 < n && c[end] == u'\r' && c[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

double timeFloor(const QString& path)
{
    const auto t0 = Clock::now();
    const QStringList lines = std::async(std::launch::async, [&] { return readDecodeAndSplit(path); }).get();
    const auto t1 = Clock::now();
    if (lines.size() != 2 + 14 * kTitles) {
        std::fprintf(stderr, "split %lld lines, not %d\n", static_cast<long long>(lines.size()), 2 + 14 * kTitles);
        return -1;
    }
    return std::chrono::duration<double>(t1 - t0).count();
}

// ---- The samples, each from a fresh process ----------------------------

double sampleInChild(const char* side, const QString& path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kSampleArg), QString::fromLatin1(side), path, ProgramFolder::path()});
    if (!freshProcessEnded(child, "a sample process", 5 * 60 * 1000))
        return -1;
    bool ok = false;
    const double seconds = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}


QString samplesText(const std::vector<double>& v)
{
    QString s;
    for (const double seconds : v)
        s += QStringLiteral(" %1").arg(seconds * 1e3, 0, 'f', 2);
    return s;
}

// Whether the ratio could be judged, and whether it met its goal.
struct Verdict {
    bool judged = false;
    bool met = false;
};

Verdict reportListRead(const char* what, const QString& path)
{
    std::vector<double> reads, floors;
    for (int i = 0; i < kSamples; ++i) {
        // The sides take turns in going first, so that neither meets the machine's moments alone.
        if (i % 2 == 0) {
            reads.push_back(sampleInChild("read", path));
            floors.push_back(sampleInChild("floor", path));
        } else {
            floors.push_back(sampleInChild("floor", path));
            reads.push_back(sampleInChild("read", path));
        }
    }
    const double read = median(reads);
    const double floor = median(floors);
    const double ratio = read / floor;
    // A failed sample is -1; the ones taken beside it judge nothing.
    const auto allTaken = [](const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [](double seconds) { return seconds > 0; });
    };
    const bool taken = allTaken(reads) && allTaken(floors);
    const bool ok = taken && ratio <= kGoal;
    std::printf("%s\n", what);
    std::printf("  list read (load, every field) ms:%s   median %.2f\n", qPrintable(samplesText(reads)), read * 1e3);
    std::printf("  floor (read, decode, split)   ms:%s   median %.2f\n", qPrintable(samplesText(floors)), floor * 1e3);
    std::printf("  ratio %.2f (goal: at most %.0f) %s\n", ratio, kGoal,
                ok ? "ok" : taken ? "OVER" : "not judged: a sample process failed (above)");
    return {taken, ok};
}

// ---- The list's other file work, measured in this process ---------------
// The first call of each, the one the user meets, is shown apart.

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Why the file does not hold the titles of the list, written since it was
// dated back, or "": read back, each title with its name and cover.
QString notListOf(const QString& path, const clsDatentraegerList& list)
{
    if (!writtenSinceDatedBack(path))
        return QStringLiteral("%1 was not written").arg(path);
    clsDatentraegerList back;
    back.Load(path);
    if (back.getListSize() != list.getListSize())
        return QStringLiteral("%1 holds %2 titles, not %3").arg(path).arg(back.getListSize()).arg(list.getListSize());
    for (int i = 1; i <= list.getListSize(); ++i)
        if (back.titleAt(i).GetFilmname() != list.titleAt(i).GetFilmname() ||
            back.titleAt(i).GetBildpfad() != list.titleAt(i).GetBildpfad())
            return QStringLiteral("title %1 of %2 is \"%3\", not \"%4\"")
                .arg(i)
                .arg(path, back.titleAt(i).GetFilmname(), list.titleAt(i).GetFilmname());
    return {};
}

// The first save of the process is the fixture's, which makes the list file.
void BM_Save(benchmark::State& state)
{
    Fixture& f = fixture();
    clsDatentraegerList list;
    list.Load(f.listPath);
    const QString out = f.dir.path() + QStringLiteral("/lists/saved.adl");
    static Calls saves;
    for (auto _ : state) {
        dateBack(out);
        const auto t0 = Clock::now();
        list.Save(out);
        const double seconds = secondsSince(t0);
        if (const QString failure = checked([&] { return notListOf(out, list); }); !failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        saves.add(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["first_ms"] = f.firstSaveSeconds * 1e3;
    state.counters["later_ms"] = saves.mean() * 1e3;
}
BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond);

// Why the list does not hold the 9999 titles in the order of their names
// (in the user's language, case ignored), or "".
QString notSorted(const clsDatentraegerList& list)
{
    if (list.getListSize() != kTitles)
        return QStringLiteral("the list holds %1 titles, not %2").arg(list.getListSize()).arg(kTitles);
    QCollator order{QLocale()};
    order.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 2; i <= kTitles; ++i)
        if (order.compare(list.titleAt(i - 1).GetFilmname().toLower(), list.titleAt(i).GetFilmname().toLower()) > 0)
            return QStringLiteral("title %1 \"%2\" stands before \"%3\"")
                .arg(i - 1)
                .arg(list.titleAt(i - 1).GetFilmname(), list.titleAt(i).GetFilmname());
    return {};
}

void BM_AddSortedDVD_9999(benchmark::State& state)
{
    Fixture& f = fixture();
    static Calls calls;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        clsDatentraegerList list;
        for (const auto& d : f.shuffled)
            list.AddSortedDVD(d);
        benchmark::DoNotOptimize(list.getListSize());
        const double seconds = secondsSince(t0);
        if (const QString failure = notSorted(list); !failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        calls.add(seconds);
        state.SetIterationTime(seconds);
    }
    reportCalls(state, calls);
}
BENCHMARK(BM_AddSortedDVD_9999)->UseManualTime()->Unit(benchmark::kMillisecond);

// Why the older layout was not converted, or "": the list holds its titles
// (in its own order) and the file was written back in the list's own layout, as the list saves
// the same titles.
QString notConverted(const clsDatentraegerList& list, const Fixture& f)
{
    if (list.getListSize() != kTitles)
        return QStringLiteral("the converted list holds %1 titles, not %2").arg(list.getListSize()).arg(kTitles);
    QStringList names, expected;
    for (int i = 1; i <= kTitles; ++i) {
        names << list.titleAt(i).GetFilmname();
        expected << f.shuffled[static_cast<size_t>(i - 1)].GetFilmname();
    }
    names.sort();
    expected.sort();
    if (names != expected)
        return QStringLiteral("the converted list does not hold the titles of the older layout");
    QFile file(f.oldLayoutBytesPath);
    file.open(QIODevice::ReadOnly);
    if (file.readAll() == f.oldLayout)
        return QStringLiteral("the list file was not written back");
    return {};
}

// A list is converted once: the first conversion is the one its user meets.
void BM_ConvertOldLayout_9999(benchmark::State& state)
{
    Fixture& f = fixture();
    clsDatentraegerList list;
    static Calls conversions;
    for (auto _ : state) {
        QFile file(f.oldLayoutBytesPath);
        file.open(QIODevice::WriteOnly);
        file.write(f.oldLayout);
        file.close();
        const auto t0 = Clock::now();
        list.Load(f.oldLayoutBytesPath); // converts, writes back, reads the new file
        benchmark::DoNotOptimize(list.getListSize());
        const double seconds = secondsSince(t0);
        if (const QString failure = notConverted(list, f); !failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        conversions.add(seconds);
        state.SetIterationTime(seconds);
    }
    reportCalls(state, conversions);
}
BENCHMARK(BM_ConvertOldLayout_9999)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runReportingErrors([&] {
        // A sample process: the side, the list file and the program folder.
        if (argc == 5 && std::strcmp(argv[1], kSampleArg) == 0) {
            ProgramFolder::setPath(QString::fromLocal8Bit(argv[4]));
            const QString path = QString::fromLocal8Bit(argv[3]);
            const double seconds = std::strcmp(argv[2], "read") == 0 ? timeListRead(path) : timeFloor(path);
            std::printf("%.9f\n", seconds);
            return seconds > 0 ? 0 : 1;
        }
        Fixture& f = fixture();
        std::printf("List read of %d titles in fresh processes, %d samples a side\n", kTitles, kSamples);
        const Verdict recurring = reportListRead("texts that recur from title to title:", f.listPath);
        const Verdict distinct = reportListRead("texts that all differ:", f.distinctPath);
        const bool judged = recurring.judged && distinct.judged;
        std::printf("list read: %s\n\n", !judged ? "not judged" : recurring.met && distinct.met ? "goal met" : "goal missed");
        std::fflush(stdout);
        const bool measured = runBenchmarks(argc, argv);
        return exitCode(judged && measured);
    });
}

// Speed of reading an .xls workbook of 9999 titles with formula cells, as
// the import reads it (the workbook opened through the reader process, then
// every cell of the filled rows and the export's 17 columns taken as text),
// against xlrd reading the same file (open_workbook and every cell's value)
// in one Python process that stays up, so that its start is not counted.
// Both run warm, in turns, in one run; the counter "ratio" is ours over
// xlrd's wall time (the goal is at most 0.3), "cpu_ratio" the same for the
// processor time (ours with the reader process's), which a busy machine
// sways less. A side that fails ends the run with its cause.
#include "bench/BenchRun.h"
#include "bench/InTurns.h"
#include "exchange/core/Workbook.h"
#include "exchange/core/XlsWorkbook.h"
#include "platform/RuntimeError.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kRows = 9999;
constexpr int kColumns = 17;

using Clock = std::chrono::steady_clock;

// Writes the workbook with xlwt: a header row, then per title texts, whole
// and fractional numbers and formulas over them (a number, a text and a
// comparison), in the export's 17 columns.
const char* const kMakeWorkbook = R"py(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Titel")
for c in range(17):
    sheet.write(0, c, "Spalte %d:" % (c + 1))
for r in range(1, 10000):
    n = r + 1
    sheet.write(r, 0, "Film Nummer %d" % r)
    sheet.write(r, 1, ["DVD", "BluRay", "VHS"][r % 3])
    sheet.write(r, 2, xlwt.Formula("MOD(%d;6)" % r))
    sheet.write(r, 3, "Drama/Krimi")
    sheet.write(r, 4, "USA %d" % (1950 + r % 70))
    sheet.write(r, 5, [0, 6, 12, 16, 18][r % 5])
    sheet.write(r, 6, xlwt.Formula("60+%d" % (r % 120)))
    sheet.write(r, 7, r * 1.25)
    sheet.write(r, 8, "Regie %d" % (r % 500))
    for k in range(9, 14):
        sheet.write(r, k, "Schauspieler %d" % ((r * 7 + k) % 3000))
    sheet.write(r, 14, xlwt.Formula('"Notiz "&A%d' % n))
    sheet.write(r, 15, "cover/%d.jpg" % r)
    sheet.write(r, 16, xlwt.Formula("H%d>6000" % n))
book.save(sys.argv[1])
)py";

// Reads the workbook once per line on its input and answers the
// milliseconds that open_workbook and reading every cell took, the
// processor's milliseconds among them and the filled cells, or "error".
const char* const kXlrdLoop = R"py(
import sys, time, xlrd
path = sys.argv[1]
for line in sys.stdin:
    try:
        t0 = time.perf_counter()
        c0 = time.process_time()
        book = xlrd.open_workbook(path)
        sheet = book.sheet_by_index(0)
        n = 0
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                if sheet.cell_value(r, c) != "":
                    n += 1
        ms = (time.perf_counter() - t0) * 1000
        cpu = (time.process_time() - c0) * 1000
        print("%f %f %d" % (ms, cpu, n), flush=True)
    except Exception as e:
        print("error %s" % e, flush=True)
)py";

struct Fixture {
    QTemporaryDir dir;
    QString workbook;
    QProcess xlrd;

    Fixture()
    {
        workbook = dir.filePath(QStringLiteral("titles.xls"));
        QProcess make;
        make.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kMakeWorkbook), workbook});
        if (!make.waitForFinished(120000) || make.exitCode() != 0)
            throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("xlwt did not write the workbook: ") +
                                                           QString::fromUtf8(make.readAllStandardError()));
        xlrd.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kXlrdLoop), workbook});
        if (!xlrd.waitForStarted(10000))
            throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("python does not start"));
    }

    ~Fixture()
    {
        xlrd.closeWriteChannel();
        xlrd.waitForFinished(10000);
    }

    struct Reading {
        double ms = 0;
        double cpuMs = 0;
        int filled = 0;
    };

    // xlrd's milliseconds for one reading, and the cells it found filled.
    Reading xlrdOnce()
    {
        xlrd.write("go\n");
        while (!xlrd.canReadLine()) {
            if (!xlrd.waitForReadyRead(60000))
                throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("xlrd does not answer: ") +
                                                               QString::fromUtf8(xlrd.readAllStandardError()));
        }
        const QList<QByteArray> answer = xlrd.readLine().trimmed().split(' ');
        bool ok = false, cpuOk = false;
        Reading r;
        r.ms = answer.value(0).toDouble(&ok);
        r.cpuMs = answer.value(1).toDouble(&cpuOk);
        if (!ok || !cpuOk || answer.size() != 3)
            throw RuntimeError(ErrorKind::InputOutput,
                               QStringLiteral("xlrd failed: ") + QString::fromUtf8(answer.join(' ')));
        r.filled = answer[2].toInt();
        return r;
    }
};

// Our reading as the import does it; the cells found filled. openMs is the
// part of it that opening took (the reader process and its answer).
int oursOnce(const QString& path, double& openMs)
{
    const auto t0 = Clock::now();
    const auto book = Workbook::open(path);
    openMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    int filled = 0;
    for (int row = 1; row <= kRows + 1; ++row) {
        for (int k = 1; k <= kColumns; ++k)
            filled += book->cell(row, k).asText().isEmpty() ? 0 : 1;
    }
    return filled;
}

// The processor's milliseconds of this process and of its children that
// have ended (the reader).
double cpuMs()
{
    double ms = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        for (const timeval& t : {u.ru_utime, u.ru_stime})
            ms += t.tv_sec * 1e3 + t.tv_usec / 1e3;
    }
    return ms;
}

void BM_XlsRead_9999_OverXlrd(benchmark::State& state)
{
    Fixture f;
    double ours = 0, theirs = 0, opening = 0, oursCpu = 0, theirsCpu = 0;
    int turn = 0;
    for (auto _ : state) {
        double a = 0;
        int oursFilled = 0;
        Fixture::Reading b;
        inTurns(
            turn++,
            [&] {
                const double c0 = cpuMs();
                const auto t0 = Clock::now();
                double openMs = 0;
                oursFilled = oursOnce(f.workbook, openMs);
                a = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                oursCpu += cpuMs() - c0;
                opening += openMs;
            },
            [&] { b = f.xlrdOnce(); });
        if (oursFilled != b.filled) {
            state.SkipWithError("the two readings found different numbers of filled cells");
            return;
        }
        ours += a;
        theirs += b.ms;
        theirsCpu += b.cpuMs;
        state.SetIterationTime((a + b.ms) / 1e3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["ours_open_ms"] = opening / n;
    state.counters["xlrd_ms"] = theirs / n;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["cpu_ratio"] = theirsCpu > 0 ? oursCpu / theirsCpu : 0;
    std::printf("\n.xls of %d rows with formulas: ours %.1f ms, xlrd %.1f ms, ratio %.3f (goal: at most 0.3); "
                "processor time: ours %.1f ms, xlrd %.1f ms, ratio %.3f\n",
                kRows, ours / n, theirs / n, theirs > 0 ? ours / theirs : 0.0, oursCpu / n, theirsCpu / n,
                theirsCpu > 0 ? oursCpu / theirsCpu : 0.0);
}
BENCHMARK(BM_XlsRead_9999_OverXlrd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    XlsWorkbook::setReaderProgram(QStringLiteral(QUORDVD_XLS_READER));
    return runReportingErrors([&] { return exitCode(runBenchmarks(argc, argv)); });
}

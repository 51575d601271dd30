// Speed of the Excel exchange over a full collection of 9999 titles: the
// export into the shipped workbook, the export again over a workbook that
// already holds them, into a sheet crowded with <col> elements, and the
// import of the 9999 rows, each as the export and import pages call them.
// The first export and the first import of the process, the ones the user
// meets, are timed apart and printed at the end. The ratios that the goals
// name are measured in one run, warm, taken in turns (each side going first
// in every other turn), over enough turns that a moment's load of the
// machine does not decide them. An export or import that fails ends the run
// with its cause.
#include "bench/BenchRun.h"
#include "bench/BenchTitles.h"
#include "bench/InTurns.h"
#include "data/clsDatentraegerList.h"
#include "data/clsTranslation.h"
#include "exchange/core/clsExcelHandler.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "exchange/core/Workbook.h"
#include "exchange/core/ZipArchive.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr int kTitles = 9999;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void makeWritableCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::copy(from, to);
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString shipped(const QString& name)
{
    return QDir(QStringLiteral(QUORDVD_RESOURCES)).absoluteFilePath(name);
}

// Why the workbook does not hold the list as the export writes it, or "":
// row 1 the captions, then a row for each title in the list's order (its
// name first, its trailer last), and nothing below them.
QString notExported(const QString& workbook, const clsDatentraegerList& list)
{
    const auto book = Workbook::open(workbook);
    for (int i = 1; i <= list.getListSize(); ++i) {
        const clsDatentraeger& d = list.titleAt(i);
        if (book->cell(i + 1, 1).text != d.GetFilmname() ||
            book->cell(i + 1, clsExcelHandler::kColumns).text != d.GetTrailerpfad())
            return QStringLiteral("row %1 of %2 does not hold title %3 \"%4\"")
                .arg(i + 1)
                .arg(workbook)
                .arg(i)
                .arg(d.GetFilmname());
    }
    if (book->cell(list.getListSize() + 2, 1).kind != WorkbookCell::Kind::Empty)
        return QStringLiteral("%1 holds a row below its %2 titles").arg(workbook).arg(list.getListSize());
    return {};
}

// Why the list file does not hold the names, in any order, or "".
QString notImported(const QString& listPath, QStringList names)
{
    clsDatentraegerList back;
    back.Load(listPath);
    QStringList read;
    for (int i = 1; i <= back.getListSize(); ++i)
        read << back.titleAt(i).GetFilmname();
    read.sort();
    names.sort();
    if (read != names)
        return QStringLiteral("%1 holds %2 titles, not the %3 of the workbook")
            .arg(listPath)
            .arg(read.size())
            .arg(names.size());
    return {};
}

QString checkedExported(const QString& workbook, const clsDatentraegerList& list)
{
    return checked([&] { return notExported(workbook, list); });
}

QString checkedImported(const QString& listPath, const QStringList& names)
{
    return checked([&] { return notImported(listPath, names); });
}

QStringList namesOf(const clsDatentraegerList& list)
{
    QStringList names;
    for (int i = 1; i <= list.getListSize(); ++i)
        names << list.titleAt(i).GetFilmname();
    return names;
}

// A failed check of the fixture's own export or import ends the run.
void require(const QString& failure)
{
    if (!failure.isEmpty())
        throw RuntimeError(ErrorKind::InputOutput, failure);
}

struct Fixture {
    QTemporaryDir dir;
    clsTranslation captions;
    clsDatentraegerList list;
    QString freshWorkbook; // the shipped, empty workbook
    QString fullWorkbook;  // after one export of the list
    // Rows in the order the titles were made, not sorted: 1000, 3000 and 9999 of them.
    std::map<int, QString> unsortedWorkbooks;
    std::map<int, QStringList> unsortedNames;
    // The first export and import of the process.
    double firstExportSeconds = 0;
    double firstImportSeconds = 0;

    Fixture()
    {
        ProgramFolder::setPath(dir.path());
        captions.Load(shipped(QStringLiteral("languages/english-style.ass")));
        std::mt19937 rng(42);
        std::vector<clsDatentraeger> made;
        for (int i = 0; i < kTitles; ++i) {
            clsDatentraeger d = benchTitle(rng, i, dir.path() + QStringLiteral("/cover"));
            d.SetSchauspieler3(QStringLiteral("Actor Three"));
            d.SetSchauspieler4(QStringLiteral("Actor Four"));
            d.SetSchauspieler5(QStringLiteral("Actor Five"));
            d.SetSonstiges(QStringLiteral("Special edition, %1 discs").arg(1 + i % 3));
            d.SetTrailerpfad(dir.path() + QStringLiteral("/trailer/%1.avi").arg(i));
            list.AddSortedDVD(d);
            made.push_back(d);
        }
        freshWorkbook = dir.path() + QStringLiteral("/fresh.xlsx");
        fullWorkbook = dir.path() + QStringLiteral("/full.xlsx");
        QFile::copy(shipped(QStringLiteral("ExportExcel.xlsx")), freshWorkbook);
        makeWritableCopy(freshWorkbook, fullWorkbook);
        auto t0 = Clock::now();
        clsExcelHandler().exportTo(captions, list, fullWorkbook);
        firstExportSeconds = secondsSince(t0);
        require(checkedExported(fullWorkbook, list));
        for (int n : {1000, 3000, kTitles}) {
            clsDatentraegerList unsorted;
            for (int i = 0; i < n; ++i)
                unsorted.AddDVD(made[static_cast<size_t>(i)]);
            const QString path = dir.path() + QStringLiteral("/unsorted%1.xlsx").arg(n);
            makeWritableCopy(freshWorkbook, path);
            clsExcelHandler().exportTo(captions, unsorted, path);
            require(checkedExported(path, unsorted));
            unsortedWorkbooks[n] = path;
            unsortedNames[n] = namesOf(unsorted);
        }
        const QString listPath = dir.path() + QStringLiteral("/lists/import.adl");
        t0 = Clock::now();
        clsExcelHandler().importFrom(captions, fullWorkbook, listPath,
                                     clsExcelHandler::ColumnCaptions(captions).join(u','), true, kTitles);
        firstImportSeconds = secondsSince(t0);
        require(checkedImported(listPath, namesOf(list)));
    }
};

bool g_fixtureMade = false;

Fixture& fixture()
{
    static Fixture f;
    g_fixtureMade = true;
    return f;
}

void BM_ExcelExport_9999_IntoEmptyWorkbook(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString target = f.dir.path() + QStringLiteral("/export.xlsx");
    clsExcelHandler handler;
    for (auto _ : state) {
        state.PauseTiming();
        makeWritableCopy(f.freshWorkbook, target);
        state.ResumeTiming();
        handler.exportTo(f.captions, f.list, target);
        state.PauseTiming();
        const QString failure = checkedExported(target, f.list);
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}
BENCHMARK(BM_ExcelExport_9999_IntoEmptyWorkbook)->Unit(benchmark::kMillisecond);

void BM_ExcelExport_9999_OverEarlierExport(benchmark::State& state)
{
    Fixture& f = fixture();
    clsExcelHandler handler;
    for (auto _ : state) {
        handler.exportTo(f.captions, f.list, f.fullWorkbook);
        state.PauseTiming();
        const QString failure = checkedExported(f.fullWorkbook, f.list);
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}
BENCHMARK(BM_ExcelExport_9999_OverEarlierExport)->Unit(benchmark::kMillisecond);

void BM_ExcelImport_9999(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString listPath = f.dir.path() + QStringLiteral("/lists/import.adl");
    const QString order = clsExcelHandler::ColumnCaptions(f.captions).join(u',');
    clsExcelHandler handler;
    const QStringList names = namesOf(f.list);
    for (auto _ : state) {
        handler.importFrom(f.captions, f.fullWorkbook, listPath, order, true, kTitles);
        state.PauseTiming();
        const QString failure = checkedImported(listPath, names);
        // The next import must make the file again.
        QFile::remove(listPath);
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}
BENCHMARK(BM_ExcelImport_9999)->Unit(benchmark::kMillisecond);

// The seconds that call takes.
template <class Call>
double timed(Call call)
{
    const auto t0 = Clock::now();
    call();
    return secondsSince(t0);
}

// The export over an earlier export against the export into the shipped
// workbook: the counter "ratio" is the first's time over the second's.
void BM_ExcelExport_OverEarlierOverFresh(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString target = f.dir.path() + QStringLiteral("/export.xlsx");
    clsExcelHandler handler;
    double over = 0, fresh = 0;
    int turn = 0;
    for (auto _ : state) {
        makeWritableCopy(f.freshWorkbook, target);
        double a = 0, b = 0;
        inTurns(
            turn++, [&] { a = timed([&] { handler.exportTo(f.captions, f.list, target); }); },
            [&] { b = timed([&] { handler.exportTo(f.captions, f.list, f.fullWorkbook); }); });
        QString failure = checkedExported(target, f.list);
        if (failure.isEmpty())
            failure = checkedExported(f.fullWorkbook, f.list);
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        fresh += a;
        over += b;
        state.SetIterationTime(a + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fresh_ms"] = fresh / n * 1e3;
    state.counters["over_ms"] = over / n * 1e3;
    state.counters["ratio"] = fresh > 0 ? over / fresh : 0;
}
BENCHMARK(BM_ExcelExport_OverEarlierOverFresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Everything the import reads of the workbook, without the list.
void readAlone(const QString& path, int rows)
{
    const auto book = Workbook::open(path);
    qsizetype chars = 0;
    for (int row = 2; row <= rows + 1; ++row) {
        for (int k = 1; k <= clsExcelHandler::kColumns; ++k)
            chars += book->cell(row, k).text.size();
    }
    benchmark::DoNotOptimize(chars);
}

// The import of 9999 unsorted rows against reading the same cells alone:
// the counter "ratio" is the import's time over the read's.
void BM_ExcelImport_9999_OverReadAlone(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString workbook = f.unsortedWorkbooks.at(kTitles);
    const QString listPath = f.dir.path() + QStringLiteral("/lists/unsorted.adl");
    const QString order = clsExcelHandler::ColumnCaptions(f.captions).join(u',');
    clsExcelHandler handler;
    double import = 0, read = 0;
    int turn = 0;
    for (auto _ : state) {
        QFile::remove(listPath);
        double a = 0, b = 0;
        inTurns(
            turn++, [&] { a = timed([&] { handler.importFrom(f.captions, workbook, listPath, order, true, kTitles); }); },
            [&] { b = timed([&] { readAlone(workbook, kTitles); }); });
        if (const QString failure = checkedImported(listPath, f.unsortedNames.at(kTitles)); !failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        import += a;
        read += b;
        state.SetIterationTime(a + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["import_ms"] = import / n * 1e3;
    state.counters["read_ms"] = read / n * 1e3;
    state.counters["ratio"] = read > 0 ? import / read : 0;
}
BENCHMARK(BM_ExcelImport_9999_OverReadAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The import of 1000, 3000 and 9999 unsorted rows in turns. Linear growth is
// x3.0 from 1000 to 3000 and x3.33 from 3000 to 9999; "per_row" is the time
// per row at 9999 over that at 1000 (1.0 when linear).
void BM_ExcelImport_Growth(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString listPath = f.dir.path() + QStringLiteral("/lists/growth.adl");
    const QString order = clsExcelHandler::ColumnCaptions(f.captions).join(u',');
    clsExcelHandler handler;
    std::map<int, double> seconds;
    for (auto _ : state) {
        double total = 0;
        for (const auto& [n, workbook] : f.unsortedWorkbooks) {
            QFile::remove(listPath);
            const auto t0 = Clock::now();
            handler.importFrom(f.captions, workbook, listPath, order, true, n);
            const double t = secondsSince(t0);
            if (const QString failure = checkedImported(listPath, f.unsortedNames.at(n)); !failure.isEmpty()) {
                state.SkipWithError(qPrintable(failure));
                return;
            }
            seconds[n] += t;
            total += t;
        }
        state.SetIterationTime(total);
    }
    const double iterations = static_cast<double>(state.iterations());
    for (const auto& [n, t] : seconds)
        state.counters["ms_" + std::to_string(n)] = t / iterations * 1e3;
    if (seconds[1000] > 0 && seconds[3000] > 0) {
        state.counters["x_3000_1000"] = seconds[3000] / seconds[1000];
        state.counters["x_9999_3000"] = seconds[kTitles] / seconds[3000];
        state.counters["per_row"] = (seconds[kTitles] / kTitles) / (seconds[1000] / 1000);
    }
}
BENCHMARK(BM_ExcelImport_Growth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A workbook whose sheet carries count <col> elements, none for the
// export's columns but the last: a hostile file makes its ranges overlap.
QString workbookWithColumns(const QString& folder, int count)
{
    const QString path = folder + QStringLiteral("/columns%1.xlsx").arg(count);
    QFile::copy(shipped(QStringLiteral("ExportExcel.xlsx")), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray cols = "<cols>";
    for (int i = 1; i < count; ++i)
        cols += "<col min=\"" + QByteArray::number(18 + i % 16000) + "\" max=\"16384\" style=\"0\"/>";
    cols += "<col min=\"1\" max=\"17\" style=\"0\"/></cols>";
    const QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + cols +
                             "<sheetData/></worksheet>";
    ZipArchive zip(path, ZipArchive::Mode::Update);
    zip.replace(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    zip.commit();
    return path;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The export of 9999 titles into a sheet with 200,000 and 1,000,000 <col>
// elements: done, or refused, within a few seconds. The counter "exported"
// is 1 when the workbook took the titles, 0 when it was refused; a refused
// workbook is left byte for byte as it was, and the first refusal's cause
// is printed.
void BM_ExcelExport_9999_OverColumnElements(benchmark::State& state)
{
    Fixture& f = fixture();
    const int count = static_cast<int>(state.range(0));
    const QString source = workbookWithColumns(f.dir.path(), count);
    const QByteArray sourceBytes = bytesOf(source);
    const QString target = f.dir.path() + QStringLiteral("/columns.xlsx");
    clsExcelHandler handler;
    bool exported = false;
    QString refusal;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        QFile::copy(source, target);
        state.ResumeTiming();
        try {
            handler.exportTo(f.captions, f.list, target);
            exported = true;
        } catch (const RuntimeError& e) {
            exported = false;
            refusal = e.message();
        }
        state.PauseTiming();
        const QString failure = exported                       ? checkedExported(target, f.list)
                                : bytesOf(target) != sourceBytes ? QStringLiteral("the refused workbook was changed")
                                                                 : QString();
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    state.counters["exported"] = exported ? 1 : 0;
    if (!exported && !refusal.isEmpty())
        std::printf("%d <col> elements: refused: %s\n", count, qPrintable(refusal));
}
BENCHMARK(BM_ExcelExport_9999_OverColumnElements)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runReportingErrors([&] {
        const bool measured = runBenchmarks(argc, argv);
        if (g_fixtureMade)
            std::printf("\nFirst export of the process, %d titles into the shipped workbook: %.1f ms; first import "
                        "of the process, %d rows: %.1f ms\n",
                        kTitles, fixture().firstExportSeconds * 1e3, kTitles, fixture().firstImportSeconds * 1e3);
        return exitCode(measured);
    });
}

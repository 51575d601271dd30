// The export of 66 titles into a workbook of 2.2 MB that holds one shared
// formula of 7,990 characters over A60:T40000, the shape a spreadsheet
// program writes for a filled-down block; the titles write over its first
// cell. Each export runs in a fresh process of its own, so that its time
// and its peak memory (ru_maxrss) are the export's alone. A run whose
// export failed, or left the group as more than a few formulas, fails.
#include "bench/BenchRun.h"
#include "bench/FreshProcess.h"
#include "data/clsDatentraegerList.h"
#include "data/clsTranslation.h"
#include "exchange/core/Workbook.h"
#include "exchange/core/ZipArchive.h"
#include "exchange/core/clsExcelHandler.h"
#include "platform/RuntimeError.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

QString shipped(const QString& name) { return QDir(QStringLiteral(QUORDVD_RESOURCES)).absoluteFilePath(name); }

const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

// A formula of 7,990 characters of relative references.
QByteArray longFormula()
{
    QByteArray formula = "A1";
    for (int i = 0; formula.size() < 7990; ++i)
        formula += "+" + QByteArray(1, static_cast<char>('A' + i % 20)) + QByteArray::number(i % 50 + 1);
    return formula.left(7990);
}

void makeWorkbook(const QString& path)
{
    QFile::copy(shipped(QStringLiteral("ExportExcel.xlsx")), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<dimension ref=\"A60:T40000\"/><sheetData>";
    for (int row = 60; row <= 40000; ++row) {
        const QByteArray r = QByteArray::number(row);
        sheet += "<row r=\"" + r + "\">";
        for (char column = 'A'; column <= 'T'; ++column) {
            sheet += "<c r=\"" + QByteArray(1, column) + r + "\"><f t=\"shared\" si=\"0\"";
            sheet += row == 60 && column == 'A' ? " ref=\"A60:T40000\">" + longFormula() + "</f>" : QByteArray("/>");
            sheet += "<v>0</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    ZipArchive zip(path, ZipArchive::Mode::Update);
    zip.replace(kSheetPart, sheet);
    zip.commit();
}

// The child: one export into the workbook, then its time in milliseconds
// and its peak memory in MB on standard output.
int exportOnce(const QString& workbook, const QString& captions)
{
    clsTranslation table;
    table.setLanguage(0);
    table.Load(captions);
    clsDatentraegerList list;
    for (int n = 1; n <= 66; ++n) {
        clsDatentraeger d;
        d.SetFilmname(QStringLiteral("Film %1").arg(n, 2, 10, QLatin1Char('0')));
        d.SetRegie(QStringLiteral("Regie %1").arg(n));
        list.AddSortedDVD(d);
    }
    QElapsedTimer timer;
    timer.start();
    clsExcelHandler().exportTo(table, list, workbook);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%f %f\n", ms, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

struct Fixture {
    QTemporaryDir dir;
    QString pristine = dir.filePath(QStringLiteral("pristine.xlsx"));
    Fixture() { makeWorkbook(pristine); }
};

void BM_ExportOverASharedFormula(benchmark::State& state)
{
    static Fixture fixture;
    const QString path = fixture.dir.filePath(QStringLiteral("ExportExcel.xlsx"));
    state.counters["workbook_mb"] = static_cast<double>(QFileInfo(fixture.pristine).size()) / (1024.0 * 1024.0);
    double peak = 0;
    for (auto _ : state) {
        QFile::remove(path);
        QFile::copy(fixture.pristine, path);
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--export"), path, shipped(QStringLiteral("languages/english-style.ass"))});
        if (!freshProcessEnded(child, "the export", 300000)) {
            state.SkipWithError("the export did not end by itself with 0");
            return;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 2) {
            state.SkipWithError("the export gave no figures");
            return;
        }
        state.SetIterationTime(figures[0].toDouble() / 1000.0);
        peak = std::max(peak, figures[1].toDouble());
        // The effect: the titles are in, and the group stays a few formulas.
        ZipArchive zip(path, ZipArchive::Mode::Read);
        const QByteArray sheet = zip.read(kSheetPart, 64 * 1024 * 1024);
        // One formula text for each group left: the block beside the titles and the one below them.
        if (!sheet.contains("<t>Film 66</t>") || sheet.count("</f>") != 2) {
            state.SkipWithError("the export did not write the titles, or copied the formula cell by cell");
            return;
        }
        state.counters["sheet_mb"] = static_cast<double>(sheet.size()) / (1024.0 * 1024.0);
    }
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_ExportOverASharedFormula)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArrayView(argv[1]) == "--export")
        return runReportingErrors([&] { return exportOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])); });
    return runReportingErrors([&] { return exitCode(runBenchmarks(argc, argv)); });
}

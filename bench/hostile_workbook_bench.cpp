// Workbooks built to hold the window, each opened and read as the import
// reads it: refused (nested beyond the limit) or read (as crowded as the
// limits allow) within a few seconds, never in time that grows with the
// square of a part.
#include "bench/BenchRun.h"
#include "exchange/core/Workbook.h"
#include "exchange/core/ZipArchive.h"
#include "platform/RuntimeError.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

QString shipped(const QString& name) { return QDir(QStringLiteral(QUORDVD_RESOURCES)).absoluteFilePath(name); }

const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
const QByteArray kReadText = "read whole";

QByteArray nested(int levels, const QByteArray& start)
{
    return start.repeated(levels) + QByteArray("</x>").repeated(levels);
}

// Every level of the stack declares 255 prefixes of its own; then siblings
// whose 255 attributes each take the prefix declared first.
QByteArray crowdedNamespaces(int levels, int siblings)
{
    QByteArray out;
    for (int level = 0; level < levels; ++level) {
        out += "<x";
        for (int i = 0; i < 255; ++i)
            out += " xmlns:p" + QByteArray::number(level * 255 + i) + "=\"u\"";
        out += '>';
    }
    QByteArray sibling = "<p0:y";
    for (int i = 0; i < 255; ++i)
        sibling += " p0:a" + QByteArray::number(i) + "=\"1\"";
    sibling += "/>";
    return out + sibling.repeated(siblings) + QByteArray("</x>").repeated(levels);
}

struct Fixture {
    QTemporaryDir dir;
    std::map<std::string, QString> workbooks;

    Fixture()
    {
        const auto make = [&](const char* name, const QString& part, const QByteArray& inside) {
            const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".xlsx"));
            QFile::copy(shipped(QStringLiteral("ExportExcel.xlsx")), path);
            QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            ZipArchive zip(path, ZipArchive::Mode::Update);
            QByteArray bytes = zip.read(part, 64 * 1024 * 1024);
            if (part == kWorkbookPart)
                bytes.replace("<sheets>", inside + "<sheets>");
            else
                bytes.replace("</worksheet>", "<extLst>" + inside + "</extLst></worksheet>");
            zip.replace(part, bytes);
            zip.commit();
            workbooks[name] = path;
        };
        make("deep_workbook", kWorkbookPart, nested(430000, R"(<x xmlns:a="u">)"));
        make("deep_sheet", kSheetPart, nested(9000000, "<x>"));
        // 98 levels: with the root, as deep as the limit; about 8 MB, the most a workbook part holds.
        make("crowded_namespaces", kWorkbookPart, crowdedNamespaces(98, 2500));
        // Its sheet holds a text, which a read must give.
        ZipArchive zip(workbooks["crowded_namespaces"], ZipArchive::Mode::Update);
        QByteArray sheet = zip.read(kSheetPart, 64 * 1024 * 1024);
        sheet.replace("<sheetData></sheetData>", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                                                      kReadText + "</t></is></c></row></sheetData>");
        zip.replace(kSheetPart, sheet);
        zip.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// A workbook read or refused as expected; one that is read gives the text
// of its first cell.
void BM_HostileWorkbook(benchmark::State& state, const std::string& name, bool refused)
{
    const QString path = fixture().workbooks.at(name);
    const QString first = QString::fromLatin1(kReadText);
    for (auto _ : state) {
        QString failure;
        try {
            const auto book = Workbook::open(path);
            const QString cell = book->cell(1, 1).text;
            if (refused)
                failure = QStringLiteral("read, not refused");
            else if (cell != first)
                failure = QStringLiteral("its first cell reads \"%1\", not \"%2\"").arg(cell, first);
        } catch (const RuntimeError& e) {
            if (!refused)
                failure = e.message();
        }
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_HostileWorkbook, DeepWorkbookPart, std::string("deep_workbook"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileWorkbook, DeepSheetPart, std::string("deep_sheet"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileWorkbook, CrowdedNamespaces, std::string("crowded_namespaces"), false)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runReportingErrors([&] { return exitCode(runBenchmarks(argc, argv)); });
}

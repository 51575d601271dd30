// The export into workbooks that other programs made: each one that opens
// is filled, read again by this program, by openpyxl and by LibreOffice
// (which converts it to .xlsx and .csv), and keeps every part but the
// active sheet and the calculation chain byte for byte.
#include "exchange/core/XlsxCellAddress.h"
#include "exchange/core/XlsxPackage.h"
#include "exchange/core/clsExcelHandler.h"
#include "platform/RuntimeError.h"
#include "tests/exchange/core/ExchangeFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace exchange_test;

namespace {

// The workbooks of other makers beside the tests, found when the test runs.
QStringList otherMakersWorkbooks()
{
    QStringList paths;
    for (const QString& folder : {QStringLiteral("makers"), QStringLiteral("corpus")}) {
        const QDir dir(fixture(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name))
            paths << dir.filePath(name);
    }
    return paths;
}

} // namespace

TEST(ExcelExport, IntoWorkbooksOfOtherMakers)
{
    QStringList sources = otherMakersWorkbooks();
    ASSERT_GE(sources.size(), 4);
    QTemporaryDir dir;
    // Some writers leave every date of the container empty.
    sources << dir.filePath(QStringLiteral("xlsxwriter-empty-dates.xlsx"));
    QFile empty(sources.last());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write(withEntries(readFile(fixture(QStringLiteral("makers/xlsxwriter.xlsx"))),
                            [](QByteArray& b, qsizetype central, qsizetype local, const QByteArray&) {
                                setLittle(b, central + 14, 0, 2);
                                setLittle(b, local + 12, 0, 2);
                            }));
    empty.close();
    clsDatentraegerList list;
    fillList(list, 66);
    QStringList exported, befores, sheets, workbookParts;
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const QString name = QFileInfo(source).dir().dirName() + u'-' + QFileInfo(source).fileName();
        const QString path = copyTo(source, dir.path(), name);
        try {
            Workbook::open(path)->cell(1, 1);
        } catch (const RuntimeError& e) {
            // Not openable: refused with a cause, never exported into.
            EXPECT_FALSE(e.detail().isEmpty());
            continue;
        }
        befores << copyTo(source, dir.path(), QStringLiteral("before-") + name);
        {
            ZipArchive zip(path, ZipArchive::Mode::Read);
            const XlsxPackage package(zip, path);
            sheets << package.sheetPart();
            workbookParts << package.workbookPart();
        }
        try {
            clsExcelHandler().exportTo(shippedCaptions(), list, path);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        exported << path;
        const auto book = Workbook::open(path);
        EXPECT_EQ(rowTexts(*book, 1, 1), QStringList{QStringLiteral("Filmtitel:")});
        for (int i = 1; i <= list.getListSize(); ++i)
            EXPECT_EQ(rowTexts(*book, i + 1), titleTexts(list, i)) << i;
    }
    ASSERT_EQ(exported.size(), befores.size());

    // Every part but the active sheet and the calculation chain as it was;
    // another reader reads the titles in the active sheet.
    QStringList arguments;
    for (qsizetype i = 0; i < exported.size(); ++i)
        arguments << befores[i] << exported[i] << sheets[i] << workbookParts[i];
    const QString script = QStringLiteral(R"PY(
import json, sys, zipfile, openpyxl
from xml.etree import ElementTree
space = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
out = []
args = sys.argv[1:]
for before, after, sheet, workbook in zip(args[0::4], args[1::4], args[2::4], args[3::4]):
    a, b = zipfile.ZipFile(before), zipfile.ZipFile(after)
    assert b.testzip() is None
    changed = sorted(n for n in set(a.namelist()) | set(b.namelist())
                     if n not in (sheet, "xl/calcChain.xml")
                     and (n not in a.namelist() or n not in b.namelist() or a.read(n) != b.read(n)))
    book = ElementTree.fromstring(b.read(workbook))
    views = book.findall("m:bookViews/m:workbookView", space)
    active = int(views[0].get("activeTab", "0")) if views else 0
    names = [s.get("name") for s in book.findall("m:sheets/m:sheet", space)]
    sheet_name = names[active] if active < len(names) else names[0]
    try:
        openpyxl.load_workbook(before)
    except Exception:
        # openpyxl cannot read what this maker wrote; LibreOffice judges it.
        out.append({"changed": changed, "unread": True, "sheet": sheet_name})
        continue
    ws = openpyxl.load_workbook(after).active
    out.append({"changed": changed, "A2": ws["A2"].value, "Q67": ws["Q67"].value, "sheet": sheet_name})
print(json.dumps(out))
)PY");
    const QJsonArray judged = QJsonDocument::fromJson(runPython(script, arguments).toUtf8()).array();
    ASSERT_EQ(judged.size(), exported.size());
    for (qsizetype i = 0; i < exported.size(); ++i) {
        SCOPED_TRACE(exported[i].toStdString());
        const QJsonObject j = judged[i].toObject();
        EXPECT_EQ(j[QStringLiteral("changed")].toArray(), QJsonArray());
        if (j[QStringLiteral("unread")].toBool())
            continue;
        EXPECT_EQ(j[QStringLiteral("A2")].toString(), titleTexts(list, 1)[0]);
        EXPECT_EQ(j[QStringLiteral("Q67")].toString(), titleTexts(list, 66)[16]);
    }

    // LibreOffice opens each without a repair and converts it; its .csv of
    // the active sheet holds the titles and the computed formulas.
    const QString outDir = dir.filePath(QStringLiteral("converted"));
    QDir().mkpath(outDir);
    // Every sheet to a .csv of its own, named after the workbook and the sheet.
    const QStringList converted = convertWithLibreOffice(
        exported,
        {QStringLiteral("xlsx"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1")},
        outDir);
    ASSERT_EQ(converted.size(), exported.size() * 2);
    for (qsizetype i = 0; i < exported.size(); ++i) {
        SCOPED_TRACE(exported[i].toStdString());
        EXPECT_FALSE(converted[2 * i].isEmpty()) << "no .xlsx";
        const QString csv = outDir + u'/' + QFileInfo(exported[i]).completeBaseName() + u'-' +
                            judged[i].toObject()[QStringLiteral("sheet")].toString() + QStringLiteral(".csv");
        ASSERT_TRUE(QFileInfo::exists(csv)) << "no .csv " << csv.toStdString();
        const QStringList lines = QString::fromUtf8(readFile(csv)).split(u'\n');
        ASSERT_GE(lines.size(), 67);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Filmtitel:,"))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(titleTexts(list, 1)[0] + u',')) << lines[1].toStdString();
        EXPECT_TRUE(lines[66].startsWith(titleTexts(list, 66)[0] + u',')) << lines[66].toStdString();
        if (!exported[i].endsWith(QLatin1String("shared-formulas.xlsx")))
            continue;
        // The filled-down block: what the titles left of it computes as before.
        int wrong = 0;
        for (int row = 60; row <= 300; ++row) {
            const QStringList fields = lines[row - 1].split(u',');
            for (int column = row <= 67 ? 18 : 1; column <= 20; ++column) {
                const QString expected = QString::number((row - 59) * 100 + column);
                const QString got = column <= fields.size() ? fields[column - 1].trimmed() : QString();
                if (got != expected && ++wrong <= 5)
                    ADD_FAILURE() << XlsxCellAddress::name(row, column).toStdString() << ": " << got.toStdString();
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

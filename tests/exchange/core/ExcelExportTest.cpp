/*
 * Tests clsExcelHandler's export of a clsDatentraegerList into an existing .xlsx workbook. The
 * export writes a header of German captions in row 1 and one text row per title from row 2, across
 * columns 1 to 17. Each test copies a template or fixture workbook, exports into it, sometimes
 * several times, and reads the result back through Workbook or through openpyxl run by runPython.
 * The checks are that rows left over below a shorter export are cleared, that cells, formats,
 * merges, formulas and sizes outside the block survive, and that a failure leaves the file's bytes
 * as they were. editSheet and rowElement patch and inspect the raw sheet XML inside the zip
 * package.
 */
#include "exchange/core/clsExcelHandler.h"
#include "tests/exchange/core/ExchangeFixture.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFileSystem.h"
#include "tests/support/TempProgramFolder.h"

#include "exchange/core/ZipArchive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace exchange_test;

namespace {

using L = clsDatentraegerList;

// These are the 17 captions expected in row 1, columns A to Q, in export order. Column 18 (R)
// stays with the workbook's own content.
const QStringList kGermanHeader{
    QStringLiteral("Filmtitel:"),      QStringLiteral("Format:"),         QStringLiteral("Bewertung:"),
    QStringLiteral("Genre:"),          QStringLiteral("Land/Jahr:"),      QStringLiteral("FSK:"),
    QStringLiteral("Spieldauer:"),     QStringLiteral("Preis:"),          QStringLiteral("Regie:"),
    QStringLiteral("Schauspieler1:"),  QStringLiteral("Schauspieler2:"),  QStringLiteral("Schauspieler3:"),
    QStringLiteral("Schauspieler4:"),  QStringLiteral("Schauspieler5:"),  QStringLiteral("Freies Feld:"),
    QStringLiteral("Coverbild:"),      QStringLiteral("Trailer:"),
};

// Each test gets a fresh copy of the shipped template to write into, and the function returns the
// path of that copy.
QString exportWorkbook(const TempProgramFolder& folder)
{
    return copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), folder.path(), QStringLiteral("ExportExcel.xlsx"));
}

} // namespace

TEST(ExcelExport, HeaderAndOneRowPerTitle)
{
    // A count of 0 checks an export that writes only the header row.
    for (int count : {0, 3, 10}) {
        SCOPED_TRACE(count);
        TempProgramFolder folder;
        const QString path = exportWorkbook(folder);
        L list;
        fillList(list, count);
        clsExcelHandler handler;
        ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), list, path));

        const auto book = Workbook::open(path);
        EXPECT_EQ(rowTexts(*book, 1), kGermanHeader);
        for (int i = 1; i <= count; ++i)
            EXPECT_EQ(rowTexts(*book, i + 1), titleTexts(list, i)) << i;
        // Row count + 2 is the first row after the last title, so its 18 cells must all read
        // empty.
        EXPECT_EQ(rowTexts(*book, count + 2, 18), QStringList(18, QString()));
        // Cell R1 must also stay empty, because the header stops at column 17.
        EXPECT_TRUE(book->cell(1, 18).isEmpty());
        // Numbers are written as texts, as the list gives them.
        if (count > 0) {
            // Column 8 is the price. It looks numeric, but it must be stored as text.
            EXPECT_EQ(book->cell(2, 8).kind, WorkbookCell::Kind::Text);
        }
    }
}

// A shorter export leaves nothing of an earlier one below its last title,
// so that an import of the workbook finds only the titles of this list.
TEST(ExcelExport, ShorterExportClearsTheRowsBelow)
{
    TempProgramFolder folder;
    // The script below expects this fixture to keep certain content of its own: "keep me" in R2,
    // values in A20 and C20, a format on D5 and a Notizen sheet.
    const QString path = copyTo(fixture(QStringLiteral("formatted.xlsx")), folder.path(), QStringLiteral("f.xlsx"));
    clsExcelHandler handler;
    L ten;
    fillList(ten, 10);
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), ten, path));
    {
        const auto book = Workbook::open(path);
        // R11 is in a row that the ten-title export filled, but outside its 17 columns. The
        // shorter export must leave it alone.
        book->setText(11, 18, QStringLiteral("beyond the block"));
        book->save();
    }
    L three;
    // Titles 70, 50 and 60 are added sorted, so the expectations use titleTexts(three, i) and not
    // the order in which they were added.
    for (int n : {7, 5, 6}) // other titles, in the list's own order
        three.AddSortedDVD(numberedTitle(n * 10));
    // Schauspieler5 is column 14. Title 2 sits in row 3, so cell (3, 14) must come out empty.
    three.setDVDString(2, QString(), L::FieldSchauspieler5); // an empty field empties its cell
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), three, path));

    const auto book = Workbook::open(path);
    EXPECT_EQ(rowTexts(*book, 1), kGermanHeader);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rowTexts(*book, i + 1), titleTexts(three, i)) << i;
    EXPECT_TRUE(book->cell(3, 14).isEmpty());

    // openpyxl reads the file independently. "below" gathers the non-empty cells in rows 5 to 39,
    // columns A to Q. After three titles this must hold none of the earlier rows 5 to 11, only the
    // fixture's own A20 and C20.
    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Titel"]
print(json.dumps({
    "below": sorted({ws.cell(row=r, column=c).coordinate for r in range(5, 40) for c in range(1, 18)
                     if ws.cell(row=r, column=c).value is not None}),
    "rows": [[ws.cell(row=r, column=1).value for r in range(1, 5)]],
    "beyond": [ws["R2"].value, ws["R11"].value],
    "formatKept": [ws["D5"].value is None, ws["D5"].font.i],
    "notes": [wb["Notizen"]["A1"].value, wb["Notizen"]["A2"].value],
}))
)PY");
    const QJsonObject judged = QJsonDocument::fromJson(runPython(script, {path}).toUtf8()).object();
    ASSERT_FALSE(judged.isEmpty());
    // The earlier titles 4 to 10 are gone; the workbook's own cells A20 and
    // C20, below the gap after them, stay.
    EXPECT_EQ(judged[QStringLiteral("below")].toVariant().toStringList(),
              QStringList({QStringLiteral("A20"), QStringLiteral("C20")}));
    EXPECT_EQ(judged[QStringLiteral("rows")].toArray()[0].toVariant().toStringList(),
              QStringList({kGermanHeader[0], titleTexts(three, 1)[0], titleTexts(three, 2)[0],
                           titleTexts(three, 3)[0]}));
    EXPECT_EQ(judged[QStringLiteral("beyond")].toVariant().toStringList(),
              QStringList({QStringLiteral("keep me"), QStringLiteral("beyond the block")}));
    // An emptied cell keeps its format.
    EXPECT_EQ(judged[QStringLiteral("formatKept")].toVariant().toList(), QVariantList({true, true}));
    EXPECT_EQ(judged[QStringLiteral("notes")].toVariant().toStringList(),
              QStringList({QStringLiteral("Notiz eins"), QStringLiteral("=B1*2")}));

    // An import of as many rows as the earlier export finds no title of it.
    const QString listPath = folder.file(QStringLiteral("lists/back.adl"));
    // The import reads 10 rows, as many as the first export wrote. If rows 5 to 11 had not been
    // cleared, titles 4 to 10 would come back, and the count of named titles would be higher than
    // 3.
    ASSERT_TRUE(handler.ExcelImport(shippedCaptions(), path, listPath,
                                    clsExcelHandler::ColumnCaptions(shippedCaptions()).join(u','), true, 10));
    L back;
    back.Load(listPath);
    int named = 0;
    for (int i = 1; i <= back.getListSize(); ++i)
        named += back.getDataString(i, L::FieldFilmname).isEmpty() ? 0 : 1;
    EXPECT_EQ(named, 3);
}

// An export over an earlier one rewrites only the cells of its block: merged
// cells, formulas, widths and heights around it stay as they are.
TEST(ExcelExport, OverAnEarlierExportKeepsWhatItDoesNotWrite)
{
    TempProgramFolder folder;
    // The script below expects this fixture's merges S1:T2, R5:T5 and A41:C41, its values and
    // formulas in S1, R3, S3, S4, R5 and R40, and its column and row sizes to survive two exports,
    // ten titles and then three.
    const QString path = copyTo(fixture(QStringLiteral("merged.xlsx")), folder.path(), QStringLiteral("m.xlsx"));
    clsExcelHandler handler;
    L ten;
    fillList(ten, 10);
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), ten, path));
    L three;
    fillList(three, 3);
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), three, path));

    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({
    "merged": sorted(str(r) for r in ws.merged_cells.ranges),
    "kept": [ws[c].value for c in ("S1", "R3", "S3", "S4", "R5", "R40")],
    "block": [[ws.cell(row=r, column=c).value for c in range(1, 18)] for r in range(1, 5)],
    "below": sorted(ws.cell(row=r, column=c).coordinate for r in range(5, 50) for c in range(1, 18)
                    if ws.cell(row=r, column=c).value is not None),
    "sizes": [ws.column_dimensions["A"].width, ws.column_dimensions["R"].width, ws.row_dimensions[3].height],
}))
)PY");
    const QString output = runPython(script, {path});
    const QJsonObject judged = QJsonDocument::fromJson(output.toUtf8()).object();
    ASSERT_FALSE(judged.isEmpty()) << output.toStdString();
    EXPECT_EQ(judged[QStringLiteral("merged")].toVariant().toStringList(),
              QStringList({QStringLiteral("A41:C41"), QStringLiteral("R5:T5"), QStringLiteral("S1:T2")}));
    EXPECT_EQ(judged[QStringLiteral("kept")].toVariant().toList(),
              QVariantList({QStringLiteral("zusammen"), QStringLiteral("=S3*2"), 21, 4, QStringLiteral("breit"),
                            QStringLiteral("=SUM(S3:S4)")}));
    const QJsonArray block = judged[QStringLiteral("block")].toArray();
    ASSERT_EQ(block.size(), 4);
    EXPECT_EQ(block[0].toVariant().toStringList(), kGermanHeader);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(block[i].toVariant().toStringList(), titleTexts(three, i)) << i;
    // The earlier titles are gone (the first export wrote over A5 and the
    // formula in B8); A41, below the gap after them, stays.
    EXPECT_EQ(judged[QStringLiteral("below")].toVariant().toStringList(), QStringList{QStringLiteral("A41")});
    // The widths of columns A and R (40 and 15) and the height of row 3 (30) belong to the fixture
    // and must survive the rewrite.
    EXPECT_EQ(judged[QStringLiteral("sizes")].toVariant().toList(), QVariantList({40, 15, 30}));
}

TEST(ExcelExport, FailsWithoutAWritableWorkbookAndLeavesItUnchanged)
{
    TempProgramFolder folder;
    L list;
    fillList(list, 3);
    clsExcelHandler handler;
    // There is no file at this path. The export must fail, and it must not create a workbook.
    EXPECT_FALSE(handler.ExcelExport(shippedCaptions(), list, folder.file(QStringLiteral("ExportExcel.xlsx"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("ExportExcel.xlsx")))); // never created

    // Each of these fixtures must be refused: an .xls file, a malformed package, a file that is
    // not a zip, and bomb.xlsx. Comparing the bytes before and after shows that nothing was
    // written.
    for (const char* name : {"titles.xls", "malformed.xlsx", "not-a-zip.xlsx", "bomb.xlsx"}) {
        SCOPED_TRACE(name);
        const QString path = copyTo(fixture(QString::fromLatin1(name)), folder.path(), QString::fromLatin1(name));
        const QByteArray before = readFile(path);
        EXPECT_FALSE(handler.ExcelExport(shippedCaptions(), list, path));
        EXPECT_EQ(readFile(path), before);
    }
}

// What stopped an export is told with the workbook; the workbook stays as it was.
TEST(ExcelExport, AFailureNamesTheWorkbookAndTheCause)
{
    TempProgramFolder folder;
    L list;
    fillList(list, 50);
    clsExcelHandler handler;
    // errorDetailOf turns a failing exportTo into the text it reports, so each case can compare
    // the whole message, path included.
    const auto exportInto = [&](const QString& path) {
        return errorDetailOf([&] { handler.exportTo(shippedCaptions(), list, path); });
    };

    const QString missing = folder.file(QStringLiteral("ExportExcel.xlsx"));
    EXPECT_EQ(exportInto(missing), missing + " does not exist");
    const QString xls = copyTo(fixture(QStringLiteral("titles.xls")), folder.path(), QStringLiteral("titles.xls"));
    EXPECT_EQ(exportInto(xls), "cannot write " + xls + ": an .xls workbook is only read");

    // A disk that fills up while the workbook is saved.
    const QString workbook = exportWorkbook(folder);
    const QByteArray before = readFile(workbook);
    {
        // This caps the size of files the process may write at the workbook's present size. A save
        // of fifty titles that grows the file then fails like a full disk, and the workbook's
        // earlier bytes must remain.
        FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        EXPECT_EQ(exportInto(workbook), "cannot write " + workbook + ": disk full or file too large");
    }
    EXPECT_EQ(readFile(workbook), before);

    // A read-only file system is named as every other writer names it.
    const std::optional<QString> readOnly = inReadOnlyFolder(folder.path(), [&] { return exportInto(workbook); });
    if (readOnly)
        EXPECT_EQ(*readOnly, "cannot write " + workbook + ": the file system is read-only");
    EXPECT_EQ(readFile(workbook), before);
}

// Another program reads what the export wrote, and finds the workbook's own
// formats, widths, cells and second sheet where they were.
TEST(ExcelExport, AnotherProgramReadsTheExportedWorkbook)
{
    TempProgramFolder folder;
    const QString formatted = copyTo(fixture(QStringLiteral("formatted.xlsx")), folder.path(), QStringLiteral("f.xlsx"));
    // prefixed.xlsx comes from another writer. It uses prefixed elements, and its rows and cells
    // are numbered only implicitly.
    const QString prefixed = copyTo(fixture(QStringLiteral("prefixed.xlsx")), folder.path(), QStringLiteral("p.xlsx"));
    L list;
    // The first title holds values another program could misread: text that starts with "=", a
    // number with leading zeros, and spaces and characters that need XML escaping. All of them
    // must read back as the same text.
    clsDatentraeger odd = numberedTitle(1);
    odd.SetFilmname(QStringLiteral("=1+1"));
    odd.SetRegie(QStringLiteral("007"));
    odd.SetSonstiges(QString::fromUtf8("  Umlaute äöü & <Klammern>  "));
    list.AddSortedDVD(odd);
    list.AddSortedDVD(numberedTitle(2));
    list.AddSortedDVD(numberedTitle(3));
    clsExcelHandler handler;
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), list, formatted));
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), list, prefixed));

    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
def texts(ws, rows, cols):
    return [[ws.cell(row=r, column=c).value for c in range(1, cols + 1)] for r in rows]
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Titel"]
notes = wb["Notizen"]
out = {
    "sheets": wb.sheetnames,
    "active": wb.active.title,
    "rows": texts(ws, range(1, 5), 17),
    "types": sorted({ws.cell(row=r, column=c).data_type for r in range(1, 5) for c in range(1, 18)}),
    "headerBold": ws["A1"].font.b,
    "headerFill": ws["A1"].fill.fgColor.rgb,
    "b2Italic": ws["B2"].font.i,
    "d3Italic": ws["D3"].font.i,
    "rowFour": [ws["A4"].font.b, ws["D4"].font.b, ws["D4"].font.i],
    "widthA": ws.column_dimensions["A"].width,
    "widthR": ws.column_dimensions["R"].width,
    "frozen": ws.freeze_panes,
    "kept": [ws["R2"].value, ws["A20"].value is None, ws["C20"].value is None],
    "notes": [notes["A1"].value, notes["B1"].value, notes["A2"].value],
}
p = openpyxl.load_workbook(sys.argv[2]).active
out["prefixed"] = texts(p, range(1, 3), 2) + [[p.cell(row=3, column=1).value]]
print(json.dumps(out))
)PY");
    const QString output = runPython(script, {formatted, prefixed});
    const QJsonObject judged = QJsonDocument::fromJson(output.toUtf8()).object();
    ASSERT_FALSE(judged.isEmpty()) << output.toStdString();

    EXPECT_EQ(judged[QStringLiteral("sheets")].toVariant().toStringList(),
              QStringList({QStringLiteral("Titel"), QStringLiteral("Notizen")}));
    EXPECT_EQ(judged[QStringLiteral("active")].toString(), QStringLiteral("Titel"));
    const QJsonArray rows = judged[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toVariant().toStringList(), kGermanHeader);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rows[i].toVariant().toStringList(), titleTexts(list, i)) << i;
    // Every cell is a text, the formula-like film name and the leading zeros included.
    EXPECT_EQ(judged[QStringLiteral("types")].toVariant().toStringList(), QStringList{QStringLiteral("s")});
    EXPECT_TRUE(judged[QStringLiteral("headerBold")].toBool());
    EXPECT_EQ(judged[QStringLiteral("headerFill")].toString(), QStringLiteral("00FFFF00"));
    EXPECT_TRUE(judged[QStringLiteral("b2Italic")].toBool());
    // New cells take the format of their row, else of their column.
    EXPECT_TRUE(judged[QStringLiteral("d3Italic")].toBool());
    // D3 gets its italic from column D. Row 4 has a format of its own, so D4 takes that row's bold
    // and not the column's italic, and A4 is bold as well.
    EXPECT_EQ(judged[QStringLiteral("rowFour")].toVariant().toList(), QVariantList({true, true, false}));
    EXPECT_EQ(judged[QStringLiteral("widthA")].toDouble(), 40.0);
    EXPECT_EQ(judged[QStringLiteral("widthR")].toDouble(), 12.0);
    EXPECT_EQ(judged[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
    // A20 and C20 sit below a gap after the titles, so the export leaves them. Their "is None"
    // checks therefore read false.
    EXPECT_EQ(judged[QStringLiteral("kept")].toVariant().toList(),
              QVariantList({QStringLiteral("keep me"), false, false})); // the user's own, below a gap: kept
    EXPECT_EQ(judged[QStringLiteral("notes")].toVariant().toList(),
              QVariantList({QStringLiteral("Notiz eins"), 7, QStringLiteral("=B1*2")}));

    // A sheet of another writer: prefixed elements, rows and cells numbered only implicitly.
    const QJsonArray p = judged[QStringLiteral("prefixed")].toArray();
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].toVariant().toStringList(), QStringList({kGermanHeader[0], kGermanHeader[1]}));
    EXPECT_EQ(p[1].toVariant().toStringList(), titleTexts(list, 1).mid(0, 2));
    EXPECT_EQ(p[2].toVariant().toStringList(), QStringList{titleTexts(list, 2).at(0)});
}

namespace {

// The sheet part of the exported workbook, changed by edit, as a user's
// spreadsheet program would leave it.
void editSheet(const QString& path, const std::function<void(QByteArray&)>& edit)
{
    // The read of the sheet part is capped at 64 MiB. The edited bytes go back through replace and
    // then commit.
    const QString part = QStringLiteral("xl/worksheets/sheet1.xml");
    ZipArchive zip(path, ZipArchive::Mode::Update);
    QByteArray sheet = zip.read(part, 64 * 1024 * 1024);
    edit(sheet);
    zip.replace(part, sheet);
    zip.commit();
}

// The row element of the given number, whole.
QByteArray rowElement(const QByteArray& sheet, int row)
{
    // Matching the r attribute together with its closing quote keeps row 7 from matching row 70.
    // The slice ends just after the six characters of "</row>", and the result is empty if either
    // tag is not found.
    const QByteArray start = "<row r=\"" + QByteArray::number(row) + "\"";
    const qsizetype from = sheet.indexOf(start);
    const qsizetype to = sheet.indexOf("</row>", from);
    return from < 0 || to < 0 ? QByteArray() : sheet.mid(from, to + 6 - from);
}

} // namespace

// A formula the user keeps below the titles, filled right as one shared
// formula, works after every export: the same list again, a longer one that
// writes over its first cells, and a shorter one whose stale rows hold a
// formula of their own.
TEST(ExcelExport, FormulasBelowTheTitlesKeepWorking)
{
    TempProgramFolder folder;
    const QString path = exportWorkbook(folder);
    clsExcelHandler handler;
    L list;
    fillList(list, 66);
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), list, path));
    editSheet(path, [](QByteArray& sheet) {
        // Row 70 lies below the 66 titles in rows 2 to 67. A70 starts a shared formula group over
        // A70:T70 with COUNTA(A2:A67), B70 to T70 join it through si 0, and U70 holds a plain
        // formula that refers to A70.
        QByteArray row = R"(<row r="70"><c r="A70"><f t="shared" ref="A70:T70" si="0">COUNTA(A2:A67)</f><v>66</v></c>)";
        for (char c = 'B'; c <= 'T'; ++c)
            row += QByteArray(R"(<c r="X70"><f t="shared" si="0"/><v>66</v></c>)").replace('X', c);
        row += R"(<c r="U70"><f>$A$70+A70</f><v>132</v></c></row>)";
        sheet.replace("</sheetData>", row + "</sheetData>");
    });

    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([ws.cell(row=70, column=c).value for c in range(1, 22)] +
                 [ws["A78"].value, ws["C78"].value, ws["A81"].value]))
)PY");
    // Entries 0 to 20 are A70 to U70, and entries 21 to 23 are A78, C78 and A81.
    const auto judged = [&] { return QJsonDocument::fromJson(runPython(script, {path}).toUtf8()).array().toVariantList(); };
    // openpyxl shows each member of a shared group translated to its own column, so column C
    // expects =COUNTA(C2:C67).
    const auto counta = [](char column) {
        const QString c(QChar::fromLatin1(column));
        return QStringLiteral("=COUNTA(") + c + QStringLiteral("2:") + c + QStringLiteral("67)");
    };

    {
        SCOPED_TRACE("the same list again");
        ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), list, path));
        const QVariantList cells = judged();
        ASSERT_EQ(cells.size(), 24);
        for (char c = 'A'; c <= 'T'; ++c)
            EXPECT_EQ(cells[c - 'A'].toString(), counta(c));
        EXPECT_EQ(cells[20].toString(), QStringLiteral("=$A$70+A70"));
    }
    {
        SCOPED_TRACE("a longer list over the formula's first cells");
        L longer;
        fillList(longer, 80);
        // Eighty titles fill rows 2 to 81 and overwrite A70 to Q70, including the group's anchor
        // A70. R70 to T70 must still hold their formulas.
        ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), longer, path));
        const QVariantList cells = judged();
        ASSERT_EQ(cells.size(), 24);
        EXPECT_EQ(cells[0].toString(), titleTexts(longer, 69)[0]);
        for (char c = 'R'; c <= 'T'; ++c)
            EXPECT_EQ(cells[c - 'A'].toString(), counta(c));
        EXPECT_EQ(cells[20].toString(), QStringLiteral("=$A$70+A70"));
        // The group's first kept cell holds its formula and the range of what is left of it.
        const QByteArray row = rowElement(packageParts(path, {QStringLiteral("xl/worksheets/sheet1.xml")})
                                              .begin()->second, 70);
        // With A70 overwritten, R70 must become the anchor, with the formula translated to column
        // R and the range cut to R70:T70. Only three shared cells, R70 to T70, may remain.
        EXPECT_TRUE(row.contains(R"(<c r="R70"><f t="shared" si="0" ref="R70:T70">COUNTA(R2:R67)</f>)"))
            << row.toStdString();
        EXPECT_EQ(row.count("<f t=\"shared\""), 3);
    }
    {
        SCOPED_TRACE("a shorter list over stale rows that hold a formula");
        // After the 80-title export, rows 77 to 81 hold titles 76 to 80, and the 75-title export
        // that follows stops at row 76. This edit puts a formula of its own into C78, inside those
        // stale rows.
        editSheet(path, [](QByteArray& sheet) {
            const QByteArray row = rowElement(sheet, 78);
            const qsizetype from = row.indexOf(R"(<c r="C78")");
            const qsizetype to = row.indexOf("</c>", from) + 4;
            sheet.replace(row, QByteArray(row).replace(from, to - from, R"(<c r="C78"><f>R70*2</f><v>132</v></c>)"));
        });
        L shorter;
        fillList(shorter, 75);
        ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), shorter, path));
        const QVariantList cells = judged();
        ASSERT_EQ(cells.size(), 24);
        for (char c = 'R'; c <= 'T'; ++c)
            EXPECT_EQ(cells[c - 'A'].toString(), counta(c));
        // A78 and A81 held titles of the longer list and must now be empty, while the formula put
        // into C78 must stay.
        EXPECT_TRUE(cells[21].isNull());
        EXPECT_EQ(cells[22].toString(), QStringLiteral("=R70*2"));
        EXPECT_TRUE(cells[23].isNull());
    }
}

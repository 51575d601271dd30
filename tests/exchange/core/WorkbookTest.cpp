/*
 * Checks Workbook, which reads the active sheet of .xlsx and .xls files and writes texts back into
 * .xlsx ones. Workbook::open returns the book; cell(row, column) reads 1-based positions and
 * throws an Index error outside kMaxRows by kMaxColumns, setText and clearStaleRowsFrom collect
 * changes, and save merges them into the sheet part and commits the package through ZipArchive,
 * leaving the file as it was if anything fails. Many tests build sheets from raw XML with
 * workbookWithSheet, save, then read the package parts back or hand the files to a Python reader
 * and to convertWithLibreOffice. Further tests cover part size and checksum limits, crowded
 * elements, shared formulas, column styles and the check before commit.
 */
#include "exchange/core/Workbook.h"
#include "exchange/core/XlsWorkbook.h"
#include "exchange/core/XlsxCellAddress.h"
#include "exchange/core/XlsxWorkbook.h"
#include "platform/RuntimeError.h"
#include "tests/exchange/core/ExchangeFixture.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace exchange_test;

namespace {

// Turns UTF-8 literals into a list, so expected rows may hold umlauts and other non-ASCII text.
QStringList texts(std::initializer_list<const char*> values)
{
    QStringList out;
    for (const char* v : values)
        out << QString::fromUtf8(v);
    return out;
}

// Parts compared before and after a save; packageParts gives the bytes of those present, and a
// part that is gone is absent from its map, as the calculation-chain test counts.
const QStringList kPackageParts{
    QStringLiteral("[Content_Types].xml"),     QStringLiteral("_rels/.rels"),
    QStringLiteral("docProps/app.xml"),        QStringLiteral("docProps/core.xml"),
    QStringLiteral("xl/workbook.xml"),         QStringLiteral("xl/_rels/workbook.xml.rels"),
    QStringLiteral("xl/styles.xml"),           QStringLiteral("xl/theme/theme1.xml"),
    QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/worksheets/sheet2.xml"),
    QStringLiteral("xl/calcChain.xml"),
};

} // namespace

// The same titles written by two independent tools, one per format.
TEST(Workbook, ReadsTheActiveSheetOfBothFormats)
{
    const QStringList row2 = texts({"Zebra", "DVD", "4", "Drama/Krimi", "USA 1999", "16", "120", "1999", "Regie Eins",
                                    "Anna", "Bert", "Carl", "Dora", "Emil", "Notiz", "cover/zebra.jpg",
                                    "trailer/zebra.avi", "not read"});
    // Blanks around " 3 ", the decimal texts and the line break in "zwei\nZeilen" come back
    // exactly as stored.
    const QStringList row3 = texts({"Äpfel & <Birnen>", "BluRay", " 3 ", "Komödie", "2001", "12", "2.5", "3.5",
                                    "Régie Zwei", "Zoë", "", "", "", "", "zwei\nZeilen", "/abs/cover.jpg", "",
                                    "not read"});
    const QStringList row5 = texts({"Zebra", "VHS", "0", "Western", "D 1970", "0", "95", "0", "Regie Drei", "", "", "",
                                    "", "", "", "", "", "not read"});
    for (const char* name : {"titles.xlsx", "titles.xls"}) {
        SCOPED_TRACE(name);
        const auto book = Workbook::open(fixture(QString::fromLatin1(name)));
        // Only the .xlsx book is writable.
        EXPECT_EQ(book->isWritable(), QByteArray(name).endsWith(".xlsx"));
        EXPECT_EQ(rowTexts(*book, 1, 2), texts({"Filmtitel:", "Format:"}));
        EXPECT_EQ(rowTexts(*book, 2, 18), row2);
        EXPECT_EQ(rowTexts(*book, 3, 18), row3);
        // The empty row 4 reads as eighteen empty texts, not as an error.
        EXPECT_EQ(rowTexts(*book, 4, 18), QStringList(18, QString()));
        EXPECT_EQ(rowTexts(*book, 5, 18), row5);

        // The 4 of row 2 is a number cell, while " 3 " below it is a text cell.
        EXPECT_EQ(book->cell(2, 3).kind, WorkbookCell::Kind::Number);
        EXPECT_EQ(book->cell(2, 3).number, 4.0);
        EXPECT_EQ(book->cell(3, 3).kind, WorkbookCell::Kind::Text);
        EXPECT_TRUE(book->cell(6, 1).isEmpty());
        // The last position inside the bounds reads as empty; 0 or one step beyond either bound
        // throws.
        EXPECT_TRUE(book->cell(Workbook::kMaxRows, Workbook::kMaxColumns).isEmpty());
        for (const auto& at : {std::pair{0, 1}, {1, 0}, {Workbook::kMaxRows + 1, 1}, {1, Workbook::kMaxColumns + 1}})
            EXPECT_EQ(errorKindOf([&] { book->cell(at.first, at.second); }), ErrorKind::Index);
    }
}

// Every kind of cell reads as it should, and still does after a save that
// wrote cells beside them.
TEST(WorkbookSave, ReadsEveryKindOfCell)
{
    QTemporaryDir dir;
    const QString path = copyTo(fixture(QStringLiteral("strings.xlsx")), dir.path(), QStringLiteral("s.xlsx"));
    // The first pass reads the fixture, then writes D1, J2 and C3 and saves; the second pass reads
    // the saved file, so every expectation holds before and after a save beside these cells, with
    // C3 the only change.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        const auto book = Workbook::open(path);
        // Shared strings with runs (phonetic guides left out) and escaped characters.
        EXPECT_EQ(rowTexts(*book, 1, 3), texts({"geteilt", "fett und normal", "Zeile\r\nzwei _x0041_ & <"}));
        // Inline runs, a boolean, an error value, a formula's cached text and number, numbers, empty cells.
        EXPECT_EQ(rowTexts(*book, 2, 9), texts({"inline", "TRUE", "#N/A", "ab", "2", "1500", "", "", "a\rb"}));
        EXPECT_EQ(book->cell(2, 6).kind, WorkbookCell::Kind::Number);
        EXPECT_TRUE(book->cell(2, 8).isEmpty());
        // Rows and cells without references continue the numbering.
        EXPECT_EQ(rowTexts(*book, 3, 3), texts({"7", "implicit", saved ? "C3" : ""}));
        book->setText(1, 4, QStringLiteral("D1"));
        book->setText(2, 10, QStringLiteral("J2"));
        book->setText(3, 3, QStringLiteral("C3"));
        book->save();
    }

    // Both formats open the sheet marked active, here the second one.
    for (const char* name : {"second-active.xlsx", "second-active.xls"}) {
        SCOPED_TRACE(name);
        const auto second = Workbook::open(fixture(QString::fromLatin1(name)));
        EXPECT_EQ(second->cell(1, 1).asText(), QStringLiteral("zweite"));
        EXPECT_EQ(second->cell(2, 2).number, 42.0);
    }
}

TEST(Workbook, OpenRefusesWhatIsNoWorkbook)
{
    QTemporaryDir dir;
    EXPECT_EQ(errorKindOf([&] { Workbook::open(dir.path() + QStringLiteral("/missing.xlsx")); }),
              ErrorKind::FileNotFound);
    // A folder and an empty path count as not found too, and the folder's detail text names it.
    EXPECT_EQ(errorKindOf([&] { Workbook::open(dir.path()); }), ErrorKind::FileNotFound);
    EXPECT_EQ(errorKindOf([&] { Workbook::open(QString()); }), ErrorKind::FileNotFound);
    EXPECT_EQ(errorDetailOf([&] { Workbook::open(dir.path()); }), dir.path() + " is a folder, not a file");
    // A named pipe is refused at once, by the workbook of either kind too.
    for (const char* name : {"pipe.xls", "pipe.xlsx"}) {
        SCOPED_TRACE(name);
        const NamedPipe pipe(dir.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(errorDetailOf([&] { Workbook::open(pipe.path()); }), pipe.refusal());
        // Both kinds of workbook refuse the pipe when built directly, with the same text as open.
        EXPECT_EQ(errorDetailOf([&] { XlsxWorkbook{pipe.path()}; }), pipe.refusal());
        EXPECT_EQ(errorDetailOf([&] { XlsWorkbook(pipe.path(), {}); }), pipe.refusal());
    }
    // damaged-*.xls made a library reader of the format crash or over-read.
    for (const char* name : {"not-a-zip.xlsx", "empty.xlsx", "truncated.xlsx", "no-workbook.xlsx", "damaged.xls",
                             "damaged-1.xls", "damaged-2.xls", "damaged-3.xls", "damaged-4.xls", "damaged-5.xls",
                             "damaged-6.xls", "damaged-7.xls"}) {
        SCOPED_TRACE(name);
        // Archives that are no zip, empty, truncated or without a workbook, and damaged binary
        // files, each give an InputOutput error.
        EXPECT_EQ(errorKindOf([&] { Workbook::open(fixture(QString::fromLatin1(name))); }), ErrorKind::InputOutput);
    }
}

// A part is read whole up to its limit, and refused one byte beyond it.
TEST(Workbook, PartsAreReadUpToTheirLimit)
{
    const QString path = fixture(QStringLiteral("formatted.xlsx"));
    ZipArchive zip(path, ZipArchive::Mode::Read);
    const QString part = QStringLiteral("[Content_Types].xml");
    // 64 MiB is far above this part's size, so the whole part comes back.
    const QByteArray whole = zip.read(part, 64 * 1024 * 1024);
    ASSERT_TRUE(whole.startsWith("<Types")) << whole.left(40).toStdString();
    EXPECT_EQ(zip.read(part, whole.size()), whole);
    // A limit one byte below the part's size is refused.
    EXPECT_EQ(errorKindOf([&] { zip.read(part, whole.size() - 1); }), ErrorKind::InputOutput);

    // A part whose checksum does not match its bytes is refused.
    QByteArray bytes = readFile(path);
    const QByteArray name = "xl/worksheets/sheet1.xml";
    // The first match is the name in the part's local header, the next one its copy in the central
    // directory near the archive's end.
    const qsizetype local = bytes.indexOf(name);
    const qsizetype central = bytes.indexOf(name, local + 1);
    // In the ZIP layout the local header starts 30 bytes before its name with the CRC at offset
    // 14, and the central entry 46 bytes before its name with the CRC at 16; both get the same bit
    // flipped so the two records agree and only the part's bytes mismatch.
    ASSERT_TRUE(local >= 30 && central > local);
    bytes[local - 30 + 14] = static_cast<char>(bytes[local - 30 + 14] ^ 1); // CRC in the local header
    bytes[central - 46 + 16] = static_cast<char>(bytes[central - 46 + 16] ^ 1); // and in the directory
    QTemporaryDir dir;
    const QString damaged = dir.path() + QStringLiteral("/crc.xlsx");
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    ZipArchive bad(damaged, ZipArchive::Mode::Read);
    // Reading the changed part now fails its checksum.
    EXPECT_EQ(errorKindOf([&] { bad.read(QString::fromLatin1(name), 64 * 1024 * 1024); }), ErrorKind::InputOutput);
    // The cause is the part's own, not the archive's.
    EXPECT_EQ(errorDetailOf([&] { bad.read(QString::fromLatin1(name), 64 * 1024 * 1024); }),
              damaged + ": part xl/worksheets/sheet1.xml: CRC error");
    EXPECT_FALSE(bad.read(part, whole.size()).isEmpty()); // the others read as before
}

TEST(WorkbookSave, WrittenTextsReadBackExactly)
{
    QTemporaryDir dir;
    const QString path = copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), dir.path(), QStringLiteral("w.xlsx"));
    // Texts a save could alter: outer blanks, CR, LF and their mixes, control characters, a
    // literal _x0041_, a leading '=', leading zeros, XML specials, a character outside the BMP and
    // 5000 characters. Each must come back as a Text cell, so "=1+1" is no formula and "007" no
    // number.
    const QStringList values{QStringLiteral("  blanks around  "),
                             QStringLiteral("two\r\nlines\nand\rreturns"),
                             QStringLiteral("control \x01 and \x1f"),
                             QStringLiteral("literal _x0041_ stays"),
                             QStringLiteral("=1+1"),
                             QStringLiteral("007"),
                             QStringLiteral("<&>\"'"),
                             QString::fromUtf8("Umlaute äöü, emoji 🎬"),
                             QString(5000, u'x')};
    {
        const auto book = Workbook::open(path);
        // Each value goes on the diagonal, cell (i+1, i+1), so no two share a row or column.
        for (int i = 0; i < values.size(); ++i)
            book->setText(i + 1, i + 1, values[i]);
        book->save();
        // The object reads the saved state.
        EXPECT_EQ(book->cell(2, 2).asText(), values[1]);
    }
    // A fresh open shows that the file, not only the object, holds the texts.
    const auto again = Workbook::open(path);
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(again->cell(i + 1, i + 1).kind, WorkbookCell::Kind::Text);
        EXPECT_EQ(again->cell(i + 1, i + 1).asText(), values[i]) << i;
    }
}

TEST(WorkbookSave, SaveKeepsEveryOtherPartAndCell)
{
    QTemporaryDir dir;
    const QString path = copyTo(fixture(QStringLiteral("formatted.xlsx")), dir.path(), QStringLiteral("f.xlsx"));
    // Owner read-write plus group read; after the save group read stays and other read is not
    // added, so the saved file keeps the original's permissions.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const auto before = packageParts(path, kPackageParts);
    {
        const auto book = Workbook::open(path);
        book->setText(2, 2, QStringLiteral("neu"));   // an existing, formatted cell
        book->setText(2, 1, QStringLiteral("davor")); // a new cell before it
        book->setText(5, 3, QStringLiteral("neue Zeile"));
        book->setText(25, 1, QStringLiteral("ganz unten"));
        // An empty text empties the cell, which then reads as empty.
        book->setText(1, 1, QString()); // empties the header cell
        book->save();
    }
    const auto after = packageParts(path, kPackageParts);
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [name, bytes] : before) {
        // Only the sheet part may change; every other listed part must keep its bytes.
        if (name != QLatin1String("xl/worksheets/sheet1.xml")) {
            EXPECT_EQ(after.at(name), bytes) << name.toStdString();
        }
    }
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::ReadGroup);

    const auto book = Workbook::open(path);
    EXPECT_TRUE(book->cell(1, 1).isEmpty());
    EXPECT_EQ(rowTexts(*book, 2, 3), texts({"davor", "neu", ""}));
    // R2 ("keep me") is a cell the save did not touch, in a row it did.
    EXPECT_EQ(book->cell(2, 18).asText(), QStringLiteral("keep me"));
    EXPECT_EQ(book->cell(5, 3).asText(), QStringLiteral("neue Zeile"));
    EXPECT_EQ(book->cell(20, 1).asText(), QStringLiteral("below"));
    EXPECT_EQ(book->cell(20, 3).number, 12.5);
    EXPECT_EQ(book->cell(25, 1).asText(), QStringLiteral("ganz unten"));
    // The dimension grows to A1:R25, column R from the kept cell and row 25 from the new one.
    EXPECT_TRUE(after.at(QStringLiteral("xl/worksheets/sheet1.xml")).contains(R"(<dimension ref="A1:R25"/>)"));
}

TEST(WorkbookSave, SheetWithPrefixedElementsAndImplicitNumbers)
{
    QTemporaryDir dir;
    const QString path = copyTo(fixture(QStringLiteral("prefixed.xlsx")), dir.path(), QStringLiteral("p.xlsx"));
    {
        const auto book = Workbook::open(path);
        // Row 1 lacks its second cell and row 2 its first, so setText must add a cell after and
        // one before an existing one, and row 4 adds a row.
        EXPECT_EQ(rowTexts(*book, 1, 2), texts({"eins", ""}));
        EXPECT_EQ(rowTexts(*book, 2, 2), texts({"", "zwei"}));
        book->setText(1, 2, QStringLiteral("neben eins"));
        book->setText(2, 1, QStringLiteral("vor zwei"));
        book->setText(4, 1, QStringLiteral("vier"));
        book->save();
    }
    const auto book = Workbook::open(path);
    EXPECT_EQ(rowTexts(*book, 1, 2), texts({"eins", "neben eins"}));
    EXPECT_EQ(rowTexts(*book, 2, 2), texts({"vor zwei", "zwei"}));
    EXPECT_EQ(rowTexts(*book, 4, 1), texts({"vier"}));
}

// A cell whose formula is written over leaves the calculation chain, which
// keeps every other cell (with the sheet number that an earlier cell gave
// it); every other part stays as it was. A chain left without cells goes
// out of the package with what names it.
TEST(WorkbookSave, ReplacedFormulasTakeTheCalculationChainAlong)
{
    QTemporaryDir dir;
    const QString path = copyTo(fixture(QStringLiteral("calc-chain.xlsx")), dir.path(), QStringLiteral("c.xlsx"));
    const auto before = packageParts(path, kPackageParts);
    {
        const auto book = Workbook::open(path);
        book->setText(1, 1, QStringLiteral("Text statt Formel"));
        book->save();
    }
    const auto parts = packageParts(path, kPackageParts);
    const QByteArray chain = parts.at(QStringLiteral("xl/calcChain.xml"));
    // The chain keeps its remaining entries as written, and A1's entry is gone.
    EXPECT_TRUE(chain.contains(R"(<c r="C2" i="1"/><c r="A30"/></calcChain>)")) << chain.toStdString();
    EXPECT_FALSE(chain.contains(R"("A1")"));
    for (const auto& [name, bytes] : before) {
        if (name != QLatin1String("xl/worksheets/sheet1.xml") && name != QLatin1String("xl/calcChain.xml")) {
            EXPECT_EQ(parts.at(name), bytes) << name.toStdString();
        }
    }
    const auto book = Workbook::open(path);
    EXPECT_EQ(book->cell(1, 1).asText(), QStringLiteral("Text statt Formel"));
    EXPECT_EQ(book->cell(30, 1).number, 6.0); // the formula below stays

    // Below the written rows formulas stay, and so does the chain.
    const QString kept = copyTo(fixture(QStringLiteral("calc-chain.xlsx")), dir.path(), QStringLiteral("e.xlsx"));
    {
        const auto b = Workbook::open(kept);
        b->setText(2, 1, QStringLiteral("neu"));
        b->clearStaleRowsFrom(3, 17);
        b->save();
    }
    EXPECT_EQ(packageParts(kept, kPackageParts).at(QStringLiteral("xl/calcChain.xml")),
              before.at(QStringLiteral("xl/calcChain.xml")));
    const auto c = Workbook::open(kept);
    EXPECT_EQ(c->cell(2, 3).number, 15.0);
    EXPECT_EQ(c->cell(30, 1).number, 6.0);

    // Every formula of the chain written over.
    const QString emptied = copyTo(fixture(QStringLiteral("calc-chain.xlsx")), dir.path(), QStringLiteral("x.xlsx"));
    {
        const auto b = Workbook::open(emptied);
        // All three cells of the chain are written over.
        for (const auto& [row, column] : {std::pair{1, 1}, {2, 3}, {30, 1}})
            b->setText(row, column, QStringLiteral("neu"));
        b->save();
    }
    const auto gone = packageParts(emptied, kPackageParts);
    // With no cell left the chain part is dropped, and the relationships and content types no
    // longer name it, while other content-type entries such as styles stay.
    EXPECT_EQ(gone.count(QStringLiteral("xl/calcChain.xml")), 0u);
    EXPECT_FALSE(gone.at(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    EXPECT_FALSE(gone.at(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    EXPECT_TRUE(gone.at(QStringLiteral("[Content_Types].xml")).contains("/xl/styles.xml"));
    EXPECT_EQ(Workbook::open(emptied)->cell(30, 1).asText(), QStringLiteral("neu"));
}

TEST(WorkbookSave, FailedSaveLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    // A sheet that turns out damaged while it is rewritten.
    const QString damaged = copyTo(fixture(QStringLiteral("malformed.xlsx")), dir.path(), QStringLiteral("m.xlsx"));
    const QByteArray original = readFile(damaged);
    {
        const auto book = Workbook::open(damaged);
        book->setText(1, 1, QStringLiteral("x"));
        // setText is accepted; the damage shows only when save rewrites the sheet, and the bytes
        // stay as they were.
        EXPECT_EQ(errorKindOf([&] { book->save(); }), ErrorKind::InputOutput);
    }
    EXPECT_EQ(readFile(damaged), original);

    // The disk fills up while the workbook is saved.
    const QString full = copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), dir.path(), QStringLiteral("f.xlsx"));
    const QByteArray fullBefore = readFile(full);
    {
        const auto book = Workbook::open(full);
        book->setText(1, 1, QStringLiteral("x"));
        // Lets files grow only to half the original's size, so writing the new package fails part
        // way.
        FileSizeLimit limit(static_cast<rlim_t>(fullBefore.size() / 2));
        try {
            book->save();
            // A save that returns without throwing fails the test.
            ADD_FAILURE() << "a save past the limit was reported as done";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            EXPECT_TRUE(e.message().contains(QStringLiteral("disk full or file too large"))) << e.what();
            // The message names both the cause and the file.
            EXPECT_TRUE(e.message().contains(full)) << e.what();
        }
    }
    EXPECT_EQ(readFile(full), fullBefore);
    // Removed so that the folder count below sees only m.xlsx.
    QFile::remove(full);

    // The file vanished between opening and saving.
    const QString gone = copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), dir.path(), QStringLiteral("g.xlsx"));
    {
        const auto book = Workbook::open(gone);
        book->setText(1, 1, QStringLiteral("x"));
        // The file goes after open, so save finds nothing to replace.
        QFile::remove(gone);
        EXPECT_EQ(errorKindOf([&] { book->save(); }), ErrorKind::FileNotFound);
    }
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left behind

    // The binary format is only read.
    const QString xls = copyTo(fixture(QStringLiteral("titles.xls")), dir.path(), QStringLiteral("t.xls"));
    const QByteArray xlsBytes = readFile(xls);
    {
        const auto book = Workbook::open(xls);
        // The .xls book refuses setText already, and save as well.
        EXPECT_EQ(errorKindOf([&] { book->setText(1, 1, QStringLiteral("x")); }), ErrorKind::InputOutput);
        EXPECT_EQ(errorKindOf([&] { book->save(); }), ErrorKind::InputOutput);
    }
    EXPECT_EQ(readFile(xls), xlsBytes);
}

namespace {

// The shipped workbook with its sheet part replaced by sheet.
QString workbookWithSheet(const QString& folder, const QString& name, const QByteArray& sheet)
{
    const QString path = copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), folder, name);
    ZipArchive zip(path, ZipArchive::Mode::Update);
    zip.replace(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    zip.commit();
    return path;
}

// Wraps body in an XML declaration and a worksheet element in the spreadsheetml main namespace.
QByteArray plainSheet(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
           body + "</worksheet>";
}

// Odd but valid sheets, each with the cells it holds after mergeChanges().
struct SheetShape {
    const char* name;
    QByteArray sheet;
    std::vector<std::pair<const char*, const char*>> cells; // expected after the save
};

std::vector<SheetShape> sheetShapes()
{
    // The same one-cell sheet with its declaration switched to UTF-16; the text then becomes
    // UTF-16 code units in the machine's byte order behind a byte-order mark, copied as size()*2
    // bytes, so readers must honour the mark.
    const QByteArray utf16Body = plainSheet(R"(<sheetData><row r="1"><c r="C1" t="inlineStr"><is><t>)"
                                            "\xC3\x84pfel</t></is></c></row></sheetData>")
                                     .replace(R"(encoding="UTF-8")", R"(encoding="UTF-16")");
    const QString utf16Text = QChar(QChar::ByteOrderMark) + QString::fromUtf8(utf16Body);
    const QByteArray utf16(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    // In each case A1, B1, A2 and B2 are written and texts of columns 1 and 2 are emptied from row
    // 3 down. Where row 3 is missing or its first cell holds no text, nothing is emptied, as in
    // the first three shapes; "prefixes and references" empties A3 and B3 but keeps the number in
    // C3, and a formula in B3 keeps its value.
    return {
        {"attributes in any order",
         plainSheet(R"(<sheetData><row spans="1:3" r="1"><c t="inlineStr" s="0" r="A1"><is><t>old</t></is></c>)"
                    R"(<c s="0" t="inlineStr" r="C1"><is><t>keep C1</t></is></c></row>)"
                    R"(<row ht="20" customHeight="1" r="4"><c t="n" r="B4"><v>4</v></c><c r="C4"><v>5</v></c></row>)"
                    R"(<row r="7" spans="1:2"><c r="C7"><v>7</v></c></row></sheetData>)"),
         {{"A1", "A1n"}, {"B1", "B1n"}, {"C1", "keep C1"}, {"A2", "A2n"}, {"B4", "4"}, {"C4", "5"}, {"C7", "7"}}},
        {"self-closing rows",
         plainSheet(R"(<sheetData><row r="1"/><row r="2" ht="30" customHeight="1"/><row r="3"/>)"
                    R"(<row r="5"><c r="A5"><v>1</v></c></row></sheetData>)"),
         {{"A1", "A1n"}, {"B2", "B2n"}, {"A5", "1"}}},
        {"implicit numbers, single quotes, blanks",
         plainSheet("<sheetData>\n  <row>\n    <c t='inlineStr'><is><t>old</t></is></c>\n    <c/>\n"
                    "    <c t = \"inlineStr\" ><is><t xml:space=\"preserve\"> keep C1 </t></is></c>\n  </row>\n"
                    "  <row><c><v>9</v></c></row>\n  <row><c><v>7</v></c><c/><c><v>8</v></c></row>\n"
                    "</sheetData>\n"),
         {{"A1", "A1n"}, {"C1", " keep C1 "}, {"A2", "A2n"}, {"A3", "7"}, {"C3", "8"}}},
        {"prefixes and references",
         R"(<?xml version="1.0"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<x:sheetData><x:row r="1"><x:c r="C1" t="inlineStr"><x:is><x:t>&lt;keep&gt; &amp; &#65;&#x42;</x:t>)"
         R"(</x:is></x:c></x:row><x:row r="3"><x:c r="A3" t="inlineStr"><x:is><x:t>stale</x:t></x:is></x:c>)"
         R"(<x:c r="B3" t="inlineStr"><x:is><x:t>stale</x:t></x:is></x:c><x:c r="C3"><x:v>33</x:v></x:c>)"
         R"(</x:row></x:sheetData></x:worksheet>)",
         {{"A1", "A1n"}, {"B2", "B2n"}, {"C1", "<keep> & AB"}, {"A3", ""}, {"B3", ""}, {"C3", "33"}}},
        {"formulas in the written and the stale cells",
         plainSheet(R"(<sheetData><row r="1"><c r="A1"><f>1+1</f><v>2</v></c><c r="C1"><v>4</v></c></row>)"
                    R"(<row r="3"><c r="A3" t="inlineStr"><is><t>stale</t></is></c>)"
                    R"(<c r="B3" s="0"><f>C1+1</f><v>5</v></c><c r="C3"><v>5</v></c></row></sheetData>)"),
         {{"A1", "A1n"}, {"C1", "4"}, {"A3", ""}, {"B3", "5"}, {"C3", "5"}}},
        {"empty sheet data", plainSheet("<sheetData/>"), {{"A1", "A1n"}, {"B2", "B2n"}, {"C1", ""}}},
        {"comments, CDATA and a referenced number",
         plainSheet(R"(<sheetData><!-- a note --><row r="1"><c r="C1" t="inlineStr"><is><t><![CDATA[<kept>]]></t>)"
                    R"(</is></c></row><row r="&#51;"><c r="A3"><v>3</v></c><c r="C3"><v>33</v></c></row></sheetData>)"),
         {{"A1", "A1n"}, {"C1", "<kept>"}, {"A3", "3"}, {"C3", "33"}}},
        {"a processing instruction",
         plainSheet(R"(<sheetData><?note keep?><row r="1"><c r="C1"><v>1</v></c></row></sheetData>)"),
         {{"A1", "A1n"}, {"C1", "1"}}},
        {"a referenced style",
         plainSheet(R"(<sheetData><row r="1"><c r="A1" s="&#48;"><v>1</v></c><c r="C1"><v>1</v></c></row>)"
                    R"(</sheetData>)"),
         {{"A1", "A1n"}, {"C1", "1"}}},
        {"a name beyond ASCII",
         plainSheet(R"(<sheetData><row r="1"><c r="C1"><v>1</v></c></row></sheetData>)"
                    "<extLst><ext uri=\"x\"><z\xC3\xA4hler/></ext></extLst>"),
         {{"A1", "A1n"}, {"C1", "1"}}},
        {"UTF-16", utf16, {{"A1", "A1n"}, {"C1", "\xC3\x84pfel"}}},
    };
}

// What each shape gets: four cells written, stale texts of the first two columns emptied from row 3 down.
void mergeChanges(Workbook& book)
{
    // Writes "A1n", "B1n", "A2n" and "B2n": the letter comes from the column, the number from the
    // row.
    for (int row : {1, 2}) {
        for (int column : {1, 2})
            book.setText(row, column, QStringLiteral("%1%2n").arg(QChar(u'A' + column - 1)).arg(row));
    }
    book.clearStaleRowsFrom(3, 2);
}

} // namespace

// Whatever shape the rows and cells take, the written cells replace theirs,
// the emptied rows lose their values, every other cell keeps its own, and
// another program reads the result the same way.
TEST(WorkbookSave, MergesIntoSheetsOfEveryShape)
{
    const std::vector<SheetShape> cases = sheetShapes();
    QTemporaryDir dir;
    QStringList paths;
    for (const SheetShape& c : cases) {
        SCOPED_TRACE(c.name);
        // One file per shape, named by its index, so the Python run below reads them all at once.
        const QString path = workbookWithSheet(dir.path(), QStringLiteral("w%1.xlsx").arg(paths.size()), c.sheet);
        paths << path;
        {
            const auto book = Workbook::open(path);
            mergeChanges(*book);
            ASSERT_NO_THROW(book->save());
        }
        const auto book = Workbook::open(path);
        for (const auto& [ref, text] : c.cells) {
            const QString r = QString::fromLatin1(ref);
            // Turns a one-letter reference into row and column: "C7" gives row 7, column 3.
            EXPECT_EQ(book->cell(r.mid(1).toInt(), r[0].unicode() - u'A' + 1).asText(), QString::fromUtf8(text)) << ref;
        }
    }

    // The independent reader sees the cells as ours does.
    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
out = []
for path in sys.argv[1:]:
    ws = openpyxl.load_workbook(path, data_only=True).active
    out.append([["" if ws.cell(row=r, column=c).value is None else str(ws.cell(row=r, column=c).value)
                 for c in range(1, 4)] for r in range(1, 8)])
print(json.dumps(out))
)PY");
    // The script prints, for each file, rows 1 to 7 of columns 1 to 3 as texts from cached values;
    // each row must equal what rowTexts reads here.
    const QJsonArray judged = QJsonDocument::fromJson(runPython(script, paths).toUtf8()).array();
    ASSERT_EQ(judged.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[static_cast<size_t>(i)].name);
        const auto book = Workbook::open(paths[i]);
        for (int row = 1; row <= 7; ++row) {
            EXPECT_EQ(judged[i].toArray()[row - 1].toVariant().toStringList(), rowTexts(*book, row, 3)) << row;
        }
    }
}

// A sheet that is not well-formed is never written back, however little of
// it the save would touch.
TEST(WorkbookSave, RefusesToSaveIntoAMalformedSheet)
{
    // A row at 5 that the save leaves alone; damage put into it must still stop the save.
    const QByteArray keptRow = R"(<row r="5"><c r="C5" t="inlineStr"><is><t>%1</t></is></c></row>)";
    // The cell that the save replaces.
    const QByteArray replacedRow = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>%1</t></is></c></row>)";
    // Open and setText pass for each of these sheets; only save finds the damage, also where it
    // lies outside the replaced cell, and the file keeps its bytes.
    const std::pair<const char*, QByteArray> cases[] = {
        {"no end", R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"},
        {"bare ampersand", plainSheet("<sheetData>" + QByteArray(keptRow).replace("%1", "a & b") + "</sheetData>")},
        {"reference to nothing", plainSheet("<sheetData>" + QByteArray(keptRow).replace("%1", "&#0;") + "</sheetData>")},
        {"broken UTF-8", plainSheet("<sheetData>" + QByteArray(keptRow).replace("%1", "\xC3(") + "</sheetData>")},
        {"control character", plainSheet("<sheetData>" + QByteArray(keptRow).replace("%1", "a\x01") + "</sheetData>")},
        {"crossed tags", plainSheet(R"(<sheetData><row r="5"><c r="C5"><v>1</c></v></row></sheetData>)")},
        {"unquoted value", plainSheet(R"(<sheetData><row r=5><c r="C5"><v>1</v></c></row></sheetData>)")},
        {"text before the root", "junk" + plainSheet("<sheetData/>")},
        {"second root", plainSheet("<sheetData/>") + "<worksheet/>"},
        {"repeated attribute", plainSheet(R"(<sheetData><row r="5"><c r="C5" r="C5"><v>1</v></c></row></sheetData>)")},
        {"attribute name of a digit",
         plainSheet(R"(<sheetData><row r="5"><c r="C5" 1="x"><v>1</v></c></row></sheetData>)")},
        {"end of CDATA in text", plainSheet("<sheetData>" + QByteArray(keptRow).replace("%1", "a]]>b") + "</sheetData>")},
        // Damage in the cell that the save replaces is damage too.
        {"replaced: bare ampersand",
         plainSheet("<sheetData>" + QByteArray(replacedRow).replace("%1", "a & b") + "</sheetData>")},
        {"replaced: reference to nothing",
         plainSheet("<sheetData>" + QByteArray(replacedRow).replace("%1", "&#0;") + "</sheetData>")},
        {"replaced: end of CDATA",
         plainSheet("<sheetData>" + QByteArray(replacedRow).replace("%1", "a]]>b") + "</sheetData>")},
        {"replaced: unquoted value", plainSheet(R"(<sheetData><row r="1"><c r="A1"><v x=1>1</v></c></row></sheetData>)")},
        {"replaced: repeated attribute",
         plainSheet(R"(<sheetData><row r="1"><c r="A1"><v x="1" x="2">1</v></c></row></sheetData>)")},
        {"replaced: name of a digit", plainSheet(R"(<sheetData><row r="1"><c r="A1"><1>1</1></c></row></sheetData>)")},
    };
    QTemporaryDir dir;
    for (const auto& [name, sheet] : cases) {
        SCOPED_TRACE(name);
        const QString path = workbookWithSheet(dir.path(), QStringLiteral("m.xlsx"), sheet);
        const QByteArray before = readFile(path);
        const auto book = Workbook::open(path);
        book->setText(1, 1, QStringLiteral("x"));
        EXPECT_EQ(errorKindOf([&] { book->save(); }), ErrorKind::InputOutput);
        EXPECT_EQ(readFile(path), before);
    }
}

// Below the written rows only the block of rows whose first column holds a
// text is stale: its text cells in the given columns are emptied, and the
// first row whose first column holds no text ends it.
TEST(WorkbookSave, EmptiesOnlyTheStaleTextBlockBelow)
{
    // Builds an inline-string text cell at ref.
    const auto text = [](const char* ref, const char* t) {
        return QByteArray(R"(<c r=")") + ref + R"(" t="inlineStr"><is><t>)" + t + "</t></is></c>";
    };
    // Row 2 is written each time and columns 1 to 3 are cleared from row 3. A number, a formula's
    // text (t="str"), a missing first cell or a missing row ends the block; D3 lies beyond the
    // three columns and keeps its text.
    const struct {
        const char* name;
        QByteArray rows;
        std::vector<std::pair<const char*, const char*>> cells; // after the save
    } cases[] = {
        {"texts emptied, numbers, formulas and columns beyond kept",
         "<row r=\"3\">" + text("A3", "alt") + R"(<c r="B3"><f>1+1</f><v>2</v></c><c r="C3"><v>7</v></c>)" +
             text("D3", "daneben") + "</row><row r=\"4\">" + text("A4", "alt") + text("C4", "alt") + "</row>",
         {{"A3", ""}, {"B3", "2"}, {"C3", "7"}, {"D3", "daneben"}, {"A4", ""}, {"C4", ""}}},
        {"a number in the first column ends the block",
         "<row r=\"3\">" + text("A3", "alt") + "</row><row r=\"4\"><c r=\"A4\"><v>12</v></c>" + text("B4", "bleibt") +
             "</row><row r=\"5\">" + text("A5", "bleibt") + "</row>",
         {{"A3", ""}, {"A4", "12"}, {"B4", "bleibt"}, {"A5", "bleibt"}}},
        {"a formula's text in the first column ends the block",
         R"(<row r="3"><c r="A3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>)" + text("B3", "bleibt") + "</row>",
         {{"A3", "ab"}, {"B3", "bleibt"}}},
        {"a row without a first cell ends the block",
         "<row r=\"3\">" + text("B3", "bleibt") + "</row><row r=\"4\">" + text("A4", "bleibt") + "</row>",
         {{"B3", "bleibt"}, {"A4", "bleibt"}}},
        {"a missing row ends the block",
         "<row r=\"3\">" + text("A3", "alt") + "</row><row r=\"5\">" + text("A5", "bleibt") + "</row>",
         {{"A3", ""}, {"A5", "bleibt"}}},
        {"no block right below", "<row r=\"4\">" + text("A4", "bleibt") + "</row>", {{"A4", "bleibt"}}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            workbookWithSheet(dir.path(), QStringLiteral("s.xlsx"),
                              plainSheet("<sheetData><row r=\"2\">" + text("A2", "alt") + "</row>" + c.rows +
                                         "</sheetData>"));
        {
            const auto book = Workbook::open(path);
            book->setText(2, 1, QStringLiteral("neu"));
            book->clearStaleRowsFrom(3, 3);
            book->save();
        }
        const auto book = Workbook::open(path);
        EXPECT_EQ(book->cell(2, 1).asText(), QStringLiteral("neu"));
        for (const auto& [ref, expected] : c.cells) {
            const QString r = QString::fromLatin1(ref);
            EXPECT_EQ(book->cell(r.mid(1).toInt(), r[0].unicode() - u'A' + 1).asText(), QString::fromUtf8(expected))
                << ref;
        }
    }
}

namespace {

// A sheet whose row 1 carries count attributes beside its number.
QByteArray sheetWithAttributes(int count)
{
    // count-1 extra attributes plus r make count attributes on the row element: 256 means 255
    // extras and r.
    QByteArray attributes;
    for (int i = 0; i < count - 1; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    return plainSheet(R"(<sheetData><row r="1")" + attributes +
                      R"(><c r="A1" t="inlineStr"><is><t>eins</t></is></c></row></sheetData>)");
}

QByteArray inUtf16(const QByteArray& utf8)
{
    // As in sheetShapes, the declaration names UTF-16 and the text becomes UTF-16 behind a
    // byte-order mark.
    const QString text = QChar(QChar::ByteOrderMark) + QString::fromUtf8(QByteArray(utf8).replace("UTF-8", "UTF-16"));
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

// An element crowded with attributes would take the XML reader minutes: the
// part is refused as damaged before it is parsed, by reading and by saving,
// and the file stays as it was.
TEST(Workbook, RefusesAnElementCrowdedWithAttributes)
{
    QTemporaryDir dir;
    const QString crowded = QStringLiteral("damaged workbook: xl/worksheets/sheet1.xml: an element with %1 "
                                           "attributes, more than 256");
    // 256 attributes still read; 257 and more are refused with the count in the message, in UTF-16
    // as well.
    const struct {
        const char* name;
        QByteArray sheet;
        QString cause; // empty: read as usual
    } cases[] = {
        {"as many as a spreadsheet writes", sheetWithAttributes(256), QString()},
        {"one more", sheetWithAttributes(257), crowded.arg(257)},
        {"hundreds of thousands", sheetWithAttributes(300000), crowded.arg(300000)},
        {"in UTF-16", inUtf16(sheetWithAttributes(257)), crowded.arg(257)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workbookWithSheet(dir.path(), QStringLiteral("a.xlsx"), c.sheet);
        const QByteArray before = readFile(path);
        // open succeeds; the sheet is refused when its cells are first read.
        const auto book = Workbook::open(path);
        if (c.cause.isEmpty()) {
            EXPECT_EQ(book->cell(1, 1).asText(), QStringLiteral("eins"));
            continue;
        }
        EXPECT_EQ(errorDetailOf([&] { book->cell(1, 1); }), c.cause);
        // setText is accepted, but save meets the same refusal and leaves the file's bytes alone.
        book->setText(2, 1, QStringLiteral("neu"));
        EXPECT_EQ(errorDetailOf([&] { book->save(); }), c.cause);
        EXPECT_EQ(readFile(path), before);
    }

    // The package's own parts are looked at the same way.
    const QString path = copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), dir.path(), QStringLiteral("w.xlsx"));
    {
        ZipArchive zip(path, ZipArchive::Mode::Update);
        QByteArray workbook = zip.read(QStringLiteral("xl/workbook.xml"), 1 << 20);
        QByteArray attributes;
        for (int i = 0; i < 300; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"1\"";
        // 300 attributes on <sheets> in workbook.xml, which open itself reads, so open refuses the
        // file.
        workbook.replace("<sheets>", "<sheets" + attributes + ">");
        zip.replace(QStringLiteral("xl/workbook.xml"), workbook);
        zip.commit();
    }
    EXPECT_EQ(errorDetailOf([&] { Workbook::open(path); }),
              "damaged workbook: xl/workbook.xml: an element with 300 attributes, more than 256");
}

namespace {

// The shared formula groups of a sheet part: each group's cell that holds
// the text and the range, and the other cells of the group.
struct SharedGroup {
    QString master, ref;
    QStringList members;
};

// Collects the shared formula groups by si: an f element with text is the group's first cell and
// carries ref, an empty one is another member. cell keeps the r of the last c element, since f
// carries none.
std::map<QString, SharedGroup> sharedGroups(const QByteArray& sheet)
{
    std::map<QString, SharedGroup> groups;
    QXmlStreamReader r(sheet);
    QString cell;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"c")
            cell = r.attributes().value(QLatin1StringView("r")).toString();
        if (r.name() != u"f" || r.attributes().value(QLatin1StringView("t")) != u"shared")
            continue;
        SharedGroup& g = groups[r.attributes().value(QLatin1StringView("si")).toString()];
        const QString ref = r.attributes().value(QLatin1StringView("ref")).toString();
        // readElementText moves past the f element; a self-closing f gives an empty text.
        if (r.readElementText().isEmpty()) {
            g.members << cell;
        } else {
            // A group must have only one cell with text.
            EXPECT_TRUE(g.master.isEmpty()) << "a second master " << cell.toStdString();
            g.master = cell;
            g.ref = ref;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return groups;
}

// Row and column of "C12".
std::pair<int, int> cellOf(QStringView name)
{
    // reference gives row and column, or nothing for a name it cannot read, in which case the
    // failure is recorded and (0, 0) returned.
    const auto cell = XlsxCellAddress::reference(name);
    EXPECT_TRUE(cell) << name.toString().toStdString();
    return cell ? *cell : std::make_pair(0, 0);
}

// A group's first cell stands at the top-left corner of its range, and
// every other cell of it inside that range.
void expectCornered(const QString& si, const SharedGroup& g)
{
    SCOPED_TRACE("group " + si.toStdString());
    // "B2:D4" splits into its two corners; a ref without ':' makes both corners the same.
    const QStringList corners = g.ref.split(u':');
    EXPECT_EQ(corners.first(), g.master);
    const auto [firstRow, firstColumn] = cellOf(corners.first());
    const auto [lastRow, lastColumn] = cellOf(corners.last());
    for (const QString& m : g.members) {
        const auto [row, column] = cellOf(m);
        EXPECT_TRUE(row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn)
            << m.toStdString() << " outside " << g.ref.toStdString();
    }
}

} // namespace

// A shared formula whose first cell the save writes over passes to the
// group's first cell that stays, as the top-left cell of the range left to
// it; a cell of the group outside that range gets its own formula. Every
// cell keeps the formula it had, moved to it, whether a program counts the
// group from its first cell or from the corner of its range.
TEST(WorkbookSave, ASharedFormulaWrittenOverPassesToTheCornerOfWhatIsLeft)
{
    // A group over the cells of ref, its text in the first; the save writes A1:B2.
    const auto group = [](const char* si, const char* ref, const char* text, std::initializer_list<const char*> cells) {
        // Cells must be listed row by row: a new row element opens whenever the row number
        // changes, and the last one is closed on return. Only the first listed cell gets ref and
        // the text; every cell caches 0.
        QByteArray row, out;
        int rowNumber = 0;
        for (const char* c : cells) {
            const int r = cellOf(QString::fromLatin1(c)).first;
            if (r != rowNumber) {
                if (rowNumber)
                    out += row + "</row>";
                row = "<row r=\"" + QByteArray::number(r) + "\">";
                rowNumber = r;
            }
            row += QByteArray("<c r=\"") + c + "\"><f t=\"shared\" si=\"" + si + "\"";
            row += c == *cells.begin() ? QByteArray(" ref=\"") + ref + "\">" + text + "</f>" : QByteArray("/>");
            row += "<v>0</v></c>";
        }
        return out + row + "</row>";
    };
    // Relative references move with the cell while $A$1 stays: in the first case C2 keeps
    // "$A$1+C1*2". In "a column" A2 is written, so A3 becomes the first cell with "=A2" and A4
    // follows with "=A3". AAAA9 lies beyond the last column, so that range cannot be read, yet
    // each cell keeps its formula.
    const struct {
        const char* name;
        QByteArray rows;
        std::vector<std::pair<const char*, const char*>> formulas; // after the save
    } cases[] = {
        {"a block whose first row is partly written",
         group("0", "A2:D3", "$A$1+A1*2", {"A2", "B2", "C2", "D2", "A3", "B3", "C3", "D3"}),
         {{"C2", "=$A$1+C1*2"}, {"D2", "=$A$1+D1*2"}, {"A3", "=$A$1+A2*2"}, {"B3", "=$A$1+B2*2"},
          {"C3", "=$A$1+C2*2"}, {"D3", "=$A$1+D2*2"}}},
        {"a block whose first row is written whole",
         group("0", "A2:B3", "A1+1", {"A2", "B2", "A3", "B3"}), {{"A3", "=A2+1"}, {"B3", "=B2+1"}}},
        {"a block from inside the written cells to beyond them",
         group("7", "B2:D4", "SUM(Jan:Mar!B2)", {"B2", "C2", "D2", "B3", "C3", "D3", "B4", "C4", "D4"}),
         {{"C2", "=SUM(Jan:Mar!C2)"}, {"D2", "=SUM(Jan:Mar!D2)"}, {"B3", "=SUM(Jan:Mar!B3)"},
          {"C3", "=SUM(Jan:Mar!C3)"}, {"D3", "=SUM(Jan:Mar!D3)"}, {"B4", "=SUM(Jan:Mar!B4)"},
          {"C4", "=SUM(Jan:Mar!C4)"}, {"D4", "=SUM(Jan:Mar!D4)"}}},
        {"a column", group("0", "A2:A4", "A1", {"A2", "A3", "A4"}), {{"A3", "=A2"}, {"A4", "=A3"}}},
        {"a group beside another that stays",
         "<row r=\"2\"><c r=\"A2\"><f t=\"shared\" si=\"0\" ref=\"A2:C3\">A1</f></c><c r=\"B2\"><f t=\"shared\" "
         "si=\"0\"/></c><c r=\"C2\"><f t=\"shared\" si=\"0\"/></c><c r=\"D2\"><f t=\"shared\" si=\"1\" ref=\"D2:D3\">"
         "Jan!D1</f></c></row><row r=\"3\"><c r=\"A3\"><f t=\"shared\" si=\"0\"/></c><c r=\"B3\"><f t=\"shared\" "
         "si=\"0\"/></c><c r=\"C3\"><f t=\"shared\" si=\"0\"/></c><c r=\"D3\"><f t=\"shared\" si=\"1\"/></c></row>",
         {{"C2", "=C1"}, {"D2", "=Jan!D1"}, {"A3", "=A2"}, {"B3", "=B2"}, {"C3", "=C2"}, {"D3", "=Jan!D2"}}},
        {"cells of the group beyond its range",
         group("0", "A2:B2", "A1", {"A2", "B2", "C2", "A3", "C3"}), {{"C2", "=C1"}, {"A3", "=A2"}, {"C3", "=C2"}}},
        {"a range that cannot be read",
         group("0", "A2:AAAA9", "A1", {"A2", "C2", "D2", "A3"}), {{"C2", "=C1"}, {"D2", "=D1"}, {"A3", "=A2"}}},
    };
    QTemporaryDir dir;
    QStringList paths;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workbookWithSheet(dir.path(), QStringLiteral("g%1.xlsx").arg(paths.size()),
                                               plainSheet("<sheetData>" + c.rows + "</sheetData>"));
        paths << path;
        {
            const auto book = Workbook::open(path);
            for (int row : {1, 2}) {
                for (int column : {1, 2})
                    book->setText(row, column, QStringLiteral("neu"));
            }
            book->save();
        }
        // Every group left in the saved sheet must start at its range's corner and keep its
        // members inside the range.
        const auto sheet = packageParts(path, {QStringLiteral("xl/worksheets/sheet1.xml")}).begin()->second;
        for (const auto& [si, g] : sharedGroups(sheet))
            expectCornered(si, g);
    }

    // The independent reader expands each group from its first cell.
    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
out = []
for path in sys.argv[1:]:
    ws = openpyxl.load_workbook(path).active
    out.append({c.coordinate: c.value for row in ws.iter_rows() for c in row
                if isinstance(c.value, str) and c.value.startswith("=")})
print(json.dumps(out))
)PY");
    // The script lists each cell whose value is a formula text; they must be exactly the expected
    // formulas, so the written cells hold none.
    const QJsonArray judged = QJsonDocument::fromJson(runPython(script, paths).toUtf8()).array();
    ASSERT_EQ(judged.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        QVariantMap expected;
        for (const auto& [cell, formula] : c.formulas)
            expected[QString::fromLatin1(cell)] = QString::fromLatin1(formula);
        EXPECT_EQ(judged[i].toObject().toVariantMap(), expected);
    }
}

// A new cell takes the format of the first <col> element over its column,
// however the elements lie: out of order, overlapping, reversed, beyond the
// sheet, or as many as the sheet has columns.
TEST(WorkbookSave, NewCellsTakeTheFormatOfTheFirstColumnElementOverThem)
{
    // Builds a col element; an empty style leaves out the style attribute.
    const auto col = [](const QByteArray& min, const QByteArray& max, const char* style) {
        return "<col min=\"" + min + "\" max=\"" + max + "\"" + (*style ? " style=\"" + QByteArray(style) + "\"" : "") +
               "/>";
    };
    // Column 3 gets style 7 first; then kMaxColumns - 1 elements from columns 1 to 5 up to 16384
    // with style 8 bring the count to kMaxColumns, so C takes 7 and every other column 8.
    QByteArray many = col("3", "3", "7");
    for (int i = 0; i < Workbook::kMaxColumns - 1; ++i)
        many += col(QByteArray::number(i % 5 + 1), "16384", "8");
    // Elements without a style are passed over: in "without a style" A takes 3 from the second
    // element. In "overlapping" A lies only in the 1-3 element and takes 2, B to E lie in the 2-5
    // element listed first and take 1, and XFD1 (column 16384) lies in none and gets no style.
    const struct {
        const char* name;
        QByteArray cols;
        QStringList styles; // of the new cells A1 to E1 and XFD1
    } cases[] = {
        {"in order", col("1", "2", "1") + col("4", "4", "2"), {"1", "1", "", "2", "", ""}},
        {"overlapping", col("2", "5", "1") + col("1", "3", "2"), {"2", "1", "1", "1", "1", ""}},
        {"out of order", col("4", "16384", "1") + col("1", "2", "2"), {"2", "2", "", "1", "1", "1"}},
        {"without a style", col("1", "5", "") + col("1", "1", "3"), {"3", "", "", "", "", ""}},
        {"reversed, beyond the sheet, not numbers",
         col("3", "2", "1") + col("5", "99999", "2") + col("-5", "1", "3") + col("x", "2", "4") + col("3", "y", "5"),
         {"3", "4", "", "", "2", "2"}},
        {"as many as the sheet has columns, over every column", many, {"8", "8", "7", "8", "8", "8"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workbookWithSheet(dir.path(), QStringLiteral("c.xlsx"),
                                               plainSheet("<cols>" + c.cols + "</cols><sheetData/>"));
        {
            const auto book = Workbook::open(path);
            for (int column : {1, 2, 3, 4, 5, Workbook::kMaxColumns})
                book->setText(1, column, QStringLiteral("neu"));
            book->save();
        }
        QStringList styles;
        QXmlStreamReader r(packageParts(path, {QStringLiteral("xl/worksheets/sheet1.xml")}).begin()->second);
        // The sheet starts with no cells, so the c elements read here are exactly the six new
        // ones, in column order.
        while (!r.atEnd()) {
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"c")
                styles << r.attributes().value(QLatin1StringView("s")).toString();
        }
        EXPECT_EQ(styles, c.styles);
    }
}

// A commit checks the new container before it replaces the file: the
// replaced part reads back as given, the others as they were, and a check
// of the caller's that refuses it leaves the file byte for byte.
TEST(WorkbookSave, TheNewContainerIsCheckedBeforeItReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = copyTo(fixture(QStringLiteral("formatted.xlsx")), dir.path(), QStringLiteral("c.xlsx"));
    const QByteArray before = readFile(path);
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray seenSheet, seenStyles;
    {
        ZipArchive zip(path, ZipArchive::Mode::Update);
        zip.replace(sheet, "<worksheet/>");
        EXPECT_EQ(errorDetailOf([&] {
                      // commit hands the written archive to the check before it replaces the file;
                      // the exception from the check leaves the file as it was and reaches
                      // errorDetailOf.
                      zip.commit([&](const ZipArchive& written) {
                          seenSheet = written.read(sheet, 1 << 20);
                          seenStyles = written.read(QStringLiteral("xl/styles.xml"), 1 << 20);
                          throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("refused"));
                      });
                  }),
                  QStringLiteral("refused"));
    }
    EXPECT_EQ(seenSheet, "<worksheet/>");
    // The untouched styles part reads in the new container as it does in the file.
    EXPECT_EQ(seenStyles, packageParts(path, {QStringLiteral("xl/styles.xml")}).begin()->second);
    EXPECT_EQ(readFile(path), before);
}

// What is left of a shared formula whose first cell is written over stays
// shared, however the written cells cut it: one group for each rectangle,
// its first cell at the corner, the sheet growing by a few formulas and not
// by one for each cell. Another reader translates every cell's formula as
// it should, and another spreadsheet program computes it.
TEST(WorkbookSave, WhatIsLeftOfASharedFormulaStaysShared)
{
    using Cells = std::vector<std::pair<int, int>>;
    // Lists every cell of a rectangle, row by row.
    const auto block = [](int firstRow, int firstColumn, int lastRow, int lastColumn) {
        Cells cells;
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = firstColumn; c <= lastColumn; ++c)
                cells.emplace_back(r, c);
        }
        return cells;
    };
    // In the first case the written block A1:Q67 cuts the range A60:T900 into rows 60 to 67 of
    // columns R to T and rows 68 to 900 of every column, so two groups remain.
    const struct {
        const char* name;
        int firstRow, firstColumn, lastRow, lastColumn; // the group's range, its text in the first cell
        Cells written;
        size_t groups; // after the save
    } cases[] = {
        {"a filled-down block written over at its top", 60, 1, 900, 20, block(1, 1, 67, 17), 2},
        {"a cell in the middle, the first kept", 3, 2, 6, 4, {{4, 3}}, 1},
        {"the first cell and one in the middle", 3, 2, 6, 4, {{3, 2}, {5, 3}}, 2},
        {"a diagonal", 3, 1, 7, 5, {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}}, 2},
        {"every other cell of the first row", 3, 1, 10, 8, {{3, 1}, {3, 3}, {3, 5}, {3, 7}}, 2},
        {"a staircase", 3, 1, 7, 5, {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 2}, {6, 1}}, 5},
    };
    // A cell's formula names the cell at its offset from the group's first cell, counted from A1,
    // so its value encodes that offset: with the group at B3, D5 refers to C3 and gives 3003.
    const auto formulaAt = [](int row, int column, int masterRow, int masterColumn) {
        const QString a1 = XlsxCellAddress::name(1 + row - masterRow, 1 + column - masterColumn);
        return QStringLiteral("ROW(%1)*1000+COLUMN(%1)").arg(a1);
    };
    QTemporaryDir dir;
    QStringList paths;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray rows;
        for (int r = c.firstRow; r <= c.lastRow; ++r) {
            rows += "<row r=\"" + QByteArray::number(r) + "\">";
            for (int col = c.firstColumn; col <= c.lastColumn; ++col) {
                rows += "<c r=\"" + XlsxCellAddress::name(r, col).toLatin1() + "\"><f t=\"shared\" si=\"3\"";
                // Only the group's first cell holds the text and the ref over the whole range.
                if (r == c.firstRow && col == c.firstColumn)
                    rows += " ref=\"" + XlsxCellAddress::name(r, col).toLatin1() + ':' +
                            XlsxCellAddress::name(c.lastRow, c.lastColumn).toLatin1() + "\">" +
                            formulaAt(r, col, r, col).toLatin1() + "</f></c>";
                else
                    rows += "/></c>";
            }
            rows += "</row>";
        }
        // Another group, unchanged, whose index a new group must not take.
        rows += R"(<row r="2001"><c r="Z2001"><f t="shared" si="7" ref="Z2001:Z2001">1+1</f></c></row>)";
        const QString path = workbookWithSheet(dir.path(), QStringLiteral("split%1.xlsx").arg(paths.size()),
                                               plainSheet("<sheetData>" + rows + "</sheetData>"));
        paths << path;
        const QByteArray before = packageParts(path, {QStringLiteral("xl/worksheets/sheet1.xml")}).begin()->second;
        {
            const auto book = Workbook::open(path);
            for (const auto& [r, col] : c.written)
                book->setText(r, col, QStringLiteral("neu"));
            book->save();
        }
        const QByteArray sheet = packageParts(path, {QStringLiteral("xl/worksheets/sheet1.xml")}).begin()->second;
        const auto groups = sharedGroups(sheet);
        // Plus one for the si 7 group at Z2001, which must keep its index.
        EXPECT_EQ(groups.size(), c.groups + 1);
        for (const auto& [si, g] : groups) {
            ASSERT_FALSE(g.master.isEmpty()) << "cells refer to group " << si.toStdString() << " without its first cell";
            expectCornered(si, g);
        }
        // A few formulas more than before, whatever the size of the group.
        EXPECT_LT(sheet.count("<f"), before.count("<f") + 10);
    }

    // The independent reader expands each group from its first cell.
    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
out = []
for path in sys.argv[1:]:
    ws = openpyxl.load_workbook(path).active
    out.append({c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None})
print(json.dumps(out))
)PY");
    const QJsonArray judged = QJsonDocument::fromJson(runPython(script, paths).toUtf8()).array();
    ASSERT_EQ(judged.size(), paths.size());
    const QString outDir = dir.filePath(QStringLiteral("csv"));
    QDir().mkpath(outDir);
    // Converts each file to CSV, so the computed values can be compared cell by cell below.
    const QStringList csv = convertWithLibreOffice(paths, {QStringLiteral("csv")}, outDir);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        QVariantMap formulas;
        std::map<std::pair<int, int>, QString> values;
        for (int r = c.firstRow; r <= c.lastRow; ++r) {
            for (int col = c.firstColumn; col <= c.lastColumn; ++col) {
                formulas[XlsxCellAddress::name(r, col)] = u'=' + formulaAt(r, col, c.firstRow, c.firstColumn);
                // Expected value: the row offset plus 1, times 1000, plus the column offset plus
                // 1.
                values[{r, col}] = QString::number((1 + r - c.firstRow) * 1000 + 1 + col - c.firstColumn);
            }
        }
        for (const auto& [r, col] : c.written) {
            formulas[XlsxCellAddress::name(r, col)] = QStringLiteral("neu");
            values[{r, col}] = QStringLiteral("neu");
        }
        formulas[QStringLiteral("Z2001")] = QStringLiteral("=1+1");
        values[{2001, 26}] = QStringLiteral("2");
        EXPECT_EQ(judged[i].toObject().toVariantMap(), formulas);

        ASSERT_FALSE(csv[i].isEmpty()) << "LibreOffice did not convert " << paths[i].toStdString();
        const QStringList lines = QString::fromUtf8(readFile(csv[i])).split(u'\n');
        int wrong = 0;
        // Row r is line r-1 and column c field c-1, and cells past the file or line read empty;
        // only the first five wrong cells are reported one by one, while the count covers all.
        for (const auto& [cell, value] : values) {
            const QStringList fields = cell.first <= lines.size() ? lines[cell.first - 1].split(u',') : QStringList();
            const QString got = cell.second <= fields.size() ? fields[cell.second - 1].trimmed() : QString();
            if (got != value && ++wrong <= 5)
                ADD_FAILURE() << XlsxCellAddress::name(cell.first, cell.second).toStdString() << ": "
                              << got.toStdString() << " instead of " << value.toStdString();
        }
        EXPECT_EQ(wrong, 0);
    }
}

/*
 * Tests the import of .xlsx and .xls workbooks into a list file through clsExcelHandler. Each test
 * makes a fresh TempProgramFolder, imports through the import helper into lists/import.adl, loads
 * that file into a clsDatentraegerList and compares each title's field texts in the export's
 * column order. The column order is a comma-joined token string, and the header flag and row count
 * choose which sheet rows become titles. Failing imports are checked by their false result or by
 * the error detail that importFrom throws, and in every such case the list file must not exist
 * afterwards.
 */
#include "exchange/core/clsExcelHandler.h"
#include "platform/Paths.h"
#include "tests/exchange/core/ExchangeFixture.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace exchange_test;

namespace {

using L = clsDatentraegerList;

// Joins the table's column captions with commas, so a caption that itself holds a comma splits
// into two tokens, as the comma case in ColumnOrders relies on.
QString defaultOrder(const clsTranslation& captions = shippedCaptions())
{
    return clsExcelHandler::ColumnCaptions(captions).join(u',');
}

// Texts as the list file gives them back: number fields as decimals, paths completed.
QStringList expected(std::initializer_list<const char*> values)
{
    // Takes at least 17 values, since indices 15 and 16 are read below.
    QStringList out;
    for (const char* v : values)
        out << QString::fromUtf8(v);
    // Indices 15 and 16 are the cover and trailer paths in titleTexts order; only non-empty ones
    // are completed, so an empty path stays empty.
    for (int k : {15, 16}) // cover and trailer
        if (!out[k].isEmpty())
            out[k] = Paths::resolve(out[k]);
    return out;
}

// ok is ExcelImport's result; listPath is returned even on failure so tests can check that no file
// was left there.
struct Import {
    bool ok;
    QString listPath;
};

// Every call targets the same lists/import.adl in the folder with a new handler, so a test that
// reuses one folder must remove the file between imports.
Import import(const TempProgramFolder& folder, const QString& workbook, const QString& order, bool header, int rows,
              const clsTranslation& captions = shippedCaptions())
{
    const QString listPath = folder.file(QStringLiteral("lists/import.adl"));
    clsExcelHandler handler;
    return {handler.ExcelImport(captions, workbook, listPath, order, header, rows), listPath};
}

} // namespace

// The odd title checks texts that a spreadsheet could alter: a formula-like "=1+1", the leading
// zeros of "007", an empty genre, surrounding spaces, umlauts, markup characters and an emoji, a
// negative price, and 255, the highest rating an unsigned byte holds.
TEST(ExcelImport, RoundTripWithTheDefaultOrder)
{
    TempProgramFolder folder;
    const QString workbook =
        copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), folder.path(), QStringLiteral("ExportExcel.xlsx"));
    L list;
    fillList(list, 10);
    clsDatentraeger odd = numberedTitle(11);
    odd.SetFilmname(QStringLiteral("=1+1"));
    odd.SetRegie(QStringLiteral("007"));
    odd.SetGenre(QString());
    odd.SetSonstiges(QString::fromUtf8("  Umlaute äöü & <Klammern> 🎬  "));
    odd.SetKaufpreis(-5);
    odd.SetBewertung(255);
    list.AddSortedDVD(odd);
    clsExcelHandler handler;
    // The export fills a writable copy of the shipped workbook in the temporary folder, never the
    // resource itself.
    ASSERT_TRUE(handler.ExcelExport(shippedCaptions(), list, workbook));

    // The header flag skips the caption row the export wrote, and the row count equals the 11
    // titles, so every exported row is read.
    const Import result = import(folder, workbook, defaultOrder(), true, list.getListSize());
    ASSERT_TRUE(result.ok);
    L back;
    back.Load(result.listPath);
    ASSERT_EQ(back.getListSize(), list.getListSize());
    // Both lists are sorted by AddSortedDVD and by the list file, so title i of each must be the
    // same title.
    for (int i = 1; i <= list.getListSize(); ++i)
        EXPECT_EQ(titleTexts(back, i), titleTexts(list, i)) << i;
}

// Fixtures of two independent writers: numbers as numbers or texts, halves,
// an empty row, equal names, a line break in a cell, a column 18 never read.
TEST(ExcelImport, ReadsAndConvertsBothFormats)
{
    // Both formats must give the same four titles, field for field.
    for (const char* name : {"titles.xlsx", "titles.xls"}) {
        SCOPED_TRACE(name);
        TempProgramFolder folder;
        // Four rows after the header row.
        const Import result = import(folder, fixture(QString::fromLatin1(name)), defaultOrder(), true, 4);
        ASSERT_TRUE(result.ok);
        L list;
        list.Load(result.listPath);
        ASSERT_EQ(list.getListSize(), 4);
        // The empty row sorts first; the two "Zebra" rows come in reverse row order.
        EXPECT_EQ(titleTexts(list, 1), expected({"", "", "0", "", "", "0", "0", "0", "", "", "", "", "", "", "", "", ""}));
        // Numbers come back as decimals, so a rating or age given as text or as a half still reads
        // "3" and "12".
        EXPECT_EQ(titleTexts(list, 2),
                  expected({"Äpfel & <Birnen>", "BluRay", "3", "Komödie", "2001", "12", "2", "4", "Régie Zwei", "Zoë", "",
                            "", "", "", "zwei Zeilen", "/abs/cover.jpg", ""}));
        EXPECT_EQ(titleTexts(list, 3), expected({"Zebra", "VHS", "0", "Western", "D 1970", "0", "95", "0", "Regie Drei",
                                                 "", "", "", "", "", "", "", ""}));
        EXPECT_EQ(titleTexts(list, 4),
                  expected({"Zebra", "DVD", "4", "Drama/Krimi", "USA 1999", "16", "120", "1999", "Regie Eins", "Anna",
                            "Bert", "Carl", "Dora", "Emil", "Notiz", "cover/zebra.jpg", "trailer/zebra.avi"}));
        // A line break in a cell never splits a line of the list file.
        EXPECT_EQ(readFile(result.listPath).count("\r\n"), 2 + 4 * 14);
    }
}

// order.xlsx holds one filled row, so every row beyond it reads as an empty title.
TEST(ExcelImport, HeaderFlagAndRowCountChooseTheRows)
{
    const QString workbook = fixture(QStringLiteral("order.xlsx")); // one row, no header
    struct Case {
        bool header;
        int rows;
        QStringList names; // in list order
    };
    // With the header flag row 1 is skipped and row 2 is empty; three rows without a header give
    // two empty titles that sort before "USA 2001"; zero rows give an empty list that still
    // imports successfully.
    const Case cases[] = {
        {false, 1, {QStringLiteral("USA 2001")}},
        {true, 1, {QString()}}, // row 2 is empty
        {false, 3, {QString(), QString(), QStringLiteral("USA 2001")}},
        {false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.rows);
        TempProgramFolder folder;
        const Import result = import(folder, workbook, defaultOrder(), c.header, c.rows);
        ASSERT_TRUE(result.ok);
        L list;
        list.Load(result.listPath);
        QStringList names;
        // Only the film name is collected, which under the default order comes from column 1.
        for (int i = 1; i <= list.getListSize(); ++i)
            names << list.getDataString(i, L::FieldFilmname);
        EXPECT_EQ(names, c.names);
    }
}

TEST(ExcelImport, ColumnOrders)
{
    TempProgramFolder folder;
    const clsTranslation& shipped = shippedCaptions();
    QStringList moved = clsExcelHandler::ColumnCaptions(shipped);
    // The dashes make a token that matches no caption, so column 3 is skipped and the format comes
    // back empty; moving caption 4 to the front makes column 1 country and year and column 2 the
    // film name, hence "Film B" and "USA 2001".
    moved[1] = QStringLiteral("--------") + shipped.MultiWord(1); // format not imported
    moved.move(4, 0);                                              // country and year to the top

    // A caption holding "," makes two tokens and moves every later column one to the right.
    QStringList lines;
    // Caption lines numbered 1 to 180, all as shipped but number 6, which becomes "Land,Jahr".
    for (int k = 1; k <= 180; ++k)
        lines << QStringLiteral("%1#%2#").arg(k).arg(k == 6 ? QStringLiteral("Land,Jahr") : shipped.MultiWord(k));
    // The file is written as captions.ass in the folder and read back as a table.
    const clsTranslation comma = captionsFrom(folder.path(), lines);

    // Without a caption table every caption is empty, and an empty token reads nothing.
    const clsTranslation none = captionsFrom(folder.path(), {});

    struct Case {
        const char* name;
        QString order;
        const clsTranslation* captions;
        QStringList fields;
    };
    // In the last case "Format" reads column 1 ("USA 2001"), the empty token and "Unbekannt" skip
    // columns 2 and 3, and "Filmtitel" reads column 4 ("3") as the film name; all unread fields
    // keep their defaults, "0" for numbers and empty texts.
    const Case cases[] = {
        {"moved, one not imported", moved.join(u','), &shipped,
         expected({"Film B", "", "3", "Drama", "USA 2001", "12", "100", "999", "7", "Actor1", "Actor2", "Actor3",
                   "Actor4", "Actor5", "frei", "cover", "trailer"})},
        {"caption with a comma", defaultOrder(comma), &comma,
         expected({"USA 2001", "Film B", "4", "3", "", "100", "999", "7", "Actor1", "Actor2", "Actor3", "Actor4",
                   "Actor5", "frei", "cover", "trailer", ""})},
        {"no captions", defaultOrder(none), &none,
         expected({"", "", "0", "", "", "0", "0", "0", "", "Actor1", "Actor2", "Actor3", "Actor4", "Actor5", "", "",
                   ""})},
        {"short order, unknown tokens", QStringLiteral("Format,,Unbekannt,Filmtitel"), &shipped,
         expected({"3", "USA 2001", "0", "", "", "0", "0", "0", "", "", "", "", "", "", "", "", ""})},
    };
    // In the comma case each column lands one field later, so column 2 becomes the format and the
    // trailer is left empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by every case, so the previous case's list file is removed before
        // the next import.
        QFile::remove(folder.file(QStringLiteral("lists/import.adl")));
        // One row without a header: the single filled row of order.xlsx.
        const Import result = import(folder, fixture(QStringLiteral("order.xlsx")), c.order, false, 1, *c.captions);
        ASSERT_TRUE(result.ok);
        L list;
        list.Load(result.listPath);
        ASSERT_EQ(list.getListSize(), 1);
        EXPECT_EQ(titleTexts(list, 1), c.fields);
    }
}

// A cell that does not convert, and every kind of damaged or hostile
// workbook, fail the whole import before a list file is written.
TEST(ExcelImport, FailsWithoutWritingAList)
{
    // The first three fail on a cell that does not convert; the rest fail while the workbook is
    // opened or read, for both container formats.
    const char* failing[] = {
        "bad-running-time.xlsx", "bad-rating.xlsx", "bad-price.xlsx",
        "missing.xlsx", "not-a-zip.xlsx", "empty.xlsx", "truncated.xlsx", "no-workbook.xlsx", "missing-sheet.xlsx",
        "escaping-target.xlsx", "bomb.xlsx", "bomb-lying.xlsx", "huge-sheet.xlsx", "ref-row-beyond.xlsx",
        "ref-column-beyond.xlsx", "ref-huge-number.xlsx", "ref-four-letters.xlsx", "ref-row-zero.xlsx",
        "ref-wrong-row.xlsx", "rows-out-of-order.xlsx", "malformed.xlsx", "entities.xlsx", "bad-shared-index.xlsx",
        "bad-number.xlsx", "damaged.xls", "damaged-1.xls", "damaged-2.xls", "damaged-3.xls", "damaged-4.xls",
        "damaged-5.xls", "damaged-6.xls", "damaged-7.xls",
    };
    for (const char* name : failing) {
        SCOPED_TRACE(name);
        TempProgramFolder folder;
        // The same order, header flag and three rows for every file, so only the workbook decides
        // the failure.
        const Import result = import(folder, fixture(QString::fromLatin1(name)), defaultOrder(), true, 3);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(QFileInfo::exists(result.listPath));
    }

    // More rows than a list holds, and a list file that cannot be written.
    TempProgramFolder folder;
    // Ten thousand rows of order.xlsx, most of them empty, exceed what a list holds, and the
    // import fails.
    EXPECT_FALSE(import(folder, fixture(QStringLiteral("order.xlsx")), defaultOrder(), false, 10000).ok);
    // A plain file named blocked stands where the list's folder would be, so a path below it
    // cannot be created.
    const QString blocked = folder.write(QStringLiteral("blocked"), "a file where a folder should be");
    clsExcelHandler handler;
    EXPECT_FALSE(handler.ExcelImport(shippedCaptions(), fixture(QStringLiteral("order.xlsx")),
                                     blocked + QStringLiteral("/import.adl"), defaultOrder(), false, 1));
    // The default list path must also stay absent, so no list was written at the usual place
    // instead.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("lists/import.adl"))));
}

// What stopped an import is told: the cell by its row and its column's
// name in the order, else the workbook or the list file and the cause.
TEST(ExcelImport, AFailureNamesTheCellOrTheFileAndTheCause)
{
    TempProgramFolder folder;
    // Language 1 of the shipped table gives the English captions that the causes name, such as
    // "Rating" and "Price".
    clsTranslation english;
    english.setLanguage(1);
    english.Load(shippedResource(QStringLiteral("languages/english-style.ass")));
    const QString exported =
        copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), folder.path(), QStringLiteral("e.xlsx"));
    L list;
    fillList(list, 2);
    clsExcelHandler handler;
    // The export writes a caption row and two titles; read without the header flag, that caption
    // row becomes row 1 and fails on its rating cell.
    handler.exportTo(english, list, exported);

    // Builds the full fixture path, which every workbook cause repeats at its start.
    const auto bad = [](const char* name) { return fixture(QString::fromLatin1(name)); };
    const struct {
        const char* what;
        QString workbook;
        bool header;
        QString cause;
    } cases[] = {
        {"the header row read as a title", exported, false, R"(row 1, Rating: "Rating:" is not a number)"},
        {"a text as running time", bad("bad-running-time.xlsx"), true, R"(row 2, Running time: "lang" is not a number)"},
        {"a rating of 256", bad("bad-rating.xlsx"), true, R"(row 2, Rating: "256" lies outside 0 to 255)"},
        {"a price of 40000", bad("bad-price.xlsx"), true, R"(row 2, Price: "40000" lies outside -32768 to 32767)"},
        {"no workbook", bad("missing.xlsx"), true, bad("missing.xlsx") + " does not exist"},
        {"no workbook format", bad("not-a-zip.xlsx"), true, bad("not-a-zip.xlsx") + " is no .xlsx or .xls workbook"},
        {"a damaged sheet", bad("ref-row-zero.xlsx"), true,
         bad("ref-row-zero.xlsx") + ": damaged workbook: xl/worksheets/sheet1.xml: cell reference 'A0' in row 1"},
        {"a part that inflates beyond the limit", bad("bomb.xlsx"), true,
         bad("bomb.xlsx") + ": part xl/worksheets/sheet1.xml is larger than the limit of 64 MB"},
        {"a part that inflates beyond what it declares", bad("bomb-lying.xlsx"), true,
         bad("bomb-lying.xlsx") + ": part xl/worksheets/sheet1.xml holds more than the 4096 bytes it declares"},
        {"a part that declares a huge size", bad("huge-sheet.xlsx"), true,
         bad("huge-sheet.xlsx") + ": part xl/worksheets/sheet1.xml is larger than the limit of 64 MB"},
        {"a damaged .xls workbook", bad("damaged.xls"), true,
         "damaged workbook: " + bad("damaged.xls") + ": its container holds no workbook that can be followed"},
        {"a shared string cut short", bad("damaged-1.xls"), true,
         "damaged workbook: " + bad("damaged-1.xls") + ": a text runs past the end of its records"},
    };
    // One list path for all cases; each case must leave it absent, or the next case's check would
    // be meaningless.
    const QString listPath = folder.file(QStringLiteral("lists/import.adl"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorDetailOf([&] {
                      // The order comes from the English table, so each failing cell's column is
                      // named by its English caption.
                      handler.importFrom(english, c.workbook, listPath, defaultOrder(english), c.header, 2);
                  }),
                  c.cause);
        EXPECT_FALSE(QFileInfo::exists(listPath));
    }

    // A list file that cannot be written is named with the system's reason.
    const QString blocked = folder.write(QStringLiteral("blocked"), "a file where a folder should be");
    // Only the prefix is compared, because the system's reason after the colon is not fixed by
    // this code.
    EXPECT_TRUE(errorDetailOf([&] {
                    handler.importFrom(english, exported, blocked + QStringLiteral("/import.adl"),
                                       defaultOrder(english), true, 1);
                }).startsWith("cannot write " + blocked + "/import.adl: "));
}

// A broken installation does not read as a bad workbook.
TEST(ExcelImport, AMissingXlsReaderIsNamed)
{
    TempProgramFolder folder;
    const QString listPath = folder.file(QStringLiteral("lists/import.adl"));
    const QString book = fixture(QStringLiteral("titles.xls"));
    // The reader is pointed at a program that does not exist in the empty temporary folder.
    XlsWorkbook::setReaderProgram(folder.file(QStringLiteral("quordvd-xls")));
    clsExcelHandler handler;
    const QString cause =
        errorDetailOf([&] { handler.importFrom(shippedCaptions(), book, listPath, defaultOrder(), true, 1); });
    // The built reader is set back right after the call and before any check, so the later tests
    // in this executable read .xls files again.
    XlsWorkbook::setReaderProgram(QStringLiteral(QUORDVD_XLS_READER));
    EXPECT_EQ(cause, book + QStringLiteral(": the .xls reader quordvd-xls is missing beside the program"));
    EXPECT_FALSE(QFileInfo::exists(listPath));
}

TEST(ExcelImport, WorkbookPathRelativeToTheProgramFolder)
{
    TempProgramFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("import")));
    copyTo(fixture(QStringLiteral("order.xlsx")), folder.file(QStringLiteral("import")), QStringLiteral("o.xlsx"));
    // A relative path with a backslash separator must resolve against the program folder.
    const Import result = import(folder, QStringLiteral("import\\o.xlsx"), defaultOrder(), false, 1);
    EXPECT_TRUE(result.ok);
}

TEST(ExcelImport, ListNamesThatStayInTheListsFolder)
{
    // Dots inside or at either end of a longer name, spaces, parentheses and umlauts are all
    // accepted.
    for (const char* name : {"Meine Liste", "a.b", "..x", "x..", "Filme 2024 (neu)", "Ärger"})
        EXPECT_TRUE(clsExcelHandler::IsListNameValid(QString::fromUtf8(name))) << name;
    // Refused are the empty name, "." and "..", both kinds of separator, tab, line feed, carriage
    // return, NUL, DEL and U+0085.
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                                QStringLiteral("../x"), QStringLiteral("..\\x"), QStringLiteral("a\\b"),
                                QStringLiteral("a\tb"), QStringLiteral("a\nb"), QStringLiteral("a\rb"),
                                QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("x\x7f"),
                                QString(QChar(0x85))})
        EXPECT_FALSE(clsExcelHandler::IsListNameValid(name)) << name.toStdString();
}

// One workbook saved as .xls and .xlsx by LibreOffice, and by Gnumeric,
// imports to the same list file, byte for byte: formula results for the
// numbers, dates, booleans and 15 digits as every reader gives them.
// (Gnumeric's Excel 95 file has lost what its code page cannot hold.)
TEST(ExcelImport, OneWorkbookSavedByOtherProgramsImportsToOneList)
{
    // One workbook saved by two programs in two formats each; all four must give the same list
    // file.
    const QStringList books{QStringLiteral("lo-titles.xls"), QStringLiteral("lo-titles.xlsx"),
                            QStringLiteral("gnumeric-titles.xls"), QStringLiteral("gnumeric-titles.xlsx")};
    QByteArray first;
    for (const QString& name : books) {
        SCOPED_TRACE(name.toStdString());
        TempProgramFolder folder;
        const Import result =
            import(folder, fixture(QStringLiteral("corpus/") + name), defaultOrder(), true, 4);
        ASSERT_TRUE(result.ok);
        const QByteArray listFile = readFile(result.listPath);
        // The first file's list is checked field by field; every later one must equal it line for
        // line.
        if (first.isEmpty()) {
            first = listFile;
            L list;
            list.Load(result.listPath);
            ASSERT_EQ(list.getListSize(), 4);
            // Titles are keyed by film name so the checks do not depend on the list's sort order.
            std::map<QString, QStringList> byName;
            for (int i = 1; i <= 4; ++i)
                byName[list.getDataString(i, L::FieldFilmname)] = titleTexts(list, i);
            // Ratings, running times and prices from formulas; a half rounds to even.
            EXPECT_EQ(byName["Zebra"], expected({"Zebra", "DVD", "4", "Drama/Krimi", "USA 1999", "16", "120", "1999",
                                                 "Regie Eins", "Anna", "Bert", "Carl", "Dora", "Emil", "0.3",
                                                 "cover/zebra.jpg", "trailer/zebra.avi"}));
            EXPECT_EQ(byName[QString::fromUtf8("Äpfel & <Birnen> 日本")],
                      expected({"Äpfel & <Birnen> 日本", "BluRay", "3", "Komödie", "2001-04-25", "12", "95", "1000",
                                "Régie Zwei", "Zoë", "", "", "", "", "2001-04-25 13:05:09", "/abs/cover.jpg", ""}));
            EXPECT_EQ(byName["Ballade"], expected({"Ballade", "VHS", "0", "Western", "D 1970", "0", "100", "0",
                                                   "Regie Drei", "", "", "", "", "", "TRUE", "", ""}));
            // Index 14 is the free-text field in titleTexts order, which holds the boolean cell as
            // "FALSE".
            EXPECT_EQ(byName["alpha"].value(14), QStringLiteral("FALSE"));
        } else {
            // Comparing the split lines rather than the raw bytes shows which line differs when a
            // check fails.
            EXPECT_EQ(QString::fromUtf8(listFile).split(QStringLiteral("\r\n")),
                      QString::fromUtf8(first).split(QStringLiteral("\r\n")));
        }
    }
}

// One long shared string in every text cell makes a small workbook whose
// list the list reader would refuse as too large: the import refuses it
// before it writes, with that cause.
TEST(ExcelImport, AListTooLargeToBeReadIsRefusedBeforeItIsWritten)
{
    TempProgramFolder folder;
    const QString listPath = folder.file(QStringLiteral("lists/import.adl"));
    clsExcelHandler handler;
    // Asking for up to 9999 rows reaches the row where the list would pass its size limit; the
    // cause names the list path and that row.
    EXPECT_EQ(errorDetailOf([&] {
                  handler.importFrom(shippedCaptions(), fixture(QStringLiteral("long-strings.xlsx")), listPath,
                                     defaultOrder(), false, 9999);
              }),
              listPath + " would be too large to be read: more than the 128 MB such a file may hold, from row 5144 on");
    EXPECT_FALSE(QFileInfo::exists(listPath));
    // Fewer rows of it make a list that is written and read back.
    handler.importFrom(shippedCaptions(), fixture(QStringLiteral("long-strings.xlsx")), listPath, defaultOrder(),
                       false, 3);
    L list;
    list.Load(listPath);
    ASSERT_EQ(list.getListSize(), 3);
    // The fifth actor of the third title holds the long shared string, 2000 letters L, unchanged.
    EXPECT_EQ(list.titleAt(3).GetSchauspieler5(), QString(2000, u'L'));
}

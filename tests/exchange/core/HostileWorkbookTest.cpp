// Workbooks built to hold the window: each is refused, or read, with a cause
// that names the file; an export leaves the file as it was, and a failed
// import writes no list.
#include "exchange/core/clsExcelHandler.h"
#include "platform/RuntimeError.h"
#include "tests/exchange/core/ExchangeFixture.h"
#include "platform/FileLimits.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempProgramFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

using namespace exchange_test;

namespace {

const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kRelsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

// The shipped workbook with the given parts replaced.
QString workbookWith(const QString& folder, const QString& name, const std::map<QString, QByteArray>& parts)
{
    const QString path = copyTo(shippedResource(QStringLiteral("ExportExcel.xlsx")), folder, name);
    ZipArchive zip(path, ZipArchive::Mode::Update);
    for (const auto& [part, bytes] : parts)
        zip.replace(part, bytes);
    zip.commit();
    return path;
}

QByteArray shippedPart(const QString& part)
{
    return packageParts(shippedResource(QStringLiteral("ExportExcel.xlsx")), {part}).at(part);
}

QByteArray plainSheet(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
           body + "</worksheet>";
}

// levels elements, each inside the one before.
QByteArray nested(int levels, const QByteArray& start = "<x>", const QByteArray& end = "</x>")
{
    return start.repeated(levels) + end.repeated(levels);
}

QByteArray inUtf16(const QByteArray& utf8)
{
    const QString text = QChar(QChar::ByteOrderMark) + QString::fromUtf8(QByteArray(utf8).replace("UTF-8", "UTF-16"));
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The cause that the export into path gives; "" when it succeeds. A failed
// export leaves the file byte for byte.
QString exportCause(const QString& path)
{
    clsDatentraegerList list;
    fillList(list, 2);
    const QByteArray before = readFile(path);
    try {
        clsExcelHandler().exportTo(shippedCaptions(), list, path);
        return QString();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(readFile(path), before);
        return e.detail();
    }
}

// The cause that an import of two rows from path gives; "" when it succeeds.
// A failed import writes no list.
QString importCause(const QString& path, const TempProgramFolder& folder)
{
    const QString listPath = folder.file(QStringLiteral("lists/import.adl"));
    QFile::remove(listPath);
    try {
        clsExcelHandler().importFrom(shippedCaptions(), path, listPath,
                                     clsExcelHandler::ColumnCaptions(shippedCaptions()).join(u','), true, 2);
        return QString();
    } catch (const RuntimeError& e) {
        EXPECT_FALSE(QFileInfo::exists(listPath));
        return e.detail();
    }
}

void putLittle(QByteArray& out, quint64 value, int size)
{
    for (int i = 0; i < size; ++i, value >>= 8)
        out += static_cast<char>(value & 0xFF);
}

// A container of count empty stored parts whose end record declares
// declared of them, with the 64-bit end records where the count needs them.
QByteArray emptyParts(int count, quint64 declared)
{
    QByteArray locals;
    QByteArray directory;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "p/" + QByteArray::number(i);
        const quint64 at = static_cast<quint64>(locals.size());
        putLittle(locals, 0x04034b50, 4);
        putLittle(locals, 10, 2);
        locals += QByteArray(20, '\0'); // flags, method, time, date, crc, sizes
        putLittle(locals, static_cast<quint64>(name.size()), 2);
        putLittle(locals, 0, 2);
        locals += name;
        putLittle(directory, 0x02014b50, 4);
        putLittle(directory, 10, 2);
        putLittle(directory, 10, 2);
        directory += QByteArray(20, '\0');
        putLittle(directory, static_cast<quint64>(name.size()), 2);
        directory += QByteArray(12, '\0'); // extra, comment, disk, attributes
        putLittle(directory, at, 4);
        directory += name;
    }
    QByteArray zip = locals + directory;
    const bool wide = declared >= 0xFFFF;
    if (wide) {
        const quint64 record = static_cast<quint64>(zip.size());
        putLittle(zip, 0x06064b50, 4);
        putLittle(zip, 44, 8);
        putLittle(zip, 45, 2);
        putLittle(zip, 45, 2);
        putLittle(zip, 0, 8);
        putLittle(zip, declared, 8);
        putLittle(zip, declared, 8);
        putLittle(zip, static_cast<quint64>(directory.size()), 8);
        putLittle(zip, static_cast<quint64>(locals.size()), 8);
        putLittle(zip, 0x07064b50, 4);
        putLittle(zip, 0, 4);
        putLittle(zip, record, 8);
        putLittle(zip, 1, 4);
    }
    putLittle(zip, 0x06054b50, 4);
    putLittle(zip, 0, 4);
    putLittle(zip, wide ? 0xFFFF : declared, 2);
    putLittle(zip, wide ? 0xFFFF : declared, 2);
    putLittle(zip, static_cast<quint64>(directory.size()), 4);
    putLittle(zip, static_cast<quint64>(locals.size()), 4);
    putLittle(zip, 0, 2);
    return zip;
}

} // namespace

// Nesting beyond any spreadsheet program's is refused before a part is
// parsed, in every part and encoding; what only looks like nesting is read.
TEST(HostileWorkbook, NestingIsBoundedBeforeAPartIsParsed)
{
    const auto tooDeep = [](const QString& part, int levels) {
        return QStringLiteral("damaged workbook: %1: elements nested %2 levels deep, more than 100")
            .arg(part)
            .arg(levels);
    };
    QByteArray deepWorkbook = shippedPart(kWorkbookPart);
    deepWorkbook.replace("<sheets>", nested(430000, R"(<x xmlns:a="u">)") + "<sheets>");
    QByteArray deepRels = shippedPart(kRelsPart);
    deepRels.replace("</Relationships>", nested(100) + "</Relationships>");
    // worksheet and extLst are two levels.
    const auto extLst = [](const QByteArray& inside) {
        return plainSheet("<sheetData/><extLst>" + inside + "</extLst>");
    };
    const struct {
        const char* name;
        QString part;
        QByteArray bytes;
        QString cause; // empty: exported and imported as usual
    } cases[] = {
        {"430,000 nested elements declaring a prefix in the workbook part", kWorkbookPart, deepWorkbook,
         tooDeep(kWorkbookPart, 430001)},
        {"9 million nested elements in a sheet's extension list", kSheetPart, extLst(nested(9000000)),
         tooDeep(kSheetPart, 9000002)},
        {"as deep as the limit", kSheetPart, extLst(nested(98, R"(<x xmlns:a="u">)")), QString()},
        {"one level deeper", kSheetPart, extLst(nested(99, R"(<x xmlns:a="u">)")), tooDeep(kSheetPart, 101)},
        {"one level deeper in UTF-16", kSheetPart, inUtf16(extLst(nested(99))), tooDeep(kSheetPart, 101)},
        {"too deep in the relationships", kRelsPart, deepRels, tooDeep(kRelsPart, 101)},
        {"siblings, empty elements, comments, CDATA and instructions", kSheetPart,
         plainSheet(R"(<sheetData><row r="2"><c r="A2" t="inlineStr"><is><t><![CDATA[)" +
                    QByteArray("<x>").repeated(200) + "]]></t></is></c></row></sheetData><extLst>" +
                    QByteArray("<x></x><x/><x a=\"/\"></x>").repeated(200) + "<!--" + QByteArray("<x>").repeated(200) +
                    "--><?pi " + QByteArray("<x>").repeated(200) + "?></extLst>"),
         QString()},
    };
    TempProgramFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workbookWith(folder.path(), QStringLiteral("ExportExcel.xlsx"), {{c.part, c.bytes}});
        const QString cause = c.cause.isEmpty() ? QString() : path + QStringLiteral(": ") + c.cause;
        EXPECT_EQ(importCause(path, folder), cause);
        EXPECT_EQ(exportCause(path), cause);
    }
}

namespace {

// text in UTF-16 with or without a byte order mark, little-endian.
QByteArray utf16(const QByteArray& utf8, bool mark)
{
    const QString text = (mark ? QString(QChar(QChar::ByteOrderMark)) : QString()) + QString::fromUtf8(utf8);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Markup as UTF-7 writes it: "<", ">" and "=" as "+ADw-", "+AD4-" and "+AD0-".
QByteArray inUtf7(QByteArray markup)
{
    return markup.replace("<", "+ADw-").replace(">", "+AD4-").replace("=", "+AD0-");
}

} // namespace

// A part is UTF-8 or UTF-16. Any other encoding, declared however the
// declaration is written, is refused before the parser reads the part: in
// UTF-7 the markup hides from the count of attributes and levels. A byte
// order mark and a declaration that disagree are damage too.
TEST(HostileWorkbook, APartInAnotherEncodingThanUtf8Or16IsRefused)
{
    const auto declared = [](const QByteArray& declaration, const QByteArray& body) {
        return declaration + "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
               body + "</worksheet>";
    };
    const QByteArray cell = R"(<sheetData><row r="9"><c r="A9" t="inlineStr"><is><t>kept</t></is></c></row></sheetData>)";
    QByteArray attributes;
    for (int i = 0; i < 150000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    QByteArray crowdedWorkbook = shippedPart(kWorkbookPart);
    crowdedWorkbook.replace("<workbookPr/>", inUtf7("<workbookPr" + attributes + "/>"));
    crowdedWorkbook.prepend(R"(<?xml version="1.0" encoding="UTF-7"?>)");
    const QByteArray deepSheet =
        declared(R"(<?xml version="1.0" encoding="UTF-7"?>)", inUtf7("<sheetData/><extLst>" + nested(2400000) + "</extLst>"));
    const auto other = [](const char* name) {
        return QStringLiteral("the encoding '%1', not UTF-8 or UTF-16").arg(QLatin1StringView(name));
    };
    const struct {
        const char* name;
        QString part;
        QByteArray bytes;
        QString cause; // empty: read as usual
    } cases[] = {
        {"150,000 attributes in UTF-7", kWorkbookPart, crowdedWorkbook, other("UTF-7")},
        {"2.4 million levels in UTF-7", kSheetPart, deepSheet, other("UTF-7")},
        {"Latin-1", kSheetPart, declared(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", cell), other("ISO-8859-1")},
        {"in small letters", kSheetPart, declared(R"(<?xml version="1.0" encoding="utf-7"?>)", cell), other("utf-7")},
        {"in single quotes", kSheetPart, declared("<?xml version='1.0' encoding='UTF-7'?>", cell), other("UTF-7")},
        {"blanks around the sign", kSheetPart,
         declared("<?xml\tversion = \"1.0\"\r\n  encoding\t=\n 'UTF-7'  standalone=\"yes\" ?>", cell), other("UTF-7")},
        {"after a UTF-8 byte order mark", kSheetPart,
         declared("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-7\"?>", cell), other("UTF-7")},
        {"in UTF-16", kSheetPart, utf16(declared(R"(<?xml version="1.0" encoding="UTF-7"?>)", cell), true),
         other("UTF-7")},
        {"UTF-16 declared, UTF-8 written", kSheetPart, declared(R"(<?xml version="1.0" encoding="UTF-16"?>)", cell),
         QStringLiteral("declared as 'UTF-16' but written in UTF-8")},
        {"UTF-8 declared, UTF-16 written", kSheetPart,
         utf16(declared(R"(<?xml version="1.0" encoding="UTF-8"?>)", cell), true),
         QStringLiteral("declared as 'UTF-8' but written in UTF-16")},
        {"UTF-32", kSheetPart,
         [&] {
             const QByteArray utf8 = declared(R"(<?xml version="1.0"?>)", cell);
             QByteArray wide("\xFF\xFE\0\0", 4);
             for (const char32_t c : QString::fromUtf8(utf8).toUcs4())
                 wide += QByteArray(reinterpret_cast<const char*>(&c), 4);
             return wide;
         }(),
         QStringLiteral("written in UTF-32LE, not in UTF-8 or UTF-16")},
        {"UTF-8 in small letters and single quotes", kSheetPart,
         declared("<?xml version='1.0' encoding = 'utf-8'?>", cell), QString()},
        {"UTF-16 without a declaration", kSheetPart, utf16(declared("", cell), true), QString()},
        {"UTF-16 without a byte order mark", kSheetPart,
         utf16(declared(R"(<?xml version="1.0" encoding="utf-16"?>)", cell), false), QString()},
        {"no declaration", kSheetPart, declared("", cell), QString()},
    };
    TempProgramFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workbookWith(folder.path(), QStringLiteral("ExportExcel.xlsx"), {{c.part, c.bytes}});
        const QString cause =
            c.cause.isEmpty() ? QString() : QStringLiteral("%1: damaged workbook: %2: %3").arg(path, c.part, c.cause);
        EXPECT_EQ(importCause(path, folder), cause);
        if (c.cause.isEmpty()) {
            EXPECT_EQ(rowTexts(path, 9, 1), QStringList{QStringLiteral("kept")});
        }
        EXPECT_EQ(exportCause(path), cause);
    }
}

// Text of the file that a cause names is quoted in a short piece, however
// long it stands in the file.
TEST(HostileWorkbook, CausesQuoteAShortPieceOfTheFile)
{
    const QByteArray letters(2 * 1024 * 1024, 'a');
    const QString shown = QString(40, u'a') + QChar(0x2026);
    const auto sheetRow = [](const QByteArray& row) { return plainSheet("<sheetData>" + row + "</sheetData>"); };
    QByteArray escaping = shippedPart(kRelsPart);
    escaping.replace(R"(Target="/xl/worksheets/sheet1.xml")", "Target=\"" + QByteArray("../").repeated(700000) + "x\"");
    const struct {
        const char* name;
        QString part;
        QByteArray bytes;
        QString cause;
    } cases[] = {
        {"a cell type of 2 MB", kSheetPart,
         sheetRow(R"(<row r="2"><c r="A2" t=")" + letters + R"("><v>1</v></c></row>)"),
         "xl/worksheets/sheet1.xml: cell type '" + shown + "'"},
        {"a row number of 2 MB", kSheetPart, sheetRow(R"(<row r=")" + letters + R"("><c><v>1</v></c></row>)"),
         "xl/worksheets/sheet1.xml: row '" + shown + "' after row 0"},
        {"a cell reference of 2 MB", kSheetPart,
         sheetRow(R"(<row r="2"><c r="A2)" + letters + R"("><v>1</v></c></row>)"),
         "xl/worksheets/sheet1.xml: cell reference 'A2" + QString(38, u'a') + QChar(0x2026) + "' in row 2"},
        {"a shared string index of 2 MB", kSheetPart,
         sheetRow(R"(<row r="2"><c r="A2" t="s"><v>)" + QByteArray(2 * 1024 * 1024, '9') + "</v></c></row>"),
         "xl/worksheets/sheet1.xml: shared string '" + QString(40, u'9') + QChar(0x2026) + "' of 0"},
        {"a relationship target of 2 MB", kRelsPart, escaping,
         "xl/_rels/workbook.xml.rels: target '" + QStringLiteral("../").repeated(14).left(40) + QChar(0x2026) +
             "' leaves the package"},
        {"an encoding name of 2 MB", kSheetPart,
         R"(<?xml version="1.0" encoding=")" + letters + R"("?><worksheet><sheetData/></worksheet>)",
         "xl/worksheets/sheet1.xml: the encoding '" + shown + "', not UTF-8 or UTF-16"},
    };
    TempProgramFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workbookWith(folder.path(), QStringLiteral("ExportExcel.xlsx"), {{c.part, c.bytes}});
        EXPECT_EQ(importCause(path, folder), path + QStringLiteral(": damaged workbook: ") + c.cause);
    }
}

// Two parts of one name are told as such, not in the container library's words.
TEST(HostileWorkbook, APartHeldTwiceIsNamed)
{
    TempProgramFolder folder;
    const QString path =
        copyTo(fixture(QStringLiteral("part-twice.xlsx")), folder.path(), QStringLiteral("ExportExcel.xlsx"));
    const QString cause = path + QStringLiteral(": the workbook holds the part 'xl/worksheets/sheet1.xml' twice");
    EXPECT_EQ(importCause(path, folder), cause);
    EXPECT_EQ(exportCause(path), cause);
}

// A workbook larger than one may be is refused by its size alone, before a
// byte of it is read or reserved, by the import and the export alike.
TEST(HostileWorkbook, AWorkbookOverItsSizeLimitIsRefusedByItsSize)
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("ExportExcel.xlsx"));
    const QByteArray start = readFile(shippedResource(QStringLiteral("ExportExcel.xlsx"))).left(4096);
    clsDatentraegerList list;
    fillList(list, 2);
    const auto exportCauseOf = [&] {
        return errorDetailOf([&] { clsExcelHandler().exportTo(shippedCaptions(), list, path); });
    };
    const auto startOfFile = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(start.size()) : QByteArray();
    };

    makeSparseFile(path, kTwoGigabytes, start);
    EXPECT_EQ(importCause(path, folder), tooLargeCause(path, "128 MB"));
    EXPECT_EQ(exportCauseOf(), tooLargeCause(path, "128 MB"));
    EXPECT_EQ(QFileInfo(path).size(), kTwoGigabytes);
    EXPECT_EQ(startOfFile(), start);

    // One byte over the limit is refused; at the limit the file is read,
    // and refused only for what it holds.
    ASSERT_TRUE(QFile::resize(path, FileLimits::kXlsx + 1));
    EXPECT_TRUE(importCause(path, folder).startsWith(path + QStringLiteral(" is too large to be read: ")));
    EXPECT_TRUE(exportCauseOf().startsWith(path + QStringLiteral(" is too large to be read: ")));
    ASSERT_TRUE(QFile::resize(path, FileLimits::kXlsx));
    EXPECT_EQ(importCause(path, folder), path + QStringLiteral(": Not a zip archive"));
    EXPECT_EQ(exportCauseOf(), path + QStringLiteral(": Not a zip archive"));
    EXPECT_EQ(startOfFile(), start);
}


// Parts by the ten thousand cost the container library time and memory each
// (a million empty ones held the window for ten seconds and took a
// gigabyte): more than a workbook holds are refused from the count in the
// container's end records, before its directory is read.
TEST(HostileWorkbook, AWorkbookOfTooManyPartsIsRefusedByTheirCount)
{
    TempProgramFolder folder;
    const struct {
        const char* name;
        int parts;
        quint64 declared;
        const char* cause; // after the path; "" for a file read, and refused only for what it holds
    } cases[] = {
        {"one over", 10001, 10001, "10001 parts, more than 10000"},
        {"64-bit count", 70000, 70000, "70000 parts, more than 10000"},
        {"a count past the parts", 3, 5000000, "5000000 parts, more than 10000"},
        {"a count short of the parts", 50000, 3, ""},
        {"at the limit", 10000, 10000, ""},
    };
    for (const auto& c : cases) {
        const QString path = folder.write(QStringLiteral("ExportExcel.xlsx"), emptyParts(c.parts, c.declared));
        const QString expected =
            *c.cause ? QStringLiteral("damaged workbook: %1: %2").arg(path, QLatin1String(c.cause)) : QString();
        for (const QString& cause : {importCause(path, folder), exportCause(path)}) {
            if (expected.isEmpty())
                EXPECT_FALSE(cause.contains(QLatin1String("parts, more than"))) << c.name << ": " << cause.toStdString();
            else
                EXPECT_EQ(cause, expected) << c.name;
            EXPECT_FALSE(cause.isEmpty()) << c.name;
        }
    }
}

// A sheet declares at most one column range for each of its 16,384
// columns; more are refused by the export, which copies them (a million
// took seconds), and the file stays as it was. The import never reads them.
TEST(HostileWorkbook, MoreColumnRangesThanColumnsAreRefused)
{
    const auto sheetOf = [](int ranges) {
        return plainSheet("<cols>" + QByteArray(R"(<col min="1" max="1" width="9"/>)").repeated(ranges) +
                          "</cols><sheetData/>");
    };
    const struct {
        const char* name;
        int ranges;
        bool refused;
    } cases[] = {
        {"one for each column", 16384, false},
        {"one more", 16385, true},
        {"a million", 1000000, true},
    };
    TempProgramFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workbookWith(folder.path(), QStringLiteral("ExportExcel.xlsx"), {{kSheetPart, sheetOf(c.ranges)}});
        EXPECT_EQ(importCause(path, folder), QString());
        EXPECT_EQ(exportCause(path), c.refused ? path + QStringLiteral(": damaged workbook: ") + kSheetPart +
                                                     QStringLiteral(": more than 16384 column ranges")
                                               : QString());
    }
}

// A container is opened as other programs open it: dates left empty by a
// writer, or a header's time two seconds off its directory entry, do not
// matter, and the export into such a file replaces it with a workbook that
// this program and another read. Damage that matters is refused with its
// own cause, and the file stays as it was.
TEST(HostileWorkbook, ContainersAreOpenedAsOtherProgramsOpenThem)
{
    const QByteArray good = readFile(fixture(QStringLiteral("titles.xlsx")));
    const QByteArray sheet = "xl/worksheets/sheet1.xml";
    const QString damaged = QStringLiteral("damaged workbook: %1: part 'xl/worksheets/sheet1.xml' ");
    const struct {
        const char* name;
        QByteArray bytes;
        QString cause; // after the path; empty: imported and exported
    } cases[] = {
        {"every date empty",
         withEntries(good,
                     [](QByteArray& b, qsizetype central, qsizetype local, const QByteArray&) {
                         setLittle(b, central + 14, 0, 2);
                         setLittle(b, local + 12, 0, 2);
                     }),
         QString()},
        {"a header's time two seconds off",
         withEntry(good, sheet, [](QByteArray& b, qsizetype, qsizetype local) {
             setLittle(b, local + 10, little(b, local + 10, 2) + 1, 2);
         }),
         QString()},
        {"a checksum that the data does not have", withEntry(good, sheet, [](QByteArray& b, qsizetype central, qsizetype local) {
             setLittle(b, central + 16, little(b, central + 16, 4) ^ 1, 4);
             setLittle(b, local + 14, little(b, local + 14, 4) ^ 1, 4);
         }),
         QStringLiteral("%1: part xl/worksheets/sheet1.xml: CRC error")},
        {"checksums that disagree", withEntry(good, sheet, [](QByteArray& b, qsizetype, qsizetype local) {
             setLittle(b, local + 14, little(b, local + 14, 4) ^ 1, 4);
         }),
         damaged + QStringLiteral("states other sizes, checksum or method in its header than in the directory")},
        {"sizes that disagree", withEntry(good, sheet, [](QByteArray& b, qsizetype, qsizetype local) {
             setLittle(b, local + 22, little(b, local + 22, 4) + 1, 4);
         }),
         damaged + QStringLiteral("states other sizes, checksum or method in its header than in the directory")},
        {"data that runs into the directory", withEntry(good, sheet, [](QByteArray& b, qsizetype central, qsizetype local) {
             setLittle(b, central + 20, 1000000, 4);
             setLittle(b, local + 18, 1000000, 4);
         }),
         damaged + QStringLiteral("is cut short")},
        {"a header of another name", withEntry(good, sheet, [](QByteArray& b, qsizetype, qsizetype local) {
             b[local + 30] = 'X';
         }),
         damaged + QStringLiteral("is named otherwise in its own header")},
        {"no header where the directory places it", withEntry(good, sheet, [](QByteArray& b, qsizetype central, qsizetype) {
             setLittle(b, central + 42, little(b, central + 42, 4) + 1, 4);
         }),
         damaged + QStringLiteral("is missing where the directory places it")},
    };
    TempProgramFolder folder;
    QStringList exported;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.bytes, good);
        const QString path = folder.write(QStringLiteral("%1.xlsx").arg(exported.size()), c.bytes);
        const QString cause = c.cause.isEmpty() ? QString() : c.cause.arg(path);
        EXPECT_EQ(importCause(path, folder), cause);
        EXPECT_EQ(exportCause(path), cause);
        if (!c.cause.isEmpty())
            continue;
        exported << path;
        EXPECT_EQ(rowTexts(path, 2, 2), (QStringList{QStringLiteral("Film 01"), QStringLiteral("DVD")}));
        EXPECT_EQ(rowTexts(path, 5, 2), (QStringList{QStringLiteral("Zebra"), QStringLiteral("VHS")}));
    }
    // The container library and the spreadsheet reader of another program read the result.
    const QString script = QStringLiteral(R"PY(
import sys, zipfile, openpyxl
for path in sys.argv[1:]:
    assert zipfile.ZipFile(path).testzip() is None, path
    print(openpyxl.load_workbook(path).active["A2"].value)
)PY");
    EXPECT_EQ(runPython(script, exported), QStringLiteral("Film 01\n").repeated(exported.size()));
}

// A shared formula whose cells lie outside the range its first cell names
// gives each of them a formula of its own when the export writes over the
// first cell; cells by the thousand with a long formula would fill the
// memory, so the sheet is refused once it would grow beyond what a sheet
// may hold, and the file stays as it was.
TEST(HostileWorkbook, ASharedFormulaThatWouldGrowTheSheetBeyondItsLimitIsRefused)
{
    const QByteArray formula = "A1" + QByteArray("+A1").repeated(16000);
    QByteArray rows = R"(<row r="2"><c r="A2"><f t="shared" si="0" ref="A2">)" + formula + "</f></c></row>";
    for (int row = 3; row <= 2600; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"B" + QByteArray::number(row) +
                "\"><f t=\"shared\" si=\"0\"/></c></row>";
    TempProgramFolder folder;
    const QString path = workbookWith(folder.path(), QStringLiteral("ExportExcel.xlsx"),
                                      {{kSheetPart, plainSheet("<sheetData>" + rows + "</sheetData>")}});
    EXPECT_EQ(exportCause(path), path + QStringLiteral(": ") + kSheetPart + QStringLiteral(": the sheet grows beyond 64 MB"));
}

// Which .xlsx number cells read as dates: the cell's format in the styles
// part, built-in or the workbook's own, and the workbook's date system.
#include "exchange/core/Workbook.h"
#include "exchange/core/ZipArchive.h"
#include "tests/exchange/core/ExchangeFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace exchange_test;

namespace {

const QByteArray kStyles =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="4"><numFmt numFmtId="164" formatCode="dd.mm.yyyy hh:mm"/>)"
    R"(<numFmt numFmtId="165" formatCode="0.0&quot; d&quot;"/><numFmt numFmtId="166" formatCode="[h]:mm"/>)"
    R"(<numFmt numFmtId="14" formatCode="0.00"/></numFmts>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="22"/></cellStyleXfs>)"
    R"(<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="15"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
    R"(<xf numFmtId="166"/><xf numFmtId="14"/></cellXfs></styleSheet>)";

QByteArray sheet(double serial)
{
    const QByteArray n = QByteArray::number(serial, 'g', 17);
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">)"
           R"(<c r="A1" s="1"><v>)" + n + R"(</v></c>)"
           R"(<c r="B1" s="2"><v>)" + n + R"(.5</v></c>)"
           R"(<c r="C1" s="3"><v>0.30000000000000004</v></c>)"
           R"(<c r="D1" s="4"><v>1.5</v></c>)"
           R"(<c r="E1" s="5"><v>5</v></c>)"
           R"(<c r="F1" s="9"><v>6</v></c>)"
           R"(<c r="G1" t="d"><v>2001-04-25T13:05:09Z</v></c>)"
           R"(<c r="H1" s="1" t="b"><v>1</v></c>)"
           R"(<c r="I1" s="1"><v>-3</v></c>)"
           R"(</row></sheetData></worksheet>)";
}

QString workbookWith(const QTemporaryDir& dir, const char* name, const QByteArray& workbookPr, double serial)
{
    const QString path = copyTo(fixture(QStringLiteral("titles.xlsx")), dir.path(), QString::fromLatin1(name));
    ZipArchive zip(path, ZipArchive::Mode::Update);
    QByteArray workbook = zip.read(QStringLiteral("xl/workbook.xml"), 1 << 20);
    workbook.replace("<workbookPr/>", workbookPr);
    const QByteArray cells = sheet(serial);
    zip.replace(QStringLiteral("xl/workbook.xml"), workbook);
    zip.replace(QStringLiteral("xl/styles.xml"), kStyles);
    zip.replace(QStringLiteral("xl/worksheets/sheet1.xml"), cells);
    zip.commit();
    return path;
}

} // namespace

TEST(XlsxDates, TheCellFormatAndTheDateSystemDecide)
{
    QTemporaryDir dir;
    QStringList expected{
        "2001-04-25",          // built-in date format 15
        "2001-04-25 12:00:00", // the workbook's own date and time format
        "0.3",                 // a " d" in quotes is no day
        "",                    // elapsed hours are a time: 1.5 in the date system of the case
        "5",                   // built-in 14 given a number code by the workbook
        "6",                   // a format index beyond the list
        "2001-04-25 13:05:09", // an ISO date cell
        "TRUE",                // a boolean in a date format stays a boolean
        "-3",                  // no day before the first
    };
    const struct {
        const char* name;
        QByteArray workbookPr;
        double serial;
        const char* dayAndAHalf;
    } cases[] = {
        {"1900.xlsx", "<workbookPr/>", 37006, "1900-01-01 12:00:00"},
        // The workbook's own flag counts, not an extension's further down.
        {"1904.xlsx", R"(<workbookPr date1904="true"/><x14:workbookPr date1904="0"/>)", 37006 - 1462,
         "1904-01-02 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expected[3] = QString::fromLatin1(c.dayAndAHalf);
        const auto book = Workbook::open(workbookWith(dir, c.name, c.workbookPr, c.serial));
        EXPECT_EQ(rowTexts(*book, 1, 9), expected);
    }
}

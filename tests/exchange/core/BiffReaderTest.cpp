// The records of the binary workbook format, built here byte by byte where
// the files other programs made (the corpus) do not show a case plainly.
#include "exchange/core/Workbook.h"
#include "exchange/xlsreader/CompoundFile.h"
#include "exchange/xlsreader/BiffReader.h"
#include "platform/RuntimeError.h"
#include "tests/exchange/core/ExchangeFixture.h"
#include "tests/support/ErrorKindOf.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace exchange_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Payload {
    Bytes b;
    Payload& u8(unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); return *this; }
    Payload& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    Payload& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Payload& f64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    Payload& raw(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
    Payload& utf16(const std::u16string& s)
    {
        for (char16_t c : s)
            u16(c);
        return *this;
    }
    // Row, column and cell format of a cell record.
    Payload& place(unsigned row, unsigned column, unsigned xf = 0) { return u16(row).u16(column).u16(xf); }
};

struct Stream {
    Bytes b;
    Stream& record(unsigned type, const Payload& p)
    {
        Payload head;
        head.u16(type).u16(static_cast<unsigned>(p.b.size()));
        b.insert(b.end(), head.b.begin(), head.b.end());
        b.insert(b.end(), p.b.begin(), p.b.end());
        return *this;
    }
    Stream& bof(unsigned version, unsigned type) { return record(0x0809, Payload().u16(version).u16(type).u32(0).u32(0)); }
    Stream& eof() { return record(0x000A, Payload()); }
    Stream& append(const Stream& s)
    {
        b.insert(b.end(), s.b.begin(), s.b.end());
        return *this;
    }
};

// A workbook of the newer format with two sheets, the second active; its
// cells hold every kind of value, their texts split across records.
Bytes biff8Workbook()
{
    // Shared strings: rich-text runs that run over into the next record,
    // characters that go on in 16 bits after a record's end, a phonetic block.
    Payload sst;
    sst.u32(3).u32(3);
    sst.u16(4).u8(0x08).u16(2).raw("fett").u32(0x00010000); // half of the runs
    Payload cont1;
    cont1.u32(0x00020003);                                  // the other half
    cont1.u16(7).u8(0x00).raw("\xC4" "BC");                 // "ÄBC" in 8 bits ...
    Payload cont2;
    cont2.u8(0x01).utf16(u"€xyz");                          // ... "€xyz" in 16
    cont2.u16(2).u8(0x05).u32(6).utf16(u"日本").raw("phonet");

    Stream globals;
    globals.bof(0x0600, 0x0005)
        .record(0x0042, Payload().u16(1200))
        .record(0x0022, Payload().u16(0))
        .record(0x041E, Payload().u16(164).u16(10).u8(0).raw("dd.mm.yyyy"));
    for (unsigned format : {0u, 164u, 22u})
        globals.record(0x00E0, Payload().u16(0).u16(format).u16(0).u16(0).u32(0).u32(0).u32(0).u16(0));
    // Where each sheet begins, the first field of its BOUNDSHEET, is known
    // once the globals are whole.
    const std::size_t firstSheetAt = globals.b.size() + 4;
    globals.record(0x0085, Payload().u32(0).u8(0).u8(0).u8(5).u8(0).raw("Erste"));
    const std::size_t secondSheetAt = globals.b.size() + 4;
    globals.record(0x0085, Payload().u32(0).u8(0).u8(0).u8(6).u8(1).utf16(u"Zweitë"));
    globals.record(0x003D, Payload().u16(0).u16(0).u16(100).u16(100).u16(0x38).u16(1).u16(0).u16(1).u16(600))
        .record(0x00FC, sst)
        .record(0x003C, cont1)
        .record(0x003C, cont2)
        .eof();

    Stream first;
    first.bof(0x0600, 0x0010).record(0x0203, Payload().place(0, 0).f64(1)).eof();

    Payload formulaString;
    formulaString.place(2, 3).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0xFFFF).u16(0).u32(0).u16(0);
    Payload longText;
    longText.u16(13).u8(0).raw("Ergebnis");
    Payload longTextRest;
    longTextRest.u8(0x01).utf16(u" läng");
    Stream second;
    second.bof(0x0600, 0x0010)
        .record(0x0203, Payload().place(0, 0).f64(0.1 + 0.2))
        .record(0x027E, Payload().place(0, 1).u32(42u << 2 | 2))
        .record(0x027E, Payload().place(0, 2).u32(12345u << 2 | 3))
        .record(0x00BD, Payload().u16(0).u16(3).u16(0).u32(7u << 2 | 2).u16(0).u32(8u << 2 | 2).u16(4))
        .record(0x00FD, Payload().place(1, 0).u32(0))
        .record(0x00FD, Payload().place(1, 1).u32(1))
        .record(0x00FD, Payload().place(1, 2).u32(2))
        .record(0x0204, Payload().place(1, 3).u16(5).u8(0).raw("plain"))
        .record(0x0205, Payload().place(2, 0).u8(1).u8(0))
        .record(0x0205, Payload().place(2, 1).u8(0x07).u8(1))
        .record(0x0006, Payload().place(2, 2).f64(2.5).u16(0).u32(0).u16(0))
        .record(0x0006, formulaString)
        .record(0x04BC, Payload().u16(2).u16(2).u8(3).u8(3).u16(0).u16(0)) // a shared formula in between
        .record(0x0207, longText)
        .record(0x003C, longTextRest)
        .record(0x0006, Payload().place(3, 0).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0xFFFF).u16(0).u32(0).u16(0))
        .record(0x0006, Payload().place(3, 1).u8(2).u8(0).u8(0x2A).u8(0).u8(0).u8(0).u16(0xFFFF).u16(0).u32(0).u16(0))
        .record(0x0006, Payload().place(3, 2).u8(3).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0xFFFF).u16(0).u32(0).u16(0))
        .record(0x0203, Payload().place(3, 3, 1).f64(37006))
        .record(0x0203, Payload().place(3, 4, 2).f64(37006.5))
        .bof(0x0600, 0x0020) // a chart embedded in the sheet: its records are not cells
        .record(0x0203, Payload().place(9, 9).f64(99))
        .eof()
        .record(0x0203, Payload().place(4, 0).f64(1))
        .record(0x0203, Payload().place(4, 0).f64(2)) // the same cell again: the later counts
        .eof();

    Bytes out = globals.b;
    const auto put32 = [&](std::size_t at, std::size_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(firstSheetAt, globals.b.size());
    put32(secondSheetAt, globals.b.size() + first.b.size());
    out.insert(out.end(), first.b.begin(), first.b.end());
    out.insert(out.end(), second.b.begin(), second.b.end());
    return out;
}

const std::map<std::pair<int, int>, std::string> kExpected{
    {{1, 1}, "0.3"},         {{1, 2}, "42"},          {{1, 3}, "123.45"},         {{1, 4}, "7"},
    {{1, 5}, "8"},           {{2, 1}, "fett"},        {{2, 2}, "ÄBC€xyz"},        {{2, 3}, "日本"},
    {{2, 4}, "plain"},       {{3, 1}, "TRUE"},        {{3, 2}, "#DIV/0!"},        {{3, 3}, "2.5"},
    {{3, 4}, "Ergebnis läng"}, {{4, 1}, "FALSE"},     {{4, 2}, "#N/A"},           {{4, 4}, "2001-04-25"},
    {{4, 5}, "2001-04-25 12:00:00"}, {{5, 1}, "2"},
};

std::map<std::pair<int, int>, std::string> texts(const xlsreader::SheetRead& read)
{
    std::map<std::pair<int, int>, std::string> out;
    for (const auto& c : read.cells) {
        const auto& t = read.texts[c.text];
        out[{c.row + 1, c.column + 1}] =
            c.isNumber ? QString::number(c.number, 'g', 15).toStdString() : read.textBytes.substr(t.offset, t.length);
    }
    return out;
}

QString writeTemp(const QTemporaryDir& dir, const char* name, const Bytes& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

} // namespace

// Every kind of cell record of the newer format, with texts split over
// records, read in the active sheet, directly and through the reader process.
TEST(BiffReader, ReadsEveryKindOfCell)
{
    const Bytes book = biff8Workbook();
    const xlsreader::SheetRead read = xlsreader::readActiveSheet(book);
    ASSERT_EQ(read.outcome, xlsreader::SheetRead::Outcome::Ok) << read.cause;
    EXPECT_EQ(read.rows, 5u);
    EXPECT_EQ(read.columns, 5u);
    EXPECT_EQ(texts(read), kExpected);

    QTemporaryDir dir;
    const auto wb = Workbook::open(writeTemp(dir, "bare.xls", book));
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 6; ++c) {
            const auto it = kExpected.find({r, c});
            EXPECT_EQ(wb->cell(r, c).asText(), it == kExpected.end() ? QString() : QString::fromStdString(it->second))
                << r << "/" << c;
        }
    }
    EXPECT_EQ(wb->cell(1, 2).kind, WorkbookCell::Kind::Number);
}

// The older formats and an encrypted workbook are named for what they are.
TEST(BiffReader, NamesWhatItDoesNotRead)
{
    QTemporaryDir dir;
    const auto older = [](unsigned type, unsigned version, unsigned sheetType) {
        Stream s;
        s.record(type, Payload().u16(version).u16(sheetType).u16(0));
        return s.eof().b;
    };
    const struct {
        const char* name;
        Bytes bytes;
        const char* is;
    } cases[] = {
        {"excel2.xls", older(0x0009, 2, 0x0010), "an Excel 2 worksheet"},
        {"excel3.xls", older(0x0209, 3, 0x0010), "an Excel 3 worksheet"},
        {"excel4.xls", older(0x0409, 4, 0x0010), "an Excel 4 worksheet"},
        {"excel4chart.xls", older(0x0409, 4, 0x0020), "an Excel 4 chart"},
        {"excel4book.xls", older(0x0409, 4, 0x0100), "an Excel 4 workbook"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeTemp(dir, c.name, c.bytes);
        EXPECT_EQ(errorDetailOf([&] { Workbook::open(path); }),
                  path + " is " + c.is +
                      ", a format that is not read here; save it as an Excel 97-2003 or an Excel workbook (.xlsx)");
    }

    Stream encrypted;
    encrypted.bof(0x0600, 0x0005).record(0x002F, Payload().u16(1).u16(1).raw(std::string(48, 'x'))).eof();
    const QString path = writeTemp(dir, "encrypted.xls", encrypted.b);
    EXPECT_EQ(errorDetailOf([&] { Workbook::open(path); }),
              path + " is a workbook protected by a password, which cannot be read here; save it without the password");
}

// Texts of the older format in the workbook's code page.
TEST(BiffReader, ReadsExcel95TextsInTheirCodePage)
{
    const struct {
        unsigned codePage;
        std::string bytes;
        const char* text;
    } cases[] = {
        {1252, "Gr\xFC\xDF \x80", "Grüß €"},
        {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {932, "\x93\xFA\x96\x7B", "日本"},
        {10000, "\x8A", "ä"},
        {0xFFFF, "\xE9", "é"}, // a code page of no known name reads as Windows' Western one
        // UTF-16 marked, as Gnumeric writes Excel 95 files: a text that
        // Latin-1 holds in 8 bits, any other in 16, neither marked.
        {1200, "fett und normal", "fett und normal"},
        {1200, std::string("r\0o\0t\0 \0\x13\x20\xC4\0", 12), "rot –Ä"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        Stream globals;
        globals.bof(0x0500, 0x0005).record(0x0042, Payload().u16(c.codePage));
        const std::size_t at = globals.b.size() + 4;
        globals.record(0x0085, Payload().u32(0).u8(0).u8(0).u8(1).raw("S")).eof();
        Stream sheet;
        sheet.bof(0x0500, 0x0010)
            .record(0x0204, Payload().place(0, 0).u16(static_cast<unsigned>(c.bytes.size())).raw(c.bytes))
            .record(0x00D6, Payload().place(0, 1).u16(static_cast<unsigned>(c.bytes.size())).raw(c.bytes).u8(0))
            .eof();
        Bytes book = globals.b;
        const std::size_t offset = book.size();
        for (int i = 0; i < 4; ++i)
            book[at + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        book.insert(book.end(), sheet.b.begin(), sheet.b.end());
        const auto read = xlsreader::readActiveSheet(book);
        ASSERT_EQ(read.outcome, xlsreader::SheetRead::Outcome::Ok) << read.cause;
        EXPECT_EQ(texts(read), (std::map<std::pair<int, int>, std::string>{{{1, 1}, c.text}, {{1, 2}, c.text}}));
    }
}

// Whatever a damaged workbook holds, the reader ends with its cells or with
// a cause, never reading past its bytes (the sanitizer build checks that):
// every cut of the built workbook, and random damage to the corpus.
TEST(BiffReader, DamageEndsInACause)
{
    const Bytes book = biff8Workbook();
    for (std::size_t cut = 0; cut < book.size(); ++cut) {
        const Bytes part(book.begin(), book.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto read = xlsreader::readActiveSheet(part);
        if (read.outcome != xlsreader::SheetRead::Outcome::Ok) {
            EXPECT_FALSE(read.cause.empty()) << cut;
        }
    }

    std::mt19937 random(52);
    for (const QString& name : {QStringLiteral("lo-titles.xls"), QStringLiteral("deaths.xls"),
                                QStringLiteral("Test95J.xls"), QStringLiteral("gnumeric-rich-1904-95.xls")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray file = readFile(fixture(QStringLiteral("corpus/") + name));
        const Bytes bytes(file.begin(), file.end());
        Bytes storage;
        const auto stream = xlsreader::workbookStream(bytes, storage);
        ASSERT_TRUE(stream);
        const Bytes good(stream->begin(), stream->end());
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = good;
            for (int k = 0; k < 8; ++k)
                damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            const auto read = xlsreader::readActiveSheet(damaged);
            if (read.outcome == xlsreader::SheetRead::Outcome::Damaged ||
                read.outcome == xlsreader::SheetRead::Outcome::NotRead) {
                EXPECT_FALSE(read.cause.empty());
            }
            for (const auto& c : read.cells) {
                if (!c.isNumber) {
                    ASSERT_LT(c.text, read.texts.size());
                }
            }
        }
    }
}

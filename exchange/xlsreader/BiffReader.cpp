/*
 * Reads one sheet of a workbook stream in the older (version 0x0500, Excel 95) or newer record
 * layout into a SheetRead. It reads the tab that the first WINDOW1 record marks active, else the
 * first sheet. Reader first walks the globals (code page, date mode, formats, XF records, sheet
 * list, shared strings), then jumps to the chosen sheet's offset. There it collects number, text,
 * boolean and error cells, and numbers with a date format become date text. A malformed length or
 * value throws Damage, which readActiveSheet turns into a Damaged outcome, while Excel 2 to 4
 * files, encrypted files and non-worksheets end as NotRead, Password and NoCells. Texts gather in
 * one byte buffer addressed by spans, and finish sorts the cells, keeps one per place and keeps
 * only the texts that cells name.
 */
#include "exchange/xlsreader/BiffReader.h"

#include "exchange/cells/CellText.h"

#include <iconv.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <optional>

namespace xlsreader {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Record types.
constexpr std::uint16_t kBof = 0x0809;
// BOF types of Excel 2, 3 and 4, used only by olderFormat to name a file that is not read.
constexpr std::uint16_t kBof2 = 0x0009;
constexpr std::uint16_t kBof3 = 0x0209;
constexpr std::uint16_t kBof4 = 0x0409;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;

// Sheet types of a BOF record.
constexpr std::uint16_t kGlobals = 0x0005;
constexpr std::uint16_t kWorksheet = 0x0010;

// Columns must fit the 8-bit column of a SheetCell, and checkedColumn rejects any column from 256
// on.
constexpr std::uint32_t kMaxColumns = 256;

// Thrown from any depth on malformed data and caught only in readActiveSheet.
struct Damage {
    std::string cause;
};

[[noreturn]] void damaged(std::string cause) { throw Damage{std::move(cause)}; }

// These little-endian readers do no bounds checks; the callers here check the bytes first.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t u32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Builds the 64 IEEE bits as a little-endian integer and copies them into a double, avoiding an
// unaligned or aliasing access to the bytes.
double f64(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | p[i];
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// data points into the workbook stream and is valid only as long as those bytes are.
struct Record {
    std::uint16_t type = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// The records of the stream from a position on; a record that runs past
// the stream's end is damage.
class Records {
public:
    Records(Bytes stream, std::size_t at) : m_stream(stream), m_at(at) {}

    // A record header is 4 bytes (type, size), so 1 to 3 trailing bytes count as the end.
    bool atEnd() const { return m_stream.size() - m_at < 4; }

    Record next()
    {
        if (atEnd())
            damaged("the records end before the sheet does");
        Record r;
        r.type = u16(&m_stream[m_at]);
        r.size = u16(&m_stream[m_at + 2]);
        // Written as a subtraction so nothing can overflow. With 10 bytes left and a size of 8, 10
        // - 4 = 6 < 8, which is damage.
        if (m_stream.size() - m_at - 4 < r.size)
            damaged("a record runs past the end of the workbook stream");
        r.data = m_stream.data() + m_at + 4;
        m_at += 4 + r.size;
        return r;
    }

    // The type of the next record, without taking it; 0 at the end.
    std::uint16_t peekType() const { return atEnd() ? 0 : u16(&m_stream[m_at]); }

private:
    Bytes m_stream;
    std::size_t m_at;
};

// A record's bytes, read front to back, each read checked against its size.
class Payload {
public:
    // Holds a reference to the record, which must outlive it, and m_what names the record in the
    // damage message.
    explicit Payload(const Record& r, const char* what) : m_r(r), m_what(what) {}

    std::size_t left() const { return m_r.size - m_at; }
    void need(std::size_t n) const
    {
        if (left() < n)
            damaged(std::string("a ") + m_what + " record is too short");
    }
    const std::uint8_t* take(std::size_t n)
    {
        need(n);
        const std::uint8_t* p = m_r.data + m_at;
        m_at += n;
        return p;
    }
    std::uint8_t u8() { return *take(1); }
    std::uint16_t u16() { return xlsreader::u16(take(2)); }
    std::uint32_t u32() { return xlsreader::u32(take(4)); }
    double f64() { return xlsreader::f64(take(8)); }

private:
    const Record& m_r;
    const char* m_what;
    std::size_t m_at = 0;
};

// Encodes one code point as 1 to 4 UTF-8 bytes chosen by its range; the callers here pass at most
// 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Text of the newer format: 8-bit characters are the low bytes of UTF-16
// (Latin-1), 16-bit ones UTF-16LE. A surrogate without its partner reads as
// the replacement character.
class Utf16Text {
public:
    explicit Utf16Text(std::string& out) : m_out(out) {}
    // Flushing on destruction turns a high surrogate left at the end into U+FFFD.
    ~Utf16Text() { flush(); }

    void add8(const std::uint8_t* p, std::size_t n)
    {
        // An 8-bit run breaks any surrogate pair, and each byte is its own code point.
        flush();
        for (std::size_t i = 0; i < n; ++i)
            appendUtf8(m_out, p[i]);
    }
    void add16(const std::uint8_t* p, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t c = xlsreader::u16(p + 2 * i);
            // A high surrogate waits in m_high for its partner, and a second high surrogate first
            // flushes the waiting one as U+FFFD.
            if (c >= 0xD800 && c < 0xDC00) {
                flush();
                m_high = c;
            } else if (c >= 0xDC00 && c < 0xE000) {
                if (m_high) {
                    // For D83D then DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    appendUtf8(m_out, 0x10000 + ((m_high - 0xD800) << 10) + (c - 0xDC00));
                    m_high = 0;
                } else {
                    appendUtf8(m_out, 0xFFFD);
                }
            } else {
                flush();
                appendUtf8(m_out, c);
            }
        }
    }

private:
    void flush()
    {
        if (m_high)
            appendUtf8(m_out, 0xFFFD);
        m_high = 0;
    }

    std::string& m_out;
    std::uint32_t m_high = 0;
};

// A record with the CONTINUE records after it, read as one run of bytes;
// only a text's characters see the seams, where each continuation begins
// with a new flag byte for the characters that follow.
class Continued {
public:
    // Parts are added in stream order: the record itself, then each CONTINUE record after it.
    void add(const Record& r) { m_parts.push_back(r); }

    std::uint8_t u8()
    {
        // Exhausted parts are stepped over without reading a flag byte, so numbers and lengths may
        // straddle a seam.
        while (m_part < m_parts.size() && m_at == m_parts[m_part].size) {
            ++m_part;
            m_at = 0;
        }
        if (m_part >= m_parts.size())
            damaged("a text runs past the end of its records");
        return m_parts[m_part].data[m_at++];
    }
    std::uint16_t u16()
    {
        const std::uint8_t a = u8();
        return static_cast<std::uint16_t>(a | (u8() << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t a = u16();
        return a | static_cast<std::uint32_t>(u16()) << 16;
    }
    void skip(std::uint64_t n)
    {
        while (n > 0) {
            if (m_part >= m_parts.size())
                damaged("a text runs past the end of its records");
            // Skipping may cross several parts. n is 64-bit because 4 * runs plus the phonetic
            // size can exceed one record.
            const std::size_t here = std::min<std::uint64_t>(n, m_parts[m_part].size - m_at);
            m_at += here;
            n -= here;
            if (n > 0) {
                ++m_part;
                m_at = 0;
            }
        }
    }
    // Bytes as they stand, across records (the older format's texts).
    std::string bytes(std::size_t n)
    {
        std::string out;
        out.reserve(n);
        while (n > 0) {
            if (atEnd())
                damaged("a text runs past the end of its records");
            // Unlike characters(), no flag byte is taken at a seam here.
            const std::size_t here = std::min(n, m_parts[m_part].size - m_at);
            out.append(reinterpret_cast<const char*>(m_parts[m_part].data + m_at), here);
            m_at += here;
            n -= here;
        }
        return out;
    }

    bool atEnd()
    {
        // Steps past exhausted parts, so this is true only when no byte is left in any part.
        while (m_part < m_parts.size() && m_at == m_parts[m_part].size) {
            ++m_part;
            m_at = 0;
        }
        return m_part >= m_parts.size();
    }

    // A string of the newer format: characters count, flags, then the
    // rich-text runs and the phonetic block, which are passed over.
    std::string unicodeString()
    {
        std::string text;
        appendUnicodeString(text);
        return text;
    }
    // The same, appended to out.
    void appendUnicodeString(std::string& out)
    {
        // Flag bit 0x01 marks 16-bit characters, 0x08 a run count that follows, and 0x04 a
        // phonetic block size that follows. They are read in that order before the characters.
        const std::uint32_t count = u16();
        const std::uint8_t flags = u8();
        const std::uint32_t runs = (flags & 0x08) ? u16() : 0;
        const std::uint32_t phonetic = (flags & 0x04) ? u32() : 0;
        characters(count, flags & 0x01, out);
        // Each rich-text run takes 4 bytes.
        skip(4ull * runs);
        skip(phonetic);
    }

private:
    void characters(std::uint32_t count, bool wide, std::string& out)
    {
        // One Utf16Text spans all the seams, so a surrogate pair split between two 16-bit parts
        // still combines.
        Utf16Text text(out);
        while (count > 0) {
            if (m_part >= m_parts.size())
                damaged("a text runs past the end of its records");
            const Record& part = m_parts[m_part];
            const std::size_t bytesLeft = part.size - m_at;
            // Only whole characters of the current part are taken. For 300 8-bit characters with
            // 200 bytes left, 200 are added here and the other 100 follow the next part's flag
            // byte, in whatever width it gives.
            const std::size_t available = std::min<std::size_t>(count, wide ? bytesLeft / 2 : bytesLeft);
            if (wide)
                text.add16(part.data + m_at, available);
            else
                text.add8(part.data + m_at, available);
            m_at += wide ? 2 * available : available;
            count -= static_cast<std::uint32_t>(available);
            if (count == 0)
                break;
            // The characters go on in the next record, after their flag byte.
            ++m_part;
            m_at = 0;
            // A continuation of size 0 cannot hold the flag byte.
            if (m_part >= m_parts.size() || m_parts[m_part].size == 0)
                damaged("a text runs past the end of its records");
            wide = m_parts[m_part].data[m_at++] & 0x01;
        }
    }

    std::vector<Record> m_parts;
    std::size_t m_part = 0;
    std::size_t m_at = 0;
};

// Text of the older format in its code page, as UTF-8.
class CodePage {
public:
    // Until a CODEPAGE record sets it, the code page is 1252. The converter is opened only on the
    // first text with a byte from 0x80 on, and only once.
    CodePage() = default;
    ~CodePage()
    {
        if (m_iconv != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_iconv);
    }
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    void set(std::uint16_t codePage) { m_codePage = codePage; }

    std::string decode(const std::uint8_t* p, std::size_t n)
    {
        std::string out;
        if (m_codePage == 1200) {
            // UTF-16 in an Excel 95 workbook: Gnumeric writes a text that
            // Latin-1 holds in 8 bits, any other in 16, and marks neither.
            std::size_t zeros = 0;
            for (std::size_t i = 1; i < n; i += 2)
                zeros += p[i] == 0;
            // At least half the high bytes must be zero. "Ab" stored as 41 00 62 00 has n = 4 and
            // 2 zeros, and 8 >= 4 makes it 16-bit. 41 62 63 64 has no zeros and reads as 8-bit.
            if (n % 2 == 0 && n > 0 && zeros * 4 >= n) {
                Utf16Text(out).add16(p, n / 2);
                return out;
            }
            Utf16Text(out).add8(p, n);
            return out;
        }
        bool ascii = true;
        for (std::size_t i = 0; i < n && ascii; ++i)
            ascii = p[i] < 0x80;
        // All-ASCII text is the same in every code page, so it is returned as it stands without
        // iconv.
        if (ascii)
            return std::string(reinterpret_cast<const char*>(p), n);
        open();
        // When neither the code page nor CP1252 opens, the bytes are read as Latin-1.
        if (m_iconv == reinterpret_cast<iconv_t>(-1)) {
            Utf16Text(out).add8(p, n);
            return out;
        }
        // Clears any shift state an earlier call left in the converter.
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        out.resize(4 * n + 4);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
        std::size_t inLeft = n;
        char* to = out.data();
        std::size_t toLeft = out.size();
        while (inLeft > 0) {
            // iconv returns something other than -1 once all input is converted. On an invalid or
            // incomplete sequence, one byte is skipped and the replacement's three UTF-8 bytes are
            // written.
            if (iconv(m_iconv, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG)
                break; // cannot happen: four bytes of room per byte
            // A byte the code page lacks reads as the replacement character.
            ++in;
            --inLeft;
            if (toLeft >= 3) {
                std::memcpy(to, "\xEF\xBF\xBD", 3);
                to += 3;
                toLeft -= 3;
            }
        }
        // Shrinks the string to the bytes actually written.
        out.resize(out.size() - toLeft);
        return out;
    }

private:
    void open()
    {
        if (m_opened)
            return;
        // Marked opened before trying, so a failed open is not retried for every later text.
        m_opened = true;
        std::string name;
        switch (m_codePage) {
        case 367: name = "ASCII"; break;
        case 10000:
        case 32768: name = "MACINTOSH"; break;
        case 32769: name = "CP1252"; break;
        default: name = "CP" + std::to_string(m_codePage); break;
        }
        m_iconv = iconv_open("UTF-8", name.c_str());
        if (m_iconv == reinterpret_cast<iconv_t>(-1))
            m_iconv = iconv_open("UTF-8", "CP1252");
    }

    std::uint16_t m_codePage = 1252;
    bool m_opened = false;
    iconv_t m_iconv = reinterpret_cast<iconv_t>(-1);
};

// Maps the pages of a fresh block at once: taking them one fault at a time
// costs more than the reading (a virtual machine traps each). Where the
// system cannot, they come as they are touched.
void prefault(const void* data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const std::size_t page = 4096;
    // Only whole pages inside the block are touched, with the start rounded up and the end down.
    // Data at 0x1010 of 10000 bytes ends at 0x3720, giving the single page 0x2000 to 0x3000. The
    // madvise result is not checked.
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

struct Sheet {
    // An offset into the workbook stream, and the sheet type byte from BOUNDSHEET, where readSheet
    // accepts only 0.
    std::uint32_t offset;
    std::uint8_t type;
};

class Reader {
public:
    explicit Reader(Bytes stream) : m_stream(stream) {}

    SheetRead run()
    {
        SheetRead result;
        readGlobals(result);
        // A NotRead or Password outcome from the globals ends the read with no sheet.
        if (result.outcome != SheetRead::Outcome::Ok)
            return result;
        if (m_sheets.empty())
            damaged("it lists no sheet");
        const unsigned tab = m_activeTab.value_or(0);
        // An active tab index beyond the sheet list falls back to the first sheet.
        const Sheet& sheet = m_sheets[tab < m_sheets.size() ? tab : 0];
        readSheet(sheet, result);
        return result;
    }

private:
    Bytes m_stream;
    bool m_biff5 = false;
    bool m_1904 = false;
    CodePage m_codePage;
    // Kept in record order and searched from the back.
    std::vector<std::pair<std::uint16_t, bool>> m_formats; // format index, is a date
    // Indexed by a cell's XF number.
    std::vector<bool> m_xfIsDate;
    std::vector<Sheet> m_sheets;
    std::optional<unsigned> m_activeTab;
    // The shared strings, then every other text of a cell, by index: their
    // places in m_textBytes.
    using TextSpan = SheetRead::TextSpan;
    std::vector<TextSpan> m_texts;
    std::string m_textBytes;
    // Texts below this index are the shared strings; LABELSST may name only these, since the other
    // texts are added per cell afterwards.
    std::size_t m_sstCount = 0;
    // The index of the shared "TRUE" or "FALSE" text plus one, where 0 means not added yet.
    std::uint32_t m_true = 0, m_false = 0;
    std::vector<SheetCell> m_cells;

    void readGlobals(SheetRead& result)
    {
        Records records(m_stream, 0);
        if (records.atEnd())
            damaged("its workbook stream is empty");
        const Record bof = records.next();
        if (bof.type != kBof) {
            // An older BOF's second u16 is its sheet type, passed only when the record holds 4
            // bytes.
            const std::string older =
                olderFormat(bof.type, bof.size >= 4 ? u16(bof.data + 2) : static_cast<std::uint16_t>(0));
            if (!older.empty()) {
                result.outcome = SheetRead::Outcome::NotRead;
                result.cause = older;
                return;
            }
            damaged("its workbook stream does not begin with a workbook");
        }
        Payload p(bof, "BOF");
        const std::uint16_t version = p.u16();
        const std::uint16_t type = p.u16();
        // Version 0x0500 selects the length-and-code-page text layout, and any other version is
        // read with the newer Unicode strings.
        m_biff5 = version == 0x0500;
        if (type != kGlobals)
            damaged("its workbook stream does not begin with the workbook's globals");

        std::vector<Record> formats;
        std::vector<std::uint16_t> xfFormats;
        while (true) {
            // next() throws if the stream ends before the globals' EOF.
            const Record r = records.next();
            if (r.type == kEof)
                break;
            switch (r.type) {
            // An encrypted workbook stops here, with no cells read.
            case kFilePass: result.outcome = SheetRead::Outcome::Password; return;
            case kCodePage: m_codePage.set(Payload(r, "CODEPAGE").u16()); break;
            case kDateMode: m_1904 = Payload(r, "DATEMODE").u16() == 1; break;
            case kFormat: formats.push_back(r); break;
            case kXf: {
                Payload x(r, "XF");
                x.u16();
                // The XF's second u16 is its format index.
                xfFormats.push_back(x.u16());
                break;
            }
            case kBoundSheet: {
                Payload b(r, "BOUNDSHEET");
                const std::uint32_t offset = b.u32();
                b.u8(); // hidden or not: the active tab counts every sheet
                m_sheets.push_back({offset, b.u8()});
                break;
            }
            case kWindow1:
                // Only the first WINDOW1 counts; its active tab follows 10 bytes of other fields.
                if (!m_activeTab) {
                    Payload w(r, "WINDOW1");
                    w.take(10);
                    m_activeTab = w.u16();
                }
                break;
            // readSst also takes the CONTINUE records after SST, so this loop goes on with the
            // record after them.
            case kSst: readSst(r, records); break;
            default: break;
            }
        }
        // The code page is known only now; formats may stand before it.
        for (const Record& r : formats)
            readFormat(r);
        m_xfIsDate.reserve(xfFormats.size());
        for (std::uint16_t f : xfFormats)
            m_xfIsDate.push_back(isDateFormat(f));
    }

    void readFormat(const Record& r)
    {
        Payload p(r, "FORMAT");
        const std::uint16_t index = p.u16();
        std::string code;
        if (m_biff5) {
            const std::uint8_t length = p.u8();
            code = m_codePage.decode(p.take(length), length);
        } else {
            Continued c;
            c.add(r);
            // Continued starts at the record's first byte, so the format index Payload has read is
            // skipped again.
            c.skip(2);
            code = c.unicodeString();
        }
        m_formats.emplace_back(index, celltext::isDateFormatCode(code));
    }

    bool isDateFormat(std::uint16_t index) const
    {
        // The workbook's own code decides, even for a built-in number.
        for (auto it = m_formats.rbegin(); it != m_formats.rend(); ++it) {
            // The last FORMAT with this index wins; only without one does the built-in table
            // decide.
            if (it->first == index)
                return it->second;
        }
        return celltext::isBuiltInDateFormat(index);
    }

    void readSst(const Record& first, Records& records)
    {
        Continued c;
        c.add(first);
        std::size_t bytes = first.size;
        while (records.peekType() == kContinue) {
            const Record r = records.next();
            bytes += r.size;
            c.add(r);
        }
        // Room for the texts as UTF-8, which mostly take no more than half
        // again their stored size, mapped at once.
        m_textBytes.reserve(bytes + bytes / 2);
        prefault(m_textBytes.data(), m_textBytes.capacity());
        c.u32(); // the references to strings, which nothing needs
        const std::uint32_t count = c.u32();
        // A count that the records cannot hold is not believed ahead.
        m_texts.reserve(std::min<std::size_t>(count, first.size));
        // The loop ends at the count or when the bytes run out, so m_sstCount holds the number of
        // strings actually read.
        for (std::uint32_t i = 0; i < count && !c.atEnd(); ++i) {
            const std::size_t offset = m_textBytes.size();
            c.appendUnicodeString(m_textBytes);
            addSpan(offset);
        }
        m_sstCount = m_texts.size();
    }

    // A text of a cell record, after its row, column and format.
    // The text of a cell record from offset on, with the CONTINUE records
    // after it: a text longer than one record goes on there (Gnumeric
    // writes Excel 95 texts so, beyond the 255 characters Excel 95 keeps).
    std::string cellString(const Record& r, std::size_t offset, Records& records)
    {
        // The CONTINUE records are taken from the sheet's Records, so the sheet loop goes on after
        // them.
        Continued c;
        c.add(r);
        while (records.peekType() == kContinue)
            c.add(records.next());
        // The offset is 6 for LABEL and RSTRING (row, column, XF) and 0 for STRING. Bytes after
        // the text are not read.
        c.skip(offset);
        if (!m_biff5)
            return c.unicodeString();
        // The older layout has a 16-bit length, then bytes that may run across seams, decoded by
        // the code page.
        const std::uint16_t length = c.u16();
        const std::string bytes = c.bytes(length);
        return m_codePage.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }

    struct Place {
        std::uint32_t row;
        std::uint32_t column;
        std::uint16_t xf;
    };

    void readSheet(const Sheet& sheet, SheetRead& result)
    {
        // Records computes size minus position, which needs the position inside the stream.
        if (sheet.offset >= m_stream.size())
            damaged("a sheet lies beyond the end of the workbook stream");
        Records records(m_stream, sheet.offset);
        const Record bof = records.next();
        if (bof.type != kBof)
            damaged("a sheet does not begin where the workbook says");
        Payload p(bof, "BOF");
        p.u16();
        const std::uint16_t type = p.u16();
        // Both the sheet's BOF and its BOUNDSHEET must say worksheet; an active chart sheet, for
        // example, gives NoCells.
        if (type != kWorksheet || sheet.type != 0) {
            result.outcome = SheetRead::Outcome::NoCells;
            return;
        }

        // About one cell in every 16 bytes of records, as most writers write them.
        m_cells.reserve(std::min<std::size_t>(m_stream.size() - sheet.offset, m_stream.size()) / 16);
        prefault(m_cells.data(), m_cells.capacity() * sizeof(SheetCell));
        // A FORMULA whose text result comes in the STRING record after it.
        bool pending = false;
        Place pendingPlace{0, 0, 0};
        int depth = 0; // charts and other objects embedded in the sheet
        // A last sheet that ends with the stream, without its end record,
        // is read as other programs read it.
        while (!records.atEnd()) {
            const Record r = records.next();
            // Each BOF opens a nested object and its EOF closes it, and only records at depth 0
            // make cells.
            if (r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                if (depth == 0)
                    break;
                --depth;
                continue;
            }
            if (depth > 0)
                continue;
            switch (r.type) {
            case kNumber: {
                Payload c(r, "NUMBER");
                const auto [row, column, xf] = place(c);
                number(row, column, xf, c.f64());
                break;
            }
            case kRk: {
                Payload c(r, "RK");
                const auto [row, column, xf] = place(c);
                number(row, column, xf, rk(c.u32()));
                break;
            }
            case kMulRk: {
                Payload c(r, "MULRK");
                const std::uint16_t row = c.u16();
                std::uint32_t column = c.u16();
                // Row, first column and last column take 6 bytes, then each cell takes 6 (XF, RK
                // value). A 24-byte record holds 3 cells, at the first column and the next two.
                if (r.size < 6 || (r.size - 6) % 6 != 0)
                    damaged("a MULRK record has a wrong length");
                const std::size_t count = (r.size - 6) / 6;
                for (std::size_t i = 0; i < count; ++i, ++column) {
                    const std::uint16_t xf = c.u16();
                    number(row, checkedColumn(column), xf, rk(c.u32()));
                }
                break;
            }
            case kLabelSst: {
                Payload c(r, "LABELSST");
                const auto [row, column, xf] = place(c);
                const std::uint32_t index = c.u32();
                // Indexes from m_sstCount on belong to cell texts, not shared strings.
                if (index >= m_sstCount)
                    damaged("a text cell names a shared string that is not there");
                textAt(row, column, index);
                break;
            }
            case kLabel:
            case kRString: {
                Payload c(r, r.type == kLabel ? "LABEL" : "RSTRING");
                const auto [row, column, xf] = place(c);
                text(row, column, cellString(r, 6, records));
                break;
            }
            case kBoolErr: {
                Payload c(r, "BOOLERR");
                const auto [row, column, xf] = place(c);
                const std::uint8_t value = c.u8();
                // The value byte, then a flag: 0 makes the value a boolean, and anything else
                // makes it an error code.
                const bool isError = c.u8() != 0;
                if (isError)
                    text(row, column, errorText(value));
                else
                    boolean(row, column, value != 0);
                break;
            }
            case kFormula: {
                // A new FORMULA drops any earlier one whose STRING never came.
                pending = false;
                Payload c(r, "FORMULA");
                const auto [row, column, xf] = place(c);
                const std::uint8_t* result = c.take(8);
                // When bytes 6 and 7 are both 0xFF, byte 0 tells the kind of result and byte 2
                // holds a boolean or error value. Any other 8 bytes are the number itself.
                if (result[6] != 0xFF || result[7] != 0xFF) {
                    number(row, column, xf, f64(result));
                    break;
                }
                switch (result[0]) {
                case 0:
                    pending = true;
                    pendingPlace = {row, column, xf};
                    break;
                case 1: boolean(row, column, result[2] != 0); break;
                case 2: text(row, column, errorText(result[2])); break;
                case 3: break; // the empty text
                default: damaged("a formula's result is of no known kind");
                }
                break;
            }
            case kString: {
                if (!pending)
                    break; // a result without its formula is nobody's value
                std::string value = cellString(r, 0, records);
                text(pendingPlace.row, pendingPlace.column, std::move(value));
                pending = false;
                break;
            }
            default: break;
            }
        }
        finish(result);
    }

    static std::uint32_t checkedColumn(std::uint32_t column)
    {
        if (column >= kMaxColumns)
            damaged("a cell lies beyond the last column");
        return column;
    }

    static Place place(Payload& c)
    {
        const std::uint16_t row = c.u16();
        const std::uint16_t column = c.u16();
        return {row, checkedColumn(column), c.u16()};
    }

    static double rk(std::uint32_t v)
    {
        double d = 0;
        if (v & 0x02) {
            // With bit 1 set, the upper 30 bits are a signed integer, and the arithmetic shift
            // keeps the sign. Otherwise they are the top of a double whose low 32 bits are zero.
            // 0x192 gives 402 >> 2 = 100, and 0x193 gives 100 / 100 = 1.
            d = static_cast<double>(static_cast<std::int32_t>(v) >> 2);
        } else {
            const std::uint64_t bits = static_cast<std::uint64_t>(v & 0xFFFFFFFCu) << 32;
            std::memcpy(&d, &bits, sizeof d);
        }
        return (v & 0x01) ? d / 100 : d;
    }

    static std::string errorText(std::uint8_t code)
    {
        // errorCode gives null for an unknown code.
        const char* text = celltext::errorCode(code);
        if (!text)
            damaged("a cell holds an error value of no known kind");
        return text;
    }

    void number(std::uint32_t row, std::uint32_t column, std::uint16_t xf, double value)
    {
        if (!std::isfinite(value))
            damaged("a number cell holds no number");
        // An XF beyond the XF list means no date. When date() declines the value, it stays a
        // number.
        if (xf < m_xfIsDate.size() && m_xfIsDate[xf]) {
            if (auto d = celltext::date(value, m_1904)) {
                text(row, column, std::move(*d));
                return;
            }
        }
        SheetCell cell;
        cell.row = static_cast<std::uint16_t>(row);
        // The column fits 8 bits because checkedColumn limited it.
        cell.column = static_cast<std::uint8_t>(column);
        cell.isNumber = true;
        cell.number = value;
        m_cells.push_back(cell);
    }

    // The text that m_textBytes holds from offset on, as the next text.
    void addSpan(std::size_t offset)
    {
        // The file's size limit keeps the texts far below 4 GB.
        if (m_textBytes.size() > UINT32_MAX)
            damaged("its texts are larger than a workbook holds");
        // Offset and length are 32-bit, which the check above keeps valid.
        m_texts.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(m_textBytes.size() - offset)});
    }

    void text(std::uint32_t row, std::uint32_t column, const std::string& value)
    {
        const std::size_t offset = m_textBytes.size();
        // Every text cell stores its own copy, even of a text that another cell holds.
        m_textBytes += value;
        addSpan(offset);
        textAt(row, column, static_cast<std::uint32_t>(m_texts.size() - 1));
    }

    void boolean(std::uint32_t row, std::uint32_t column, bool value)
    {
        std::uint32_t& index = value ? m_true : m_false;
        // TRUE and FALSE are each stored once; every later boolean cell names the same text.
        if (index == 0) {
            const std::size_t offset = m_textBytes.size();
            m_textBytes += value ? "TRUE" : "FALSE";
            addSpan(offset);
            index = static_cast<std::uint32_t>(m_texts.size());
        }
        textAt(row, column, index - 1);
    }

    void textAt(std::uint32_t row, std::uint32_t column, std::uint32_t index)
    {
        SheetCell cell;
        cell.row = static_cast<std::uint16_t>(row);
        cell.column = static_cast<std::uint8_t>(column);
        cell.text = index;
        m_cells.push_back(cell);
    }

    // Row-major order, each place once: a later record for the same place
    // wins. Only the texts that cells name are kept, in a table of their own.
    void finish(SheetRead& result)
    {
        // The row lies above the column's 16 bits, so keys compare row-major.
        const auto key = [](const SheetCell& c) { return std::uint64_t{c.row} << 16 | c.column; };
        const auto before = [&](const SheetCell& a, const SheetCell& b) { return key(a) < key(b); };
        // Writers put the cells in order; a sort is for those that do not.
        if (!std::is_sorted(m_cells.begin(), m_cells.end(), before))
            std::stable_sort(m_cells.begin(), m_cells.end(), before);
        // UINT32_MAX marks a text not yet kept, and kept texts are renumbered in order of first
        // use.
        std::vector<std::uint32_t> newIndex(m_texts.size(), UINT32_MAX);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            if (i + 1 < m_cells.size() && key(m_cells[i]) == key(m_cells[i + 1]))
                continue;
            SheetCell cell = m_cells[i];
            if (!cell.isNumber) {
                std::uint32_t& to = newIndex[cell.text];
                if (to == UINT32_MAX) {
                    // A cell with an empty text is dropped; an empty shared string, for example,
                    // gives no cell.
                    if (m_texts[cell.text].length == 0)
                        continue;
                    to = static_cast<std::uint32_t>(result.texts.size());
                    result.texts.push_back(m_texts[cell.text]);
                }
                cell.text = to;
            }
            // rows and columns grow to one past the largest row and column kept.
            result.rows = std::max<std::uint32_t>(result.rows, cell.row + 1u);
            result.columns = std::max<std::uint32_t>(result.columns, cell.column + 1u);
            // The cells are compacted in place, with kept never ahead of i.
            m_cells[kept++] = cell;
        }
        m_cells.resize(kept);
        result.cells = std::move(m_cells);
        // The whole buffer moves, so the kept spans still point into it alongside the bytes of
        // unused texts.
        result.textBytes = std::move(m_textBytes);
    }
};

} // namespace

// An empty result means the BOF is none of Excel 2 to 4. Excel 2 is always named a worksheet
// because its sheet type is not read; kBof4 with 0x0100 gives "an Excel 4 workbook".
std::string olderFormat(std::uint16_t type, std::uint16_t sheetType)
{
    const char* version = nullptr;
    switch (type) {
    case kBof2: version = "2"; break;
    case kBof3: version = "3"; break;
    case kBof4: version = "4"; break;
    default: return std::string();
    }
    std::string kind = "worksheet";
    if (type != kBof2) {
        switch (sheetType) {
        case 0x0020: kind = "chart"; break;
        case 0x0040: kind = "macro sheet"; break;
        case 0x0100: kind = "workbook"; break;
        default: break;
        }
    }
    return std::string("an Excel ") + version + " " + kind;
}

SheetRead readActiveSheet(Bytes stream)
{
    // Only Damage is caught here; any other exception leaves this function.
    try {
        return Reader(stream).run();
    } catch (const Damage& d) {
        SheetRead result;
        result.outcome = SheetRead::Outcome::Damaged;
        result.cause = d.cause;
        return result;
    }
}

} // namespace xlsreader

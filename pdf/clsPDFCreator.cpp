/*
 * Writes a PDF 1.3 document into a memory buffer that goes to a WholeFileWriter in chunks and is
 * committed only when ClosePDFFile ends it. InitPDFFile must come first: it opens the file, writes
 * info object 1 and catalog 2, and reserves 3 and 4. Pages and form objects are then written as
 * streams, one open at a time, each followed by an object holding its length. ClosePDFFile writes
 * resources 4 and page tree 3 from the gathered lists, then the cross-reference table and trailer.
 * BeginPage, EndPage, StartObject, EndObject and DrawObject run inside an Operation, which drops
 * their partial output when they throw.
 */
#include "pdf/clsPDFCreator.h"

#include "data/ProgramFiles.h"
#include "pdf/PdfText.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFileWriter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// Pending bytes go to the file in chunks of about this size.
constexpr std::size_t kChunk = 256 * 1024;
// The highest object number OpenObj accepts; ResourcesObject and PagesObject are stored as 16-bit
// values.
constexpr std::int32_t kMaxObject = 32767;

const char* const kAuthor = "Brenvik";
const char* const kCreator = "clsPDFCreator FREE Version";
const char* const kProducer = "QuorDVD PDF 1.3 writer";

// The magnitude is taken as unsigned, so even the smallest int64 works: -42 gives u = 42, with
// digits filled in from the end and then '-'. The 24 bytes hold 19 digits and a sign.
void appendInt(std::string& out, std::int64_t value)
{
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    const bool negative = value < 0;
    std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (negative)
        *--p = '-';
    out.append(p, static_cast<std::size_t>(end - p));
}

// Ten digits with leading zeros, as a cross-reference entry holds an offset.
void appendOffset(std::string& out, std::int64_t offset)
{
    // Digits are filled in from the right: 1234 becomes 0000001234.
    char buf[10];
    for (int i = 9; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + offset % 10);
        offset /= 10;
    }
    out.append(buf, 10);
}

} // namespace

// Flushes only at the outermost level and before this operation writes: a nested flush would move
// bytes that an enclosing Operation might need to drop. m_start and m_flushedAtStart mark where
// this operation's output begins.
clsPDFCreator::Operation::Operation(clsPDFCreator& writer)
    : m_writer(writer), m_exceptions(std::uncaught_exceptions())
{
    std::string& out = writer.out();
    if (writer.m_operationDepth == 0 && out.size() >= kChunk)
        writer.flush();
    ++writer.m_operationDepth;
    m_start = out.size();
    m_flushedAtStart = writer.m_flushed;
}

// Rolls back only when an exception began during this operation and nothing was flushed since, so
// every byte from m_start on is still in the buffer; otherwise the partial output stays.
clsPDFCreator::Operation::~Operation()
{
    --m_writer.m_operationDepth;
    if (std::uncaught_exceptions() > m_exceptions && m_writer.m_flushed == m_flushedAtStart &&
        m_writer.m_out.size() >= m_start)
        m_writer.m_out.resize(m_start);
}

clsPDFCreator::clsPDFCreator()
{
    setTitle(QStringLiteral("(senza titolo)"));
    setScaleMode(0);
    setPaperSize(0);
    setOrientation(0);
}

clsPDFCreator::~clsPDFCreator() = default;

// Code 255 marks a size given by hand; setPaperSize(255) would change neither side, as it falls to
// the default case.
void clsPDFCreator::setPaperWidth(float value)
{
    m_paperWidth = ToPoints(value);
    m_paperSize = 255;
}

void clsPDFCreator::setPaperHeight(float value)
{
    m_paperHeight = ToPoints(value);
    m_paperSize = 255;
}

// Codes 0 to 3 set both sides in points whatever the scale mode; any other code is stored but
// leaves width and height as they were.
void clsPDFCreator::setPaperSize(std::int32_t code)
{
    m_paperSize = code;
    switch (code) {
    case 0: m_paperWidth = 595.2f; m_paperHeight = 842.0f; break;
    case 1: m_paperWidth = 842.0f; m_paperHeight = 1190.5f; break;
    case 2: m_paperWidth = 612.0f; m_paperHeight = 792.0f; break;
    case 3: m_paperWidth = 612.0f; m_paperHeight = 864.0f; break;
    default: break;
    }
}

// Mode 0 is points, 1 multiplies by 72, 2 by 72/25.4 and 3 by 72/2.54: 210 in mode 2 gives about
// 595.3. Any other mode returns 0.
float clsPDFCreator::ToPoints(float value) const
{
    double points = 0;
    switch (m_scaleMode) {
    case 0: return value;
    case 1: points = double(value) * 72; break;
    case 2: points = double(value) * 72 / 25.4; break;
    case 3: points = double(value) * 72 / 2.54; break;
    default: return 0;
    }
    // Infinite and NaN results pass through; only a finite value too large for float throws, since
    // casting it would be undefined.
    if (std::isfinite(points) && std::fabs(points) > std::numeric_limits<float>::max())
        throw RuntimeError(ErrorKind::Overflow, QStringLiteral("a length beyond single precision"));
    return static_cast<float>(points);
}

float clsPDFCreator::FromPoints(float value) const
{
    switch (m_scaleMode) {
    case 0: return value;
    case 1: return static_cast<float>(double(value) / 72);
    case 2: return static_cast<float>(double(value) / 72 * 25.4);
    case 3: return static_cast<float>(double(value) / 72 * 2.54);
    default: return 0;
    }
}

// Guards access to the buffer: before InitPDFFile or after ClosePDFFile m_file is null and this
// throws.
std::string& clsPDFCreator::out()
{
    if (!m_file)
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("no PDF document is open"));
    return m_out;
}

void clsPDFCreator::num(double value) { PdfText::appendNum(m_out, value, 3); }

void clsPDFCreator::flush()
{
    if (m_out.empty())
        return;
    const auto size = static_cast<qint64>(m_out.size());
    m_file->write(m_out.data(), size);
    m_flushed += size;
    m_out.clear();
}

void clsPDFCreator::requireNoStream(const char* what) const
{
    if (m_stream != Stream::None)
        throw RuntimeError(ErrorKind::Argument,
                           QStringLiteral("%1 while a %2 is open")
                               .arg(QLatin1String(what), m_stream == Stream::Page ? QStringLiteral("page")
                                                                                  : QStringLiteral("form")));
}

// count is the number of new objects the caller will open: 3 for a page (page, contents, length)
// and 2 for a form (form, length).
void clsPDFCreator::requireFreeObjects(std::int32_t count) const
{
    if (HighestObject + count > kMaxObject)
        throw RuntimeError(ErrorKind::Overflow, QStringLiteral("a PDF document of more than 32767 objects"));
}

void clsPDFCreator::WriteLine(std::string_view line)
{
    out().append(line);
    endLine();
}

// Number 0 takes the next free number. A number above HighestObject grows XrefTable with -1, which
// ClosePDFFile writes as a free entry. Reopening a lower number, as 3 and 4 are at close, only
// records its offset.
std::int32_t clsPDFCreator::OpenObj(std::int32_t number)
{
    std::string& o = out();
    if (number == 0)
        number = HighestObject + 1;
    if (number < 0 || number > kMaxObject)
        throw RuntimeError(ErrorKind::Overflow, QStringLiteral("object number %1").arg(number));
    if (number > HighestObject) {
        HighestObject = number;
        XrefTable.resize(static_cast<std::size_t>(number) + 1, -1);
    }
    XrefTable[static_cast<std::size_t>(number)] = position();
    appendInt(o, number);
    o += " 0 obj";
    endLine();
    return number;
}

void clsPDFCreator::CloseObj() { WriteLine("endobj"); }

void clsPDFCreator::InitPDFFile(QString& path)
{
    // A document left unfinished is dropped: the file it was to replace stays.
    m_file.reset();
    // path is both input and output: an empty one becomes one of ten collection file names chosen
    // by a random digit, and the caller sees that name. The clamp keeps the digit within 0 to 9
    // whatever next() returns.
    if (path.isEmpty()) {
        const int digit = std::clamp(static_cast<int>(Random::get().next() * 10), 0, 9);
        path = ProgramFiles::collectionPdf(digit);
    }

    const QString target = Paths::resolve(path);
    // The writer is created before any field changes, so if it throws, FileNumber, OutputPath and
    // the buffers keep their old values.
    auto file = std::make_unique<WholeFileWriter>(target);
    FileNumber = 1;
    OutputPath = target;
    m_file = std::move(file);

    m_out.clear();
    m_out.reserve(kChunk + kChunk / 4);
    m_flushed = 0;
    m_operationDepth = 0;
    m_stream = Stream::None;
    KidsList.clear();
    FontList.clear();
    FontIndex.clear();
    ImageList.clear();
    FormList.clear();
    FormObjects.clear();
    FontTable.clear();
    XrefTable.assign(1, -1);
    HighestObject = 0;
    m_lastFontName.clear();
    m_lastFontBytes.clear();

    WriteLine("%PDF-1.3");

    OpenObj(1);
    std::string& o = m_out;
    o += "<<\r/Title (";
    PdfText::appendEscaped(o, m_title);
    o += ")\r/Author (";
    PdfText::appendEscaped(o, QString::fromLatin1(kAuthor));
    o += ")\r/Creator  (";
    PdfText::appendEscaped(o, QString::fromLatin1(kCreator));
    o += ")\r/Producer (";
    PdfText::appendEscaped(o, QString::fromLatin1(kProducer));
    o += ")\r>>";
    endLine();
    CloseObj();

    OpenObj(2);
    WriteLine("<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
              "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>");
    CloseObj();

    // 3 (pages) and 4 (resources) are written last.
    HighestObject = 4;
    XrefTable.resize(5, -1);
}

std::int16_t clsPDFCreator::BeginPage()
{
    Operation op(*this);
    requireNoStream("a page is begun");
    if (m_pages == std::numeric_limits<std::int16_t>::max())
        throw RuntimeError(ErrorKind::Overflow, QStringLiteral("more than 32767 pages"));
    requireFreeObjects(3);

    // m_pages is counted up before DrawPageObjects, which reads it as the new page's number.
    ++m_pages;
    // Page n, its contents n+1 and their length n+2: the first page is 5, 6 and 7. The length is
    // known only at EndPage, so /Length refers ahead to object n+2.
    const std::int32_t n = OpenObj(0);
    std::string& o = m_out;
    o += "<<\r/Type /Page\r/Parent 3 0 R\r/Contents ";
    appendInt(o, n + 1);
    o += " 0 R\r>>";
    endLine();
    CloseObj();
    appendInt(KidsList, n);
    KidsList += " 0 R ";

    OpenObj(n + 1);
    o += "<< /Length ";
    appendInt(o, n + 2);
    o += " 0 R >>\rstream";
    endLine();
    StreamStart = position();
    m_stream = Stream::Page;

    DrawPageObjects();
    CharSpacing = 0;
    WordSpacing = 0;
    HorizontalScaling = 100;
    return m_pages;
}

void clsPDFCreator::endStream(Stream kind)
{
    if (m_stream != kind)
        throw RuntimeError(ErrorKind::Argument, kind == Stream::Page ? QStringLiteral("no page is open")
                                                                     : QStringLiteral("no form object is open"));
    const std::int64_t length = position() - StreamStart;
    WriteLine("endstream");
    CloseObj();
    m_stream = Stream::None;
    // Takes HighestObject+1, the number the stream's /Length named (n+2 for a page, n+1 for a
    // form), when no other object was opened while the stream was open.
    OpenObj(0);
    appendInt(m_out, length);
    endLine();
    CloseObj();
}

void clsPDFCreator::EndPage()
{
    Operation op(*this);
    endStream(Stream::Page);
}

std::string clsPDFCreator::marginBox() const
{
    // Margin, margin, width minus margin and height minus margin, used as a form's /BBox and the
    // page tree's /CropBox: a margin of 36 on 595.2 by 842 gives 36, 36, 559.2, 806.
    std::string box;
    PdfText::appendNum(box, m_margin);
    box += ' ';
    PdfText::appendNum(box, m_margin);
    box += ' ';
    PdfText::appendNum(box, m_paperWidth - m_margin);
    box += ' ';
    PdfText::appendNum(box, m_paperHeight - m_margin);
    return box;
}

void clsPDFCreator::StartObject(const QString& name, std::int32_t flags)
{
    Operation op(*this);
    requireNoStream("a form object is begun");
    if (FormObjects.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw RuntimeError(ErrorKind::Overflow, QStringLiteral("more than 32767 form objects"));
    requireFreeObjects(2);
    // The box's numbers first, so that a bad size writes nothing.
    const std::string box = marginBox();
    const QByteArray nameBytes = PdfText::toWinAnsi(name);

    const std::int32_t n = OpenObj(0);
    std::string& o = m_out;
    o += "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /";
    o.append(nameBytes.constData(), static_cast<std::size_t>(nameBytes.size()));
    o += "\r/BBox [";
    o += box;
    o += "]\r/Matrix [1 0 0 1 0 0]\r/Length ";
    appendInt(o, n + 1);
    o += " 0 R >>\rstream";
    endLine();
    StreamStart = position();
    m_stream = Stream::Form;

    // FormList gathers the "/name n 0 R" entries for the /XObject dictionary written at close;
    // FormObjects keeps name and flags so that DrawPageObjects draws the form on pages begun
    // later.
    FormList += '/';
    FormList.append(nameBytes.constData(), static_cast<std::size_t>(nameBytes.size()));
    FormList += ' ';
    appendInt(FormList, n);
    FormList += " 0 R \r";
    FormObjects.push_back(FormObjectRecord{name, flags});
}

void clsPDFCreator::EndObject()
{
    Operation op(*this);
    endStream(Stream::Form);
}

void clsPDFCreator::DrawObject(QStringView name)
{
    Operation op(*this);
    m_out += '/';
    PdfText::forEachCode(name, [this](unsigned char c) { m_out += static_cast<char>(c); });
    m_out += " Do";
    endLine();
}

void clsPDFCreator::DrawPageObjects()
{
    const std::int16_t p = m_pages;
    const bool even = p % 2 == 0;
    for (const FormObjectRecord& form : FormObjects) {
        const std::int32_t f = form.flags;
        // Flags 7 (1, 2 and 4 all set) draw on every page, 2 on even pages, and 4 on odd pages,
        // with 8 leaving out page 1. Flags 12 draw on pages 3, 5 and 7 but not 1; flags 2 draw on
        // 2, 4 and 6.
        if ((f & 7) == 7 || (even && (f & 2)) || (!even && (f & 4) && !((f & 8) && p == 1)))
            DrawObject(form.name);
    }
}

void clsPDFCreator::ClosePDFFile()
{
    // Called only for its check that a document is open.
    out();
    requireNoStream("the document is closed");

    // Every number first, so that a bad size writes nothing.
    const std::string box = marginBox();
    std::string media;
    PdfText::appendNum(media, m_paperWidth);
    media += ' ';
    PdfText::appendNum(media, m_paperHeight);

    std::string& o = m_out;
    // Resources 4 and page tree 3 are written now, once the font, image and form lists and the
    // page count are complete.
    ResourcesObject = static_cast<std::int16_t>(OpenObj(4));
    o += "<<\r";
    if (!FontList.empty()) {
        o += "/Font <<\r";
        o += FontList;
        o += ">>\r";
    }
    o += "/ProcSet [/PDF /Text";
    if (!ImageList.empty())
        o += " /ImageB /ImageC /ImageI";
    o += " ]\r";
    if (!ImageList.empty() || !FormList.empty()) {
        o += "/XObject <<\r";
        o += ImageList;
        o += '\r';
        o += FormList;
        o += ">>\r";
    }
    o += ">>";
    endLine();
    CloseObj();

    PagesObject = static_cast<std::int16_t>(OpenObj(3));
    o += "<<\r/Type /Pages\r/Count ";
    appendInt(o, m_pages);
    o += "\r/MediaBox [0 0 ";
    o += media;
    o += "]\r/CropBox [";
    o += box;
    o += "]\r";
    if (m_orientation == 1)
        o += "/Rotate 90";
    o += "\r/Kids [";
    o += KidsList;
    o += " ]\r/Resources ";
    appendInt(o, ResourcesObject);
    o += " 0 R\r>>";
    endLine();
    CloseObj();

    const std::int64_t xref = position();
    WriteLine("xref");
    // One subsection from object 0 with HighestObject+1 entries; entry 0 heads the free list with
    // generation 65535.
    o += "0 ";
    appendInt(o, HighestObject + 1);
    endLine();
    WriteLine("0000000000 65535 f");
    for (std::int32_t i = 1; i <= HighestObject; ++i) {
        const std::int64_t offset = XrefTable[static_cast<std::size_t>(i)];
        // A number never written is a free entry, so every number has its 20 bytes.
        if (offset < 0) {
            WriteLine("0000000000 65535 f");
        } else {
            appendOffset(o, offset);
            o += " 00000 n";
            endLine();
        }
        // No Operation guards this loop, so the table flushes itself in chunks when it is large.
        if (o.size() >= kChunk)
            flush();
    }
    o += "trailer\r<<\r/Size ";
    appendInt(o, HighestObject + 1);
    o += "\r/Info 1 0 R\r/Root 2 0 R\r>>";
    endLine();
    o += "startxref\r";
    appendInt(o, xref);
    endLine();
    WriteLine("%%EOF\r");

    flush();
    // m_file is moved out first, so the creator holds no document afterwards, even if commit
    // throws, and any later write fails in out().
    std::unique_ptr<WholeFileWriter> file = std::move(m_file);
    file->commit();
}

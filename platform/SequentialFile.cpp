/*
 * Reads a whole file once into m_text, decoded by decode(), then hands out lines and
 * comma-separated items as views. Meanwhile m_pos and m_lineEndsPassed advance, so that atLine()
 * can name the line an error came from. Writing gathers UTF-8 lines ending in CR LF in
 * m_unwritten. Append hands each line to a QFile at once; Output hands blocks to a WholeFileWriter
 * that replaces the file only at close(). open() resets every field first, so one object can be
 * opened again for another file or mode.
 */
#include "platform/SequentialFile.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <new>
#include <utility>

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray& bytes)
{
    // One character per byte. Bytes below 0x80 and from 0xA0 up keep their value, as in Latin-1,
    // and the 32 bytes between them are looked up in the table.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

// A file is written even where its folder (lists, longtexts, ...) is still missing.
void makeParentFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.dir().exists())
        QDir().mkpath(info.absolutePath());
}

// Only space and tab separate items; other white space belongs to the item.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

} // namespace

SequentialFile::SequentialFile() = default;

SequentialFile::SequentialFile(const QString& path, Mode mode, qint64 maxBytes) { open(path, mode, maxBytes); }

// A rewrite not closed is dropped by its writer.
SequentialFile::~SequentialFile() = default;

void SequentialFile::open(const QString& path, Mode mode, qint64 maxBytes)
{
    // Dropping a rewrite that was not closed discards it, so opening again leaves the earlier
    // target file as it was.
    m_out.reset();
    m_rewrite.reset();
    m_unwritten.clear();
    m_mode.reset();
    m_text.clear();
    m_pos = 0;
    m_lineEndsPassed = 0;
    m_lastLine = 0;
    m_path = Paths::resolve(path);

    switch (mode) {
    case Mode::Input: {
        if (m_path.isEmpty())
            throw RuntimeError(ErrorKind::FileNotFound, QStringLiteral("no file was named"));
        try {
            m_text = decode(RegularFile::readAll(m_path, maxBytes));
        } catch (const std::bad_alloc&) {
            throw RuntimeError::outOfMemory(m_path);
        }
        break;
    }
    case Mode::Output: {
        makeParentFolder(m_path);
        m_rewrite = std::make_unique<WholeFileWriter>(m_path);
        break;
    }
    case Mode::Append: {
        makeParentFolder(m_path);
        auto file = std::make_unique<QFile>(m_path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
            throw writeError(*file, errno);
        m_out = std::move(file);
        break;
    }
    }
    // The mode is set only once every step has succeeded. If a step throws, the object stays
    // closed and requireMode() refuses any read or write.
    m_mode = mode;
}

void SequentialFile::close()
{
    if (!m_mode)
        return;
    // Everything is moved out and the mode is cleared before anything can throw. After a failed
    // close() the object is closed, and a second close() returns at once.
    std::unique_ptr<QFileDevice> out = std::move(m_out);
    std::unique_ptr<WholeFileWriter> rewrite = std::move(m_rewrite);
    const QByteArray unwritten = std::exchange(m_unwritten, QByteArray());
    m_mode.reset();
    m_text.clear();
    if (rewrite) {
        // Whatever write() or commit() throws reaches the caller; the writer is destroyed on the
        // way out.
        if (!unwritten.isEmpty())
            rewrite->write(unwritten);
        rewrite->commit();
        return;
    }
    if (!out)
        return;
    // Cleared first, so that a failure which sets no errno is reported with 0 rather than an old
    // value.
    errno = 0;
    const bool ok = out->flush() && out->error() == QFileDevice::NoError;
    const int failure = errno;
    if (!ok) {
        const RuntimeError error = writeError(*out, failure);
        // The file is closed before the error is thrown, so its descriptor does not stay open.
        out->close();
        throw error;
    }
    out->close();
}

RuntimeError SequentialFile::writeError(const QFileDevice& out, int savedErrno) const
{
    return WholeFileWriter::writeError(m_path, &out, savedErrno);
}

void SequentialFile::requireMode(Mode mode) const
{
    const bool writing = mode != Mode::Input;
    // Output and Append both satisfy a request to write, and only Input satisfies one to read.
    // restrictToOwner() asks for Output and is served for Append too.
    if (!m_mode || (writing != (*m_mode != Mode::Input)))
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1 is not open for this").arg(m_path));
}

bool SequentialFile::eof() const { return m_pos >= m_text.size(); }

QStringView SequentialFile::nextLine()
{
    requireMode(Mode::Input);
    m_lastLine = m_lineEndsPassed + 1;
    if (eof())
        throw RuntimeError(ErrorKind::EndOfFile, m_path);
    // Read through a view: the text's own operator[] checks on every
    // character whether it is shared.
    const QStringView text = m_text;
    const qsizetype start = m_pos;
    while (m_pos < text.size() && !isLineEnd(text[m_pos]))
        ++m_pos;
    const QStringView line = text.sliced(start, m_pos - start);
    passLineEnd();
    return line;
}

// A view into the text is never null, so an empty line reads as an empty text.
QString SequentialFile::readLine() { return nextLine().toString(); }

QStringView SequentialFile::readLineView() { return nextLine(); }

void SequentialFile::skipLine() { nextLine(); }

QString SequentialFile::readItem() { return nextItem().toString(); }

QStringView SequentialFile::nextItem()
{
    requireMode(Mode::Input);
    m_lastLine = m_lineEndsPassed + 1;
    if (eof())
        throw RuntimeError(ErrorKind::EndOfFile, m_path);
    const QStringView text = m_text;
    // For " 12 x,7" followed by CR LF: the blank is skipped, the item is "12", " x" is passed
    // over, and the comma is taken. The next call reads "7" and passes the CR LF.
    while (m_pos < text.size() && isBlank(text[m_pos]))
        ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < text.size() && !isBlank(text[m_pos]) && !isLineEnd(text[m_pos]) && text[m_pos] != u',')
        ++m_pos;
    const QStringView item = text.sliced(start, m_pos - start);
    // Whatever follows an item on its line up to the delimiter is not data.
    while (m_pos < text.size() && text[m_pos] != u',' && !isLineEnd(text[m_pos]))
        ++m_pos;
    // An item ending at a comma leaves the reader on the same line; any other end passes the line
    // end, or stays at the end of the text.
    if (m_pos < text.size() && text[m_pos] == u',')
        ++m_pos;
    else
        passLineEnd();
    return item;
}

void SequentialFile::passLineEnd()
{
    const QStringView text = m_text;
    if (m_pos >= text.size())
        return;
    // CR LF counts as one line end. A lone CR or a lone LF counts as one each, so "a", CR, CR, "b"
    // holds two line ends.
    m_pos += text[m_pos] == u'\r' && m_pos + 1 < text.size() && text[m_pos + 1] == u'\n' ? 2 : 1;
    ++m_lineEndsPassed;
}

RuntimeError SequentialFile::atLine(const RuntimeError& error) const
{
    const QString detail =
        error.kind() == ErrorKind::EndOfFile ? QStringLiteral("the file ends before this line") : error.detail();
    return RuntimeError(error.kind(),
                        QStringLiteral("%1, line %2: %3").arg(Paths::shown(m_path)).arg(m_lastLine).arg(detail));
}

double SequentialFile::readNumber()
{
    const QStringView item = nextItem();
    // On the line ",,5", the first two items are empty and read as 0.
    return item.isEmpty() ? 0 : Numbers::parse(item);
}

void SequentialFile::restrictToOwner()
{
    requireMode(Mode::Output);
    // For a rewrite this is the new file, before anything is written into it.
    if (m_rewrite) {
        m_rewrite->restrictToOwner();
        return;
    }
    // For Append this changes the permissions of the existing file itself.
    if (!m_out->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw writeError(*m_out, errno);
}

void SequentialFile::writeLine(const QString& line)
{
    requireMode(Mode::Output);
    m_unwritten.append(line.toUtf8());
    m_unwritten.append("\r\n", 2);
    // A list of many titles is many short lines: a rewrite takes them in
    // blocks, and a failure still shows by the close at the latest.
    constexpr qsizetype kBlock = 64 * 1024;
    // Append hands on every line at once, so a failed write shows at that line. Output waits until
    // 64 KiB have gathered.
    if (!m_rewrite || m_unwritten.size() >= kBlock)
        passOn();
}

void SequentialFile::passOn()
{
    if (m_rewrite) {
        m_rewrite->write(m_unwritten);
        m_unwritten.resize(0); // keeps its room
        return;
    }
    errno = 0;
    // A short write counts as a failure too, and errno is saved before anything else can change
    // it.
    const bool whole = m_out->write(m_unwritten) == m_unwritten.size();
    const int failure = errno;
    m_unwritten.resize(0);
    if (!whole)
        throw writeError(*m_out, failure);
}

void SequentialFile::writeNumber(double value) { writeLine(numberText(value)); }

QString SequentialFile::numberText(double value)
{
    const QString digits = Numbers::toText(value);
    // 4 gives "4", then " 4 "; -2.5 gives "-2.5 ", whose minus sign takes the place of the leading
    // blank.
    return (digits.startsWith(u'-') ? digits : QStringLiteral(" ") + digits) + u' ';
}

QString SequentialFile::decode(const QByteArray& bytes)
{
    QByteArrayView data = bytes;
    if (data.startsWith(kBom))
        data = data.sliced(3);
    // Stateless decoding of the whole text at once: any invalid byte sequence sets hasError().
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    // The fallback decodes the original bytes, including a leading BOM, as Windows-1252.
    return decodeCp1252(bytes);
}

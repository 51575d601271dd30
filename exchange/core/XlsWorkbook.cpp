/*
 * Opens a legacy .xls workbook by running a separate reader program on it and keeping that
 * program's binary answer as the workbook's whole content. The constructor refuses oversized
 * files. runReader starts the reader in a process group of its own and collects its standard
 * output under an answer-size limit, a wall-time limit and the optional goOn callback, turning
 * abnormal ends and non-zero exit codes into errors. parse then checks the answer and builds text
 * spans and cell records that point back into it. cell() looks values up through a per-row index,
 * and every write method throws.
 */
#include "exchange/core/XlsWorkbook.h"

#include "exchange/xlsreader/XlsAnswer.h"
#include "platform/FileLimits.h"
#include "platform/Numbers.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace {

// The reader path set through setReaderProgram; while it is empty, readerProgram falls back to the
// program beside the executable.
QString& readerOverride()
{
    static QString path;
    return path;
}

// The wall-time limit for each later read, starting at kWallTimeMs; setWallTime changes it for
// every workbook opened afterwards.
int& wallTimeMs()
{
    static int ms = XlsWorkbook::kWallTimeMs;
    return ms;
}

[[noreturn]] void damaged(const QString& path, const QString& what)
{
    throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("damaged workbook: %1: %2").arg(path, what));
}

// A reader that is not there is a broken installation, not a bad workbook.
RuntimeError readerNotStarted(const QProcess& reader)
{
    // A missing file gets a message naming only the file; any other failure to start carries the
    // process's own error string.
    const QFileInfo program(reader.program());
    if (!program.exists())
        return RuntimeError(ErrorKind::InputOutput,
                            QStringLiteral("the .xls reader %1 is missing beside the program").arg(program.fileName()));
    return RuntimeError(ErrorKind::InputOutput, QStringLiteral("the .xls reader %1 cannot be started: %2")
                                                    .arg(program.filePath(), reader.errorString()));
}

// A reader that fails on its own account, whatever the workbook holds.
RuntimeError readerFailed(const QString& path, const QString& how)
{
    // Only the reader's file name, not its full path, goes into the message.
    const QString reader = QFileInfo(XlsWorkbook::readerProgram()).fileName();
    return RuntimeError(ErrorKind::InputOutput,
                        QStringLiteral("the .xls reader %1 %2 reading %3").arg(reader, how, path));
}

// Reads the reader's answer front to back; every read is checked against
// what is left.
class AnswerReader {
public:
    // Holds a reference, not a copy, so the bytes must outlive the reader, as m_answer does in
    // parse.
    explicit AnswerReader(const QByteArray& bytes) : m_bytes(bytes) {}

    qsizetype position() const { return m_at; }
    qsizetype left() const { return m_bytes.size() - m_at; }

    bool u8(quint8& v)
    {
        if (left() < 1)
            return false;
        // A failed read leaves v and the position untouched, here and in u32.
        v = static_cast<quint8>(m_bytes[m_at++]);
        return true;
    }

    bool u32(quint32& v)
    {
        if (left() < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData() + m_at);
        // Little-endian: the bytes 01 02 00 00 give 0x0201, that is 513.
        v = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
        m_at += 4;
        return true;
    }

    bool skip(qsizetype n)
    {
        // A negative count is refused, so the position can never move backwards.
        if (n < 0 || left() < n)
            return false;
        m_at += n;
        return true;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

// The cause the reader gave with its exit: a short, printable text after
// its marker; nullopt for anything else.
std::optional<QString> causeIn(const QByteArray& answer)
{
    // Accepts only the marker followed by at least one and at most kMaxCauseBytes bytes, all valid
    // UTF-8 and printable; anything else yields nullopt, and the callers fall back on their own
    // wording.
    const QByteArray marker(xlsanswer::kCauseMagic, sizeof xlsanswer::kCauseMagic);
    if (!answer.startsWith(marker) || answer.size() == marker.size() ||
        answer.size() > marker.size() + qsizetype{xlsanswer::kMaxCauseBytes})
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString cause = utf8.decode(answer.mid(marker.size()));
    if (utf8.hasError())
        return std::nullopt;
    for (const QChar c : cause) {
        if (!c.isPrint())
            return std::nullopt;
    }
    return cause;
}

} // namespace

QString XlsWorkbook::readerProgram()
{
    if (!readerOverride().isEmpty())
        return readerOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quordvd-xls");
}

void XlsWorkbook::setReaderProgram(const QString& path) { readerOverride() = path; }

// Zero or a negative value restores the default.
void XlsWorkbook::setWallTime(int ms) { wallTimeMs() = ms > 0 ? ms : kWallTimeMs; }

XlsWorkbook::XlsWorkbook(const QString& path, const std::function<bool()>& goOn) : m_path(path)
{
    // This refusal and the size check after it both happen before any reader process is started.
    RegularFile::refuseOther(path);
    if (const qint64 size = QFileInfo(path).size(); size > FileLimits::kXls)
        throw RegularFile::tooLarge(path, size, FileLimits::kXls);
    // m_answer must be filled before parse, since the text spans parse records are offsets into it
    // and cell() decodes from it later.
    m_answer = runReader(goOn);
    parse();
}

XlsWorkbook::~XlsWorkbook() = default;

QByteArray XlsWorkbook::runReader(const std::function<bool()>& goOn) const
{
    // One limit for the whole read: starting, answering and ending.
    const QDeadlineTimer deadline(wallTimeMs());
    QDeadlineTimer nextGoOn(kGoOnIntervalMs);
    // The time to wait for the reader before the next look: up to the
    // limit, or up to the next question.
    const auto waitMs = [&] {
        // The earlier of the two timers wins; without goOn only the overall limit counts.
        const QDeadlineTimer until = goOn ? std::min(deadline, nextGoOn) : deadline;
        // Never below 1 ms, so the wait calls always get a positive timeout, even once a timer has
        // expired.
        return static_cast<int>(std::max<qint64>(1, until.remainingTime()));
    };

    QProcess reader;
    // Once the reader has closed its output, waiting for output returns at
    // once: then only its end is waited for.
    bool outputClosed = false;
    // Flipped from the readChannelFinished signal; the loop below reads it to choose which wait to
    // use.
    QObject::connect(&reader, &QProcess::readChannelFinished, [&] { outputClosed = true; });
    reader.setProgram(readerProgram());
    reader.setArguments({m_path});
    // Standard input is empty, so the reader cannot block on input, and its error output is
    // forwarded, leaving standard output for the answer alone.
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A group of its own, so that whatever the reader starts ends with it.
    reader.setChildProcessModifier([] { ::setpgid(0, 0); });
    reader.start(QIODevice::ReadOnly);
    // Starting counts against the same deadline as the rest of the read.
    if (!reader.waitForStarted(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
        throw readerNotStarted(reader);

    QByteArray answer;
    // The answer is mostly smaller than the workbook: room for that at
    // once, rather than growing through copies of itself.
    answer.reserve(std::min<qint64>(kMaxAnswerBytes + 1, QFileInfo(m_path).size() + 4096));
    // The whole group, while the reader is not yet waited for: its number
    // cannot have passed to another process.
    const auto end = [&] {
        // The negative pid kills the whole group; QProcess then kills the reader itself and waits
        // without limit, so it has ended before any error is thrown.
        if (const qint64 pid = reader.processId(); pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        reader.kill();
        reader.waitForFinished(-1);
    };
    // An answer past the limit is the reader's fault, not the workbook's.
    const auto tooLong = [&] {
        // Integer division: the limit is shown in whole megabytes.
        return readerFailed(m_path, QStringLiteral("answered more than the limit of %1 MB")
                                        .arg(kMaxAnswerBytes / (1024 * 1024)));
    };
    // Read up to one byte past the limit, into room that grows no further.
    const auto take = [&] {
        // Once the answer holds one byte past the limit, room is 0 and nothing more is read; that
        // one byte is how an overlong answer is detected without reading all of it.
        const qint64 room = kMaxAnswerBytes + 1 - answer.size();
        const qint64 available = std::min(reader.bytesAvailable(), room);
        if (available <= 0)
            return;
        // Grows by doubling, capped at the limit plus one, so a reader writing in small pieces
        // causes few reallocations.
        if (answer.size() + available > answer.capacity())
            answer.reserve(std::min<qint64>(kMaxAnswerBytes + 1, std::max<qint64>(answer.size() + available,
                                                                                  answer.capacity() * 2)));
        const qsizetype at = answer.size();
        answer.resize(at + available);
        const qint64 got = reader.read(answer.data() + at, available);
        // A read that fails (-1) or brings less than asked shrinks the buffer back to what
        // actually arrived.
        answer.resize(at + std::max<qint64>(got, 0));
    };
    while (true) {
        // Each pass collects output, checks the size, stops if the reader has ended, then checks
        // the wall-time limit and goOn, and only then waits.
        take();
        if (answer.size() > kMaxAnswerBytes) {
            end();
            throw tooLong();
        }
        // Checked after take, so output written just before the end is kept; what is still
        // buffered is drained after the loop.
        if (reader.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            // A slow reader says nothing against the workbook.
            end();
            throw RuntimeError(ErrorKind::InputOutput,
                               QStringLiteral("reading %1 took longer than the limit of %2 s")
                                   .arg(m_path, Numbers::toText(wallTimeMs() / 1000.0)));
        }
        if (goOn && nextGoOn.hasExpired()) {
            if (!goOn()) {
                end();
                throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: reading cancelled").arg(m_path));
            }
            nextGoOn.setRemainingTime(kGoOnIntervalMs);
            continue; // the question took its time: the limit is looked at first
        }
        if (outputClosed)
            reader.waitForFinished(waitMs());
        else
            reader.waitForReadyRead(waitMs());
    }
    // Bytes still buffered after the reader ended are read here, stopping at one byte past the
    // limit.
    while (reader.bytesAvailable() > 0 && answer.size() <= kMaxAnswerBytes)
        take();
    if (answer.size() > kMaxAnswerBytes)
        throw tooLong();

    // A crash or a kill by signal is blamed on the reader, whatever the exit code says.
    if (reader.exitStatus() != QProcess::NormalExit)
        throw readerFailed(m_path, QStringLiteral("crashed"));
    // The exit codes shared with the reader decide the outcome; only kExitOk returns the answer
    // for parsing, and the texts for kExitNotRead and kExitDamaged come from the answer through
    // causeIn.
    switch (reader.exitCode()) {
    case xlsanswer::kExitOk: return answer;
    case xlsanswer::kExitPassword:
        throw RuntimeError(ErrorKind::InputOutput,
                           QStringLiteral("%1 is a workbook protected by a password, which cannot be read here; "
                                          "save it without the password")
                               .arg(m_path));
    case xlsanswer::kExitNotRead:
        throw RuntimeError(ErrorKind::InputOutput,
                           QStringLiteral("%1 is %2, a format that is not read here; save it as an Excel 97-2003 or "
                                          "an Excel workbook (.xlsx)")
                               .arg(m_path, causeIn(answer).value_or(QStringLiteral("an older workbook"))));
    case xlsanswer::kExitNoCells:
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: the active sheet holds no cells").arg(m_path));
    case xlsanswer::kExitUnreadable:
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("cannot read %1").arg(m_path));
    case xlsanswer::kExitDamaged: damaged(m_path, causeIn(answer).value_or(QStringLiteral("its sheets cannot be read")));
    // An exit code not listed above is reported with its number.
    default: throw readerFailed(m_path, QStringLiteral("failed (exit code %1)").arg(reader.exitCode()));
    }
}

// The answer is checked as hostile input: sizes, order and positions.
void XlsWorkbook::parse()
{
    // damaged never returns, so every garbage call ends the parse with an exception.
    const auto garbage = [this](const char* what) {
        damaged(m_path, QStringLiteral("the reader's answer is out of form: %1").arg(QLatin1String(what)));
    };
    AnswerReader in(m_answer);
    quint32 version = 0;
    // The answer is read in this order: magic and version, row and column counts, the text table,
    // then cell records up to the end marker, with nothing after it.
    if (!m_answer.startsWith(QByteArray(xlsanswer::kMagic, sizeof xlsanswer::kMagic)) ||
        !in.skip(sizeof xlsanswer::kMagic) || !in.u32(version) || version != xlsanswer::kVersion)
        garbage("no header");
    if (!in.u32(m_rows) || !in.u32(m_columns) || m_rows > xlsanswer::kMaxRows || m_columns > xlsanswer::kMaxColumns)
        garbage("sheet size");

    quint32 textCount = 0;
    // Each text takes at least 5 bytes, a 4-byte length and one byte since empty texts are
    // refused; a count above left() / 5 cannot fit, which also bounds the reserve below.
    if (!in.u32(textCount) || textCount > in.left() / 5)
        garbage("text count");
    m_texts.reserve(textCount);
    for (quint32 i = 0; i < textCount; ++i) {
        quint32 length = 0;
        if (!in.u32(length) || length == 0)
            garbage("text length");
        const qsizetype at = in.position();
        if (!in.skip(length))
            garbage("truncated");
        // Checked once here, so cell() can decode with fromUtf8 without checking again.
        if (!QByteArrayView(m_answer.constData() + at, length).isValidUtf8())
            garbage("text encoding");
        // Only the place of the text is kept; it is decoded when a cell asks for it.
        m_texts.push_back({static_cast<quint32>(at), length});
    }

    // 13 bytes are a kind byte, a row, a column and a text index; number records take 17, so this
    // is an upper bound.
    m_cells.reserve(static_cast<size_t>(in.left() / 13)); // the shortest cell record
    quint64 previous = 0; // row * 2^16 + column of the last cell
    while (true) {
        quint8 kind = 0;
        if (!in.u8(kind))
            garbage("truncated");
        if (kind == xlsanswer::kEnd)
            break;
        quint32 row = 0;
        quint32 column = 0;
        if (!in.u32(row) || !in.u32(column))
            garbage("truncated");
        if (row < 1 || row > m_rows || column < 1 || column > m_columns)
            garbage("cell outside the sheet");
        // The row goes above the low 16 bits: row 2, column 3 gives 131075. Each place must exceed
        // the previous one, so records come in row-major order without duplicates; the first
        // passes, as row 1 or more gives at least 65536.
        const quint64 place = quint64(row) << 16 | column;
        if (place <= previous)
            garbage("cells out of order");
        previous = place;

        Cell cell{};
        cell.row = row;
        cell.column = static_cast<quint16>(column);
        if (kind == xlsanswer::kNumber) {
            const qsizetype at = in.position();
            if (!in.skip(8))
                garbage("truncated");
            quint64 bits = 0;
            // Assembled from the last byte down, so the eight bytes are read little-endian before
            // being copied into the double.
            for (int i = 7; i >= 0; --i)
                bits = bits << 8 | static_cast<unsigned char>(m_answer[at + i]);
            std::memcpy(&cell.number, &bits, sizeof bits);
            // Infinities and NaN are refused.
            if (!std::isfinite(cell.number))
                garbage("number");
        } else if (kind == xlsanswer::kText) {
            quint32 index = 0;
            // The index must name an entry of the text table read above.
            if (!in.u32(index) || index >= m_texts.size())
                garbage("text index");
            cell.text = true;
            cell.index = index;
        } else {
            garbage("cell kind");
        }
        m_cells.push_back(cell);
    }
    // Bytes after the end marker make the answer malformed.
    if (in.left() != 0)
        garbage("bytes after the end");
    // A counting pass, then prefix sums. With 3 rows, two cells in row 1 and one in row 3: counts
    // [0,2,0,1], sums [0,2,2,3], so row 2 spans m_cells[2..2), empty. This relies on the row-major
    // order checked above.
    m_rowStart.assign(m_rows + 1, 0);
    for (const Cell& c : m_cells)
        ++m_rowStart[c.row];
    for (quint32 r = 1; r <= m_rows; ++r)
        m_rowStart[r] += m_rowStart[r - 1];
}

WorkbookCell XlsWorkbook::cell(int row, int column)
{
    checkCellIndex(row, column);
    // Places beyond the answer's sheet size are empty cells, not errors.
    if (static_cast<quint32>(row) > m_rows || static_cast<quint32>(column) > m_columns)
        return WorkbookCell();
    const auto first = m_cells.begin() + m_rowStart[row - 1];
    const auto last = m_cells.begin() + m_rowStart[row];
    // A binary search by column within the row's slice.
    const auto it = std::lower_bound(first, last, column, [](const Cell& c, int w) { return c.column < w; });
    if (it == last || it->column != column)
        return WorkbookCell();
    if (!it->text)
        return WorkbookCell::ofNumber(it->number);
    const TextSpan& t = m_texts[it->index];
    // Decoded anew from its span on each call.
    return WorkbookCell::ofText(QString::fromUtf8(m_answer.constData() + t.offset, t.length));
}

void XlsWorkbook::setText(int, int, const QString&)
{
    // Each of the three write methods throws the same error.
    throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: this workbook format is only read").arg(m_path));
}

void XlsWorkbook::clearStaleRowsFrom(int, int)
{
    throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: this workbook format is only read").arg(m_path));
}

void XlsWorkbook::save()
{
    throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: this workbook format is only read").arg(m_path));
}

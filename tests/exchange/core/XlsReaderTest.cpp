#include "exchange/core/Workbook.h"
#include "exchange/core/XlsWorkbook.h"
#include "exchange/xlsreader/CompoundFile.h"
#include "platform/RuntimeError.h"
#include "tests/exchange/core/ExchangeFixture.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/SparseFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace exchange_test;

namespace {

std::vector<std::uint8_t> bytesOf(const QString& path)
{
    const QByteArray b = readFile(path);
    return {b.begin(), b.end()};
}

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A stand-in for the reader that writes the given answer and ends as told.
class FakeReader {
public:
    FakeReader(const QByteArray& answer, const QString& ending)
        : m_reader(QStringLiteral("cat '%1'\n%2").arg(writeAnswer(answer), ending))
    {
    }

private:
    QString writeAnswer(const QByteArray& answer)
    {
        const QString path = m_dir.path() + QStringLiteral("/answer.bin");
        QFile a(path);
        EXPECT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(answer);
        return path;
    }

    QTemporaryDir m_dir;
    ScriptedReader m_reader;
};

// An answer in the reader's form, built up piece by piece.
struct Answer {
    QByteArray bytes;
    Answer& raw(const QByteArray& b) { bytes += b; return *this; }
    Answer& u8(quint8 v) { bytes += char(v); return *this; }
    Answer& u32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            bytes += char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Answer& number(quint32 row, quint32 column, double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, 8);
        u8(1).u32(row).u32(column).u32(quint32(bits)).u32(quint32(bits >> 32));
        return *this;
    }
    // A cell of the text at index in the table of texts.
    Answer& text(quint32 row, quint32 column, quint32 index) { return u8(2).u32(row).u32(column).u32(index); }
    Answer& end() { return u8(0); }
};

// The head of an answer with its table of texts.
Answer header(quint32 rows, quint32 columns, std::initializer_list<QByteArray> texts = {})
{
    Answer a = Answer().raw("QXLS").u32(2).u32(rows).u32(columns).u32(quint32(texts.size()));
    for (const QByteArray& t : texts)
        a.u32(quint32(t.size())).raw(t);
    return a;
}

} // namespace

// The workbook stream of a compound file; none in what is no such file.
TEST(XlsReader, FindsTheWorkbookStream)
{
    std::vector<std::uint8_t> storage;
    for (const char* name : {"second-active.xls", "titles.xls"}) {
        SCOPED_TRACE(name);
        const auto stream = xlsreader::workbookStream(bytesOf(fixture(QString::fromLatin1(name))), storage);
        ASSERT_TRUE(stream);
        EXPECT_GE(stream->size(), 4u);
    }
    EXPECT_FALSE(xlsreader::workbookStream({}, storage));
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        xlsreader::workbookStream(bytesOf(fixture(QStringLiteral("damaged-%1.xls").arg(i))), storage);
    }
}

// A damaged container gives no stream, never a loop or a read beyond the
// file (the sanitizer build checks the latter).
TEST(XlsReader, DamagedContainerGivesTheFirstTab)
{
    const std::vector<std::uint8_t> good = bytesOf(fixture(QStringLiteral("second-active.xls")));
    ASSERT_GE(good.size(), 1024u);
    const std::uint32_t dirStart = get32(good, 0x30);
    const std::uint32_t firstFat = get32(good, 0x4C);
    const std::size_t fatAt = (std::size_t{firstFat} + 1) * 512;
    const std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>> damages[] = {
        {"directory chain in a loop", [&](auto& b) { put32(b, fatAt + 4 * dirStart, dirStart); }},
        {"directory beyond the file", [](auto& b) { put32(b, 0x30, 0x00FFFFFF); }},
        {"FAT sector beyond the file", [](auto& b) { put32(b, 0x4C, 0x00FFFFFF); }},
        {"no FAT sector", [](auto& b) { put32(b, 0x4C, 0xFFFFFFFF); }},
        {"list sectors in a loop", [](auto& b) { put32(b, 0x44, 0); std::fill(b.begin() + 512, b.begin() + 1024, 0); }},
        {"odd sector size", [](auto& b) { b[0x1E] = 20; }},
        {"cut after the header", [](auto& b) { b.resize(600); }},
        {"every FAT entry pointing at itself",
         [&](auto& b) {
             for (std::uint32_t i = 0; i < 128; ++i)
                 put32(b, fatAt + 4 * i, i);
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::vector<std::uint8_t> bytes = good;
        damage(bytes);
        QElapsedTimer timer;
        timer.start();
        std::vector<std::uint8_t> storage;
        EXPECT_FALSE(xlsreader::workbookStream(bytes, storage));
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

// The reader's answer is read as hostile: anything out of form is a damaged
// workbook, and a well-formed one gives its cells.
TEST(XlsReader, ChecksTheAnswer)
{
    const QString book = fixture(QStringLiteral("titles.xls"));
    {
        FakeReader reader(header(3, 2, {"zwölf", "elf"}).number(1, 2, 2.5).text(2, 2, 1).text(3, 1, 0).end().bytes,
                          QStringLiteral("exit 0"));
        const auto wb = Workbook::open(book);
        EXPECT_EQ(wb->cell(1, 2).number, 2.5);
        EXPECT_EQ(wb->cell(3, 1).asText(), QString::fromUtf8("zwölf"));
        EXPECT_EQ(wb->cell(2, 2).asText(), QStringLiteral("elf"));
        EXPECT_TRUE(wb->cell(1, 1).isEmpty());
        EXPECT_TRUE(wb->cell(4, 1).isEmpty());
        EXPECT_TRUE(wb->cell(1, 3).isEmpty());
    }
    const std::pair<const char*, QByteArray> bad[] = {
        {"nothing", QByteArray()},
        {"wrong magic", Answer().raw("QXLT").u32(2).u32(1).u32(1).u32(0).end().bytes},
        {"wrong version", Answer().raw("QXLS").u32(1).u32(1).u32(1).u32(0).end().bytes},
        {"truncated header", header(1, 1).bytes.left(10)},
        {"too many rows", header(65537, 1).end().bytes},
        {"too many columns", header(1, 257).end().bytes},
        {"no end", header(1, 1).number(1, 1, 1).bytes},
        {"truncated number", header(1, 1).number(1, 1, 1).bytes.chopped(3)},
        {"truncated text cell", header(1, 1, {"abc"}).text(1, 1, 0).bytes.chopped(1)},
        {"truncated text", header(1, 1, {"abc"}).bytes.chopped(1)},
        {"more texts than the answer holds", Answer().raw("QXLS").u32(2).u32(1).u32(1).u32(0xFFFFFFFF).end().bytes},
        {"text longer than the answer", Answer().raw("QXLS").u32(2).u32(1).u32(1).u32(1).u32(0xFFFFFFFF).raw("ab").end().bytes},
        {"empty text", header(1, 1, {""}).text(1, 1, 0).end().bytes},
        {"invalid UTF-8", header(1, 1, {"\xC3\x28"}).text(1, 1, 0).end().bytes},
        {"text index beyond the texts", header(1, 1, {"a"}).text(1, 1, 1).end().bytes},
        {"not a number", header(1, 1).number(1, 1, std::nan("")).end().bytes},
        {"row zero", header(2, 2).number(0, 1, 1).end().bytes},
        {"row beyond the sheet", header(2, 2).number(3, 1, 1).end().bytes},
        {"column beyond the sheet", header(2, 2).number(1, 3, 1).end().bytes},
        {"same cell twice", header(2, 2).number(1, 1, 1).number(1, 1, 2).end().bytes},
        {"cells out of order", header(2, 2).number(2, 1, 1).number(1, 2, 2).end().bytes},
        {"unknown kind", header(1, 1).u8(7).u32(1).u32(1).end().bytes},
        {"bytes after the end", header(1, 1).end().raw("x").bytes},
    };
    for (const auto& [what, answer] : bad) {
        SCOPED_TRACE(what);
        FakeReader reader(answer, QStringLiteral("exit 0"));
        EXPECT_EQ(errorKindOf([&] { Workbook::open(book); }), ErrorKind::InputOutput);
    }
}

// A reader that is missing, cannot start, crashes or fails reads otherwise
// than a workbook that the reader finds damaged.
TEST(XlsReader, FailuresSayWhoseFaultTheyAre)
{
    const QString book = fixture(QStringLiteral("titles.xls"));
    const QByteArray good = header(1, 1).number(1, 1, 1).end().bytes;
    const struct {
        const char* ending;
        QString cause;
    } cases[] = {
        {"kill -SEGV $$", "the .xls reader reader.sh crashed reading " + book},
        {"exit 5", "the .xls reader reader.sh failed (exit code 5) reading " + book},
        {"exit 3", "damaged workbook: " + book + ": its sheets cannot be read"},
        {"exit 2", "cannot read " + book},
        {"exit 4", book + " is a workbook protected by a password, which cannot be read here; save it without the "
                          "password"},
        {"exit 7", book + ": the active sheet holds no cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        FakeReader reader(good, QString::fromLatin1(c.ending));
        EXPECT_EQ(errorDetailOf([&] { Workbook::open(book); }), c.cause);
    }

    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("quordvd-xls"));
    XlsWorkbook::setReaderProgram(missing);
    EXPECT_EQ(errorDetailOf([&] { Workbook::open(book); }),
              QStringLiteral("the .xls reader quordvd-xls is missing beside the program"));
    QFile file(missing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(QFileDevice::ReadOwner); // not a program
    EXPECT_TRUE(errorDetailOf([&] { Workbook::open(book); })
                    .startsWith("the .xls reader " + missing + " cannot be started: "));
    XlsWorkbook::setReaderProgram(QStringLiteral(QUORDVD_XLS_READER));

    // A workbook far too large is the file's size, told as every reader tells it.
    const QString huge = dir.filePath(QStringLiteral("huge.xls"));
    makeSparseFile(huge, kTwoGigabytes, readFile(book));
    EXPECT_EQ(errorDetailOf([&] { Workbook::open(huge); }), tooLargeCause(huge, "64 MB"));
}

// A good answer still fails when the reader crashes, fails or overruns.
TEST(XlsReader, ReaderFailuresAreFailedReads)
{
    const QString book = fixture(QStringLiteral("titles.xls"));
    const QByteArray good = header(1, 1).number(1, 1, 1).end().bytes;
    for (const char* ending : {"kill -SEGV $$", "exit 3", "exit 4"}) {
        SCOPED_TRACE(ending);
        FakeReader reader(good, QString::fromLatin1(ending));
        EXPECT_EQ(errorKindOf([&] { Workbook::open(book); }), ErrorKind::InputOutput);
    }
    // An answer past the limit is the reader's fault, whether it ends or not.
    for (const QString& output : {QStringLiteral("head -c %1 /dev/zero").arg(XlsWorkbook::kMaxAnswerBytes + 1),
                                  QStringLiteral("exec cat /dev/zero")}) {
        SCOPED_TRACE(output.toStdString());
        FakeReader reader(good, output);
        EXPECT_EQ(errorDetailOf([&] { Workbook::open(book); }),
                  "the .xls reader reader.sh answered more than the limit of 128 MB reading " + book);
    }
    {
        SCOPED_TRACE("no reader");
        XlsWorkbook::setReaderProgram(QStringLiteral("/nonexistent/quordvd-xls"));
        EXPECT_EQ(errorKindOf([&] { Workbook::open(book); }), ErrorKind::InputOutput);
        XlsWorkbook::setReaderProgram(QStringLiteral(QUORDVD_XLS_READER));
    }
}

// A reader that hangs is stopped at the time limit, once for the whole read,
// whether it keeps its output open, closes it, or keeps writing a little.
TEST(XlsReader, AHungReaderIsStoppedAtTheTimeLimit)
{
    constexpr int kLimitMs = 1000;
    const QString book = fixture(QStringLiteral("titles.xls"));
    const struct {
        const char* name;
        const char* script;
        bool asked; // with a question to go on, as the import page asks
    } cases[] = {
        {"silent", "exec sleep 30", false},
        {"output closed", "exec sleep 30 >&-", false},
        {"trickling", "while :; do printf x; sleep 0.05; done", false},
        {"silent, asked to go on", "exec sleep 30", true},
        {"output closed, asked to go on", "exec sleep 30 >&-", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedReader reader(QString::fromLatin1(c.script));
        XlsWorkbook::setWallTime(kLimitMs);
        int asked = 0;
        const std::function<bool()> goOn = [&] { return ++asked > 0; };
        QElapsedTimer timer;
        timer.start();
        try {
            Workbook::open(book, c.asked ? goOn : std::function<bool()>());
            ADD_FAILURE() << "a hung reader gave a workbook";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            // A slow reader is no fault of the workbook's.
            EXPECT_EQ(e.detail(), "reading " + book + " took longer than the limit of 1 s");
        }
        const qint64 elapsed = timer.elapsed();
        EXPECT_GE(elapsed, kLimitMs);
        EXPECT_LT(elapsed, kLimitMs * 3 / 2);
        if (c.asked) {
            EXPECT_GE(asked, kLimitMs / XlsWorkbook::kGoOnIntervalMs / 2);
        }
    }
}

// Whatever the reader started ends with it at the time limit, and when the
// user cancels: nothing of it lives on.
TEST(XlsReader, WhatTheReaderStartedEndsWithIt)
{
    const QString book = fixture(QStringLiteral("titles.xls"));
    QTemporaryDir dir;
    const QString pids = dir.filePath(QStringLiteral("pids"));
    // Alive, not just a process that has ended and waits to be collected.
    const auto alive = [](const QByteArray& pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(')') + 2;
        return state < line.size() && line[state] != 'Z';
    };
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "at the time limit");
        QFile::remove(pids);
        // The reader's own child, and one more below that, both in the background.
        ScriptedReader reader(QStringLiteral("sleep 30 & echo $! >>'%1'\n"
                                             "sh -c 'sleep 30 & echo $! >>\"%1\"; wait' &\n"
                                             "wait")
                                  .arg(pids));
        XlsWorkbook::setWallTime(1000);
        int asked = 0;
        const std::function<bool()> goOn = [&] { return ++asked < 5; };
        QElapsedTimer timer;
        timer.start();
        const QString detail = errorDetailOf([&] { Workbook::open(book, cancelled ? goOn : std::function<bool()>()); });
        EXPECT_LT(timer.elapsed(), 3000);
        EXPECT_EQ(detail, cancelled ? book + ": reading cancelled"
                                    : "reading " + book + " took longer than the limit of 1 s");
        QFile list(pids);
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        const QList<QByteArray> started = list.readAll().trimmed().split('\n');
        ASSERT_EQ(started.size(), 2);
        for (const QByteArray& pid : started) {
            // A killed process is gone at once; give the system a moment to collect it.
            QElapsedTimer gone;
            gone.start();
            while (alive(pid) && gone.elapsed() < 2000)
                QThread::msleep(10);
            EXPECT_FALSE(alive(pid)) << "sleep " << pid.toStdString() << " lives on";
        }
    }
}

// While the reader runs, the question to go on comes again and again (the
// window paints meanwhile); no stops the reader at once, and the read fails.
TEST(XlsReader, TheQuestionToGoOnComesWhileTheReaderRuns)
{
    const QString book = fixture(QStringLiteral("titles.xls"));
    {
        SCOPED_TRACE("answered yes");
        FakeReader reader(header(1, 1).number(1, 1, 7).end().bytes, QStringLiteral("sleep 0.6"));
        int asked = 0;
        const auto wb = Workbook::open(book, [&] { return ++asked > 0; });
        EXPECT_EQ(wb->cell(1, 1).number, 7);
        EXPECT_GE(asked, 2);
    }
    {
        SCOPED_TRACE("answered no");
        ScriptedReader reader(QStringLiteral("exec sleep 30"));
        int asked = 0;
        QElapsedTimer timer;
        timer.start();
        try {
            Workbook::open(book, [&] { return ++asked < 3; });
            ADD_FAILURE() << "a cancelled read gave a workbook";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            EXPECT_TRUE(e.message().contains(QStringLiteral("cancelled"))) << e.what();
        }
        EXPECT_EQ(asked, 3);
        EXPECT_LT(timer.elapsed(), 3000);
    }
}

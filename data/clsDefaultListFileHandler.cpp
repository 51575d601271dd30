/*
 * Keeps a 1-based list of strings and moves it to and from a file of one string per line; slots 1
 * to m_count are the items and slot 0 is not one. Load reads a whole file into a scratch vector
 * before appending it. When a read fails, it stores the file's resolved path in m_unread, and Save
 * then refuses to overwrite that file. Edits write through slot, which grows the vector on demand,
 * and shift items with ShiftDown or ShiftUp before adjusting m_count.
 */
#include "data/clsDefaultListFileHandler.h"

#include "data/clsPathFunctions.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "platform/SequentialFile.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace {

// A file made empty because it was missing holds nothing that a crash could
// lose, so it need not wait for the disk (a game window's score file is made
// so at its first opening).
void createEmpty(const QString& path)
{
    const QString full = Paths::resolve(path);
    const QFileInfo info(full);
    // The folder is made when missing, before the empty file is written into it.
    if (!info.dir().exists())
        QDir().mkpath(info.absolutePath());
    WholeFileWriter::writeFile(full, QByteArray(), WholeFileWriter::Durability::Unsynced);
}

} // namespace

RuntimeError clsDefaultListFileHandler::tooManyLines(const QString& path)
{
    // Short, so that the file's name still fits the status line before it.
    return RuntimeError(ErrorKind::Capacity, QStringLiteral("%1 has more lines than the %2 a line list may hold")
                                                 .arg(Paths::resolve(path))
                                                 .arg(kMaxLines));
}

// The highest index that slot and getElement accept: kSlots, or one past the count when the list
// is longer, capped at kMaxLines; a count of 50000 gives 50001.
int clsDefaultListFileHandler::capacity() const { return std::min(std::max(kSlots, m_count + 1), kMaxLines); }

void clsDefaultListFileHandler::requireRoom() const
{
    if (m_count >= kMaxLines)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("a line list holds at most %1 lines").arg(kMaxLines));
}

QString& clsDefaultListFileHandler::slot(int i)
{
    if (i < 0 || i > capacity())
        throw RuntimeError(ErrorKind::Index, QStringLiteral("line %1").arg(i));
    // Missing slots are created as empty strings up to the one asked for.
    if (static_cast<size_t>(i) >= m_items.size())
        m_items.resize(static_cast<size_t>(i) + 1);
    return m_items[static_cast<size_t>(i)];
}

void clsDefaultListFileHandler::Load(const QString& path, bool createIfMissing, bool clearFirst,
                                     const QString& suffix, bool numbered, qint64 maxBytes)
{
    // A pipe or a folder in the file's place is neither read nor replaced.
    RegularFile::refuseOther(path);
    // Only the count is reset; the old strings stay in their slots until overwritten.
    if (clearFirst)
        m_count = 0;
    const QString full = Paths::resolve(path);
    if (clsPathFunctions::checkIfFileExists(path, 0)) {
        // The lines are taken only once the whole file is read, so a file
        // that fails half-way leaves nothing of it behind.
        std::vector<QString> lines;
        try {
            SequentialFile file(path, SequentialFile::Mode::Input, maxBytes);
            while (!file.eof()) {
                // Checked before each line, so the list can reach kMaxLines exactly; the next line
                // throws.
                if (m_count + std::ssize(lines) >= kMaxLines)
                    throw tooManyLines(full);
                QString line = file.readLine() + suffix;
                if (numbered)
                    line += QString::number(lines.size() + 1);
                lines.push_back(std::move(line));
            }
            // One more than the last index used, since slot 0 is not an item: 5 items plus 3 new
            // lines need 9 slots.
            const size_t end = static_cast<size_t>(m_count) + lines.size() + 1;
            if (m_items.size() < end)
                m_items.resize(end);
            std::move(lines.begin(), lines.end(), m_items.begin() + m_count + 1);
            m_count += static_cast<int>(lines.size());
        } catch (const RuntimeError&) {
            m_unread = full;
            throw;
        } catch (const std::bad_alloc&) {
            m_unread = full;
            throw RuntimeError::outOfMemory(full);
        }
        // A later successful read of the same file lifts the block on saving to it.
        if (m_unread == full)
            m_unread.clear();
        return;
    }
    if (m_unread == full)
        m_unread.clear();
    if (createIfMissing) {
        // An empty list gives an empty file; otherwise the held items are written through Save.
        if (m_count == 0)
            createEmpty(path);
        else
            Save(path);
    }
}

void clsDefaultListFileHandler::Save(const QString& path) const
{
    // Both paths are resolved, so a relative and a full name for the same file are both refused.
    if (!m_unread.isEmpty() && Paths::resolve(path) == m_unread)
        throw RuntimeError::notOverwritten(m_unread);
    SequentialFile file(path, SequentialFile::Mode::Output);
    for (int i = 1; i <= m_count; ++i)
        file.writeLine(m_items[static_cast<size_t>(i)]);
    file.close();
}

QString clsDefaultListFileHandler::getElement(int i) const
{
    if (i < 0 || i > capacity())
        throw RuntimeError(ErrorKind::Index, QStringLiteral("line %1").arg(i));
    // A slot within the capacity that was never created reads as an empty string.
    return static_cast<size_t>(i) < m_items.size() ? m_items[static_cast<size_t>(i)] : QString();
}

void clsDefaultListFileHandler::Add(const QString& s)
{
    requireRoom();
    slot(m_count + 1) = s;
    ++m_count;
}

void clsDefaultListFileHandler::AddToPosition(const QString& s, int pos)
{
    if (pos < 1 || pos > m_count + 1)
        return;
    requireRoom();
    ShiftUp(pos);
    slot(pos) = s;
    ++m_count;
}

void clsDefaultListFileHandler::Change(int i, const QString& s) { slot(i) = s; }

void clsDefaultListFileHandler::Remove(int i)
{
    if (i < 1 || i > m_count)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("line %1 of %2").arg(i).arg(m_count));
    ShiftDown(i);
    --m_count;
}

void clsDefaultListFileHandler::RemoveStr(const QString& s)
{
    for (int i = 1; i <= m_count; ++i) {
        if (m_items[static_cast<size_t>(i)] == s) {
            Remove(i);
            return;
        }
    }
}

void clsDefaultListFileHandler::ShiftDown(int i)
{
    // Slots 1..count always exist, so plain indexing is safe below.
    for (int k = std::max(i, 0); k < m_count; ++k)
        m_items[static_cast<size_t>(k)] = std::move(m_items[static_cast<size_t>(k) + 1]);
    // Slot count gets a copy of the item now below it; removing item 2 of a, b, c leaves a, c with
    // c again in slot 3 once the caller lowers the count.
    if (m_count > std::max(i, 0))
        m_items[static_cast<size_t>(m_count)] = m_items[static_cast<size_t>(m_count) - 1];
}

void clsDefaultListFileHandler::ShiftUp(int i)
{
    const int from = std::max(i, 0);
    if (from > m_count)
        return;
    slot(m_count + 1); // make room before taking references
    // With count 3 and i 2, slot 4 gets c and slot 3 a copy of b, so slot 2 can take the new item.
    for (int k = m_count; k > from; --k)
        m_items[static_cast<size_t>(k) + 1] = std::move(m_items[static_cast<size_t>(k)]);
    m_items[static_cast<size_t>(from) + 1] = m_items[static_cast<size_t>(from)];
}

bool clsDefaultListFileHandler::KillFile(const QString& path) { return QFile::remove(Paths::resolve(path)); }

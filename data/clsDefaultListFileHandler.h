#pragma once

#include "platform/FileLimits.h"
#include "platform/RuntimeError.h"
#include "platform/SequentialFile.h"

#include <QString>
#include <vector>

// A list of strings kept in a file of one string per line. Items are 1-based;
// slots above the count keep what they last held. Unlike its 30000-slot
// origin the list grows past 30000 lines, up to kMaxLines.
class clsDefaultListFileHandler {
public:
    static constexpr int kSlots = 30000;
    // An older-layout list of 9999 titles is read as 159,985 lines; a file of
    // bare line ends within the byte limit would make millions of items.
    static constexpr int kMaxLines = 200000;

    // clearFirst empties the list; an existing file is appended line by line,
    // each line followed by suffix (and its 1-based number when numbered);
    // a missing file is created from the list when createIfMissing. A file
    // larger than maxBytes is refused before it is read; one whose lines
    // would take the list past kMaxLines is a capacity error found while
    // reading, which leaves the list as clearFirst left it.
    void Load(const QString& path, bool createIfMissing, bool clearFirst, const QString& suffix = QString(),
              bool numbered = false, qint64 maxBytes = FileLimits::kText);
    // Items 1 to count, one a line, through a safe rewrite. A file that the
    // last Load of it could not read is not replaced: it may hold lines
    // that this list never took.
    void Save(const QString& path) const;

    int getListSize() const { return m_count; }
    // Slot i (0 to the capacity); index error outside.
    QString getElement(int i) const;
    void Clear() { m_count = 0; }
    // Capacity error, list unchanged, when kMaxLines items are held.
    void Add(const QString& s);
    // 1 <= pos <= count + 1 inserts there; any other pos does nothing. Capacity
    // error, list unchanged, when kMaxLines items are held.
    void AddToPosition(const QString& s, int pos);
    void Change(int i, const QString& s);
    // Index error for an index outside 1 to count.
    void Remove(int i);
    // Removes the first item equal to s (case-sensitive).
    void RemoveStr(const QString& s);
    void ShiftDown(int i);
    void ShiftUp(int i);
    static bool KillFile(const QString& path);
    // The capacity error for the file at path, whose lines are more than a
    // list may hold.
    static RuntimeError tooManyLines(const QString& path);

private:
    QString& slot(int i);
    int capacity() const;
    // Capacity error unless one more item fits.
    void requireRoom() const;

    std::vector<QString> m_items = std::vector<QString>(1);
    int m_count = 0;
    // The full path of the file whose Load failed, "" when none did.
    QString m_unread;
};

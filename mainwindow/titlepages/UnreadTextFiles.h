#pragma once

#include <QString>
#include <QStringList>

// Text files that an editor page found but could not read: too large, a
// pipe or a folder in the file's place, a read that failed. The page shows
// none of what they hold, so a save must not replace them: their text
// would be lost unseen.
class UnreadTextFiles {
public:
    // The file's text, as clsDefaultTextfileHandler::ReadTxtFile gives it. A
    // file that cannot be read is marked, and the RuntimeError naming the
    // cause is thrown on; a read that succeeds clears the mark.
    QString read(const QString& path, bool createIfMissing);
    // clsDefaultTextfileHandler::writeTextFile. A marked file that still
    // stands there is refused with an input/output error naming it and stays
    // whole; one that is gone since may be written again.
    void write(const QString& path, const QString& text);

private:
    QStringList m_paths; // full paths
};

/*
 * Marks a text file while it is being read and clears the mark only after a read that returns;
 * writes check the mark, keyed by the path Paths::resolve gives.
 */
#include "mainwindow/titlepages/UnreadTextFiles.h"

#include "data/clsDefaultTextfileHandler.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"

QString UnreadTextFiles::read(const QString& path, bool createIfMissing)
{
    const QString full = Paths::resolve(path);
    // Marked until the read has succeeded, whatever way it fails.
    if (!m_paths.contains(full))
        m_paths.append(full);
    QString text = clsDefaultTextfileHandler::ReadTxtFile(path, createIfMissing);
    m_paths.removeAll(full);
    return text;
}

void UnreadTextFiles::write(const QString& path, const QString& text)
{
    const QString full = Paths::resolve(path);
    if (m_paths.contains(full) && RegularFile::kindOf(full) != RegularFile::Kind::Missing)
        throw RuntimeError::notOverwritten(full);
    // If writeTextFile throws, the removal below is skipped and any mark stays.
    clsDefaultTextfileHandler::writeTextFile(path, text);
    m_paths.removeAll(full);
}

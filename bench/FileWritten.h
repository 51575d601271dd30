#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>

// A step that replaces a file would leave the last step's file in place if
// it did nothing: the file is dated back to 2000 before the step, so that
// the check after it tells a file it wrote from one it left.
inline void dateBack(const QString& path)
{
    const timespec old[2] = {{946684800, 0}, {946684800, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0);
}

// Whether the file exists and was written since it was dated back.
inline bool writtenSinceDatedBack(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.lastModified().toSecsSinceEpoch() > 946684800;
}

// Why the file is no whole PDF document of the pages, written since it was
// dated back, or "".
inline QString notPdfOf(const QString& path, int pages)
{
    if (!writtenSinceDatedBack(path))
        return QStringLiteral("%1 was not written").arg(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF") ||
        !bytes.contains("/Type /Pages\r/Count " + QByteArray::number(pages)))
        return QStringLiteral("%1 is no whole PDF document of %2 pages").arg(path).arg(pages);
    return {};
}

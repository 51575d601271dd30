/*
 * Gives the status-line reason a requested file cannot be used, checking in this order: no path,
 * the file reader's own refusal, a missing file, and then a general cause.
 */
#include "host/FileRefusal.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"

QString fileRefusal(const QString& path, const QString& noneNamed)
{
    if (path.isEmpty())
        return noneNamed;
    if (QString why = RegularFile::refusal(path); !why.isEmpty())
        return why;
    if (RegularFile::kindOf(path) == RegularFile::Kind::Missing)
        return QStringLiteral("%1 does not exist").arg(Paths::resolve(path));
    return QStringLiteral("%1 cannot be used").arg(Paths::resolve(path));
}

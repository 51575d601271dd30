#include "host/FileRefusal.h"

#include "data/clsPathFunctions.h"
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

QString pictureRefusal(const QString& path, int kind, const QString& noneNamed)
{
    if (!clsPathFunctions::checkIfFileExists(path, 0))
        return fileRefusal(path, noneNamed);
    const QString full = Paths::resolve(path);
    if (!clsPathFunctions::checkIfFileExists(path, kind))
        return QStringLiteral("%1 is no BMP, JPEG or GIF file").arg(full);
    return QStringLiteral("%1 cannot be shown as a picture").arg(full);
}

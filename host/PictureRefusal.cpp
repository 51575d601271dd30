/*
 * Gives the status-line reason a picture could not be shown, checking the same causes as for any
 * file before the picture's type.
 */
#include "host/PictureRefusal.h"

#include "data/clsPathFunctions.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

QString pictureRefusal(const QString& path, int kind, const QString& noneNamed)
{
    if (path.isEmpty())
        return noneNamed;
    if (QString why = RegularFile::refusal(path); !why.isEmpty())
        return why;
    const QString full = Paths::resolve(path);
    if (RegularFile::kindOf(path) == RegularFile::Kind::Missing)
        return QStringLiteral("%1 does not exist").arg(full);
    // A file that exists under kind 0 but fails the given kind is blamed on its type: an existing
    // "scan.png" checked with kind 1 is "no BMP, JPEG or GIF file".
    if (clsPathFunctions::checkIfFileExists(path, 0) && !clsPathFunctions::checkIfFileExists(path, kind))
        return QStringLiteral("%1 is no BMP, JPEG or GIF file").arg(full);
    return QStringLiteral("%1 cannot be shown as a picture").arg(full);
}

#include "platform/RegularFile.h"

#include "platform/Paths.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

RegularFile::Kind RegularFile::kindOf(const QString& path)
{
    const QString full = Paths::resolve(path);
    if (full.isEmpty())
        return Kind::Missing;
    struct stat st {};
    if (::stat(QFile::encodeName(full).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unknown;
    return kindOfMode(st.st_mode);
}

RegularFile::Kind RegularFile::kindOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return Kind::File;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::NamedPipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Unknown;
}

QString RegularFile::refusal(const QString& path, Kind kind)
{
    const auto said = [&](const char* what) {
        return QStringLiteral("%1 is %2, not a file").arg(Paths::resolve(path), QLatin1String(what));
    };
    switch (kind) {
    case Kind::Missing:
    case Kind::File:
    case Kind::Unknown: return QString();
    case Kind::Folder: return said("a folder");
    case Kind::NamedPipe: return said("a named pipe");
    case Kind::Device: return said("a device");
    case Kind::Socket: return said("a socket");
    }
    return QString();
}

QString RegularFile::refusal(const QString& path) { return refusal(path, kindOf(path)); }

void RegularFile::refuseOther(const QString& path)
{
    const QString why = refusal(path);
    if (!why.isEmpty())
        throw RuntimeError(ErrorKind::FileNotFound, why);
}

void RegularFile::require(const QString& path)
{
    const Kind kind = kindOf(path);
    if (const QString why = refusal(path, kind); !why.isEmpty())
        throw RuntimeError(ErrorKind::FileNotFound, why);
    if (kind == Kind::Missing)
        throw RuntimeError(ErrorKind::FileNotFound,
                           path.isEmpty() ? QStringLiteral("no file was named")
                                          : QStringLiteral("%1 does not exist").arg(Paths::resolve(path)));
}

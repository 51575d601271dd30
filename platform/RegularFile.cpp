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
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    if (S_ISFIFO(st.st_mode))
        return Kind::NamedPipe;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return Kind::Device;
    if (S_ISSOCK(st.st_mode))
        return Kind::Socket;
    return Kind::Unknown;
}

namespace {

QString refusalOf(const QString& path, RegularFile::Kind kind)
{
    using Kind = RegularFile::Kind;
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

} // namespace

QString RegularFile::refusal(const QString& path) { return refusalOf(path, kindOf(path)); }

void RegularFile::refuseOther(const QString& path)
{
    const QString why = refusal(path);
    if (!why.isEmpty())
        throw RuntimeError(ErrorKind::FileNotFound, why);
}

void RegularFile::require(const QString& path)
{
    const Kind kind = kindOf(path);
    if (const QString why = refusalOf(path, kind); !why.isEmpty())
        throw RuntimeError(ErrorKind::FileNotFound, why);
    if (kind == Kind::Missing)
        throw RuntimeError(ErrorKind::FileNotFound,
                           path.isEmpty() ? QStringLiteral("no file was named")
                                          : QStringLiteral("%1 does not exist").arg(Paths::resolve(path)));
}

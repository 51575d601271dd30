/*
 * Tells what stands at a path by stat() alone and turns every kind other than a file, a missing
 * path or an unknown one into a file-not-found message. kindOf() feeds refusal(), and
 * refuseOther() and require() throw what refusal() says. readAll() checks again on the descriptor
 * it opened, with fstat() and kindOfMode(), so the thing that is read is the thing that was
 * checked. It also bounds the size before any memory is reserved.
 */
#include "platform/RegularFile.h"

#include "platform/Paths.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes errno as the caller saved it; std::strerror gives the system's text for it, decoded from
// the local 8-bit encoding.
RuntimeError cannotRead(const QString& path, int savedErrno)
{
    const QString why = QString::fromLocal8Bit(std::strerror(savedErrno));
    return RuntimeError(ErrorKind::InputOutput, QStringLiteral("cannot read %1: %2").arg(path, why));
}

// The descriptor is closed however the reading ends.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

} // namespace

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
    // These kinds give an empty text, so refuseOther() lets them pass.
    case Kind::Unknown: return QString();
    case Kind::Folder: return said("a folder");
    case Kind::NamedPipe: return said("a named pipe");
    case Kind::Device: return said("a device");
    case Kind::Socket: return said("a socket");
    }
    // Reached only for a value outside the enumerators.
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
    // The refusal comes first, so a folder is reported as a folder; only an empty refusal can
    // leave Missing.
    if (kind == Kind::Missing)
        throw RuntimeError(ErrorKind::FileNotFound,
                           path.isEmpty() ? QStringLiteral("no file was named")
                                          : QStringLiteral("%1 does not exist").arg(Paths::resolve(path)));
}

RuntimeError RegularFile::tooLarge(const QString& path, qint64 size, qint64 maxBytes)
{
    const auto shown = [](qint64 bytes, int precision) {
        // The C locale keeps "." as the decimal point whatever the user's locale; the size gets
        // one decimal and the limit none.
        return QLocale::c().formattedDataSize(bytes, precision, QLocale::DataSizeTraditionalFormat);
    };
    return RuntimeError(ErrorKind::Capacity,
                        QStringLiteral("%1 is too large to be read: %2, more than the %3 such a file may hold")
                            .arg(path, shown(size, 1), shown(maxBytes, 0)));
}

QByteArray RegularFile::readAll(const QString& path, qint64 maxBytes)
{
    // Not blocking: a pipe standing where the file should be is refused, not waited for.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw RuntimeError(ErrorKind::FileNotFound, QStringLiteral("%1 does not exist").arg(path));
        throw cannotRead(path, errno);
    }
    // From here on, every throw closes the descriptor through this object.
    const Descriptor file{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw cannotRead(path, errno);
    if (!S_ISREG(st.st_mode)) {
        QString why = refusal(path, kindOfMode(st.st_mode));
        // A mode that kindOfMode() calls Unknown has no refusal text, so a plain one takes its
        // place.
        if (why.isEmpty())
            why = QStringLiteral("%1 is not a file").arg(path);
        throw RuntimeError(ErrorKind::FileNotFound, why);
    }
    // Checked before resize(), so an oversized file reserves nothing.
    if (st.st_size > maxBytes)
        throw tooLarge(path, st.st_size, maxBytes);
    QByteArray bytes;
    try {
        bytes.resize(static_cast<qsizetype>(st.st_size));
    } catch (const std::bad_alloc&) {
        throw RuntimeError::outOfMemory(path);
    }
    qsizetype filled = 0;
    // read() may return fewer bytes than asked; the loop goes on until the buffer is full, and an
    // interrupted read is tried again.
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw cannotRead(path, errno);
        if (n == 0) // cut short since fstat
            break;
        filled += n;
    }
    // A file cut short since fstat() yields the bytes that were read. A file that grew is read
    // only up to the size fstat() saw.
    bytes.truncate(filled);
    return bytes;
}

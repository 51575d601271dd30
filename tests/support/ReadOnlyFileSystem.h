#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <functional>
#include <optional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process that sees folder as a read-only file system
// (a bind mount of its own, in a mount namespace of its own: nothing else on
// the machine sees it). Answers the text body returns, or nothing when the
// system lets the process make no such mount (not root, no namespaces): the
// test skips then. body must not throw.
inline std::optional<QString> inReadOnlyFolder(const QString& folder, const std::function<QString()>& body)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(out[0]);
        const QByteArray path = QFile::encodeName(folder);
        const bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                             ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        if (!mounted)
            ::_exit(2);
        const QByteArray text = body().toUtf8();
        const bool sent = ::write(out[1], text.constData(), static_cast<size_t>(text.size())) == text.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        text.append(buffer, n);
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return QStringLiteral("the child ended by signal %1").arg(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return std::nullopt;
    return QString::fromUtf8(text);
}

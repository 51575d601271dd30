/*
 * Makes a fresh FIFO, creating its folder and removing any old file there, and starts a watchdog
 * thread. The destructor stops the watchdog and joins it. It then fails the test if a reader was
 * found waiting, and removes the pipe.
 */
#include "tests/support/NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(const QString& path, int releaseAfterMs) : m_path(path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    // A failure is reported, but the watchdog still starts.
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        ADD_FAILURE() << "cannot make the named pipe " << path.toStdString();
    m_watchdog = std::thread([this, releaseAfterMs] { watch(releaseAfterMs); });
}

NamedPipe::~NamedPipe()
{
    {
        // Set under the lock, so the watchdog's predicate cannot miss the wake-up.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    // Joined before m_waitedOn is read and the file removed.
    m_watchdog.join();
    EXPECT_FALSE(m_waitedOn) << "a reader waited on the named pipe " << m_path.toStdString();
    QFile::remove(m_path);
}

void NamedPipe::watch(int releaseAfterMs)
{
    std::unique_lock lock(m_mutex);
    // The first check comes only after releaseAfterMs, and the wait ends at once when stopping.
    if (m_stop.wait_for(lock, std::chrono::milliseconds(releaseAfterMs), [this] { return m_stopping; }))
        return;
    // Opening for writing without blocking succeeds only while a reader has
    // the pipe open: that reader is waiting on it.
    const QByteArray name = QFile::encodeName(m_path);
    // Polls every 20 ms until stopped; each open that succeeds lets a waiting reader go.
    while (!m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopping; })) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_waitedOn = true;
            ::close(fd);
        }
    }
}

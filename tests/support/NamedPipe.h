#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A named pipe made where a reader expects its file, watched: a reader still
// waiting on it after releaseAfterMs is let go (the pipe is opened for
// writing and closed at once, so the reader meets an empty end) and the test
// fails, instead of hanging for ever. The pipe is removed at the end.
class NamedPipe {
public:
    explicit NamedPipe(const QString& path, int releaseAfterMs = 5000);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const QString& path() const { return m_path; }
    // The detail a reader's refusal gives: "<path> is a named pipe, not a file".
    QString refusal() const { return m_path + QStringLiteral(" is a named pipe, not a file"); }
    // Whether a reader was found waiting on the pipe and let go.
    bool waitedOn() const { return m_waitedOn; }

private:
    void watch(int releaseAfterMs);

    QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::atomic<bool> m_waitedOn = false;
    std::thread m_watchdog;
};

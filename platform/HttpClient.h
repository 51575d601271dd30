#pragma once

#include "platform/Seam.h"

#include <QString>

#include <memory>

#include <functional>

class QNetworkAccessManager;
#include <optional>

// A blocking HTTP GET, as the online title service is used: the handler that
// sends a request waits for its answer. Reached only through Seam<HttpClient>.
//
// The wait itself shows nothing and takes no input of the user: a page that
// sends requests (the search, the upload of every title) sets the wait cursor
// around its whole action, so that a run of requests does not make the
// cursor flicker, and lets the user stop a wait through `goOn`.
class HttpClient {
public:
    // Asked about every kGoOnIntervalMs while an answer is awaited; false
    // gives the request up at once. It may let a progress display take the
    // user's input (its cancel button).
    using GoOn = std::function<bool()>;
    static constexpr int kGoOnIntervalMs = 50;

    // What one request gave: its body, or why there is none.
    struct Answer {
        std::optional<QString> body; // nothing when the request failed or was given up
        // Why it failed, in a few words for the status line ("timed out
        // after 15 s", "HTTP status 404"); "" when it did not fail or the
        // client cannot tell.
        QString failure;
    };

    virtual ~HttpClient() = default;
    virtual Answer get(const QString& url, const GoOn& goOn) = 0;
    Answer get(const QString& url) { return get(url, GoOn()); }
};

using Http = Seam<HttpClient>;

// The program's client on Qt Network. A request fails when the address is no
// http or https address, the connection fails, the time limit passes, the
// status is not 2xx or the body grows beyond kMaxAnswerBytes. The body is
// decoded as UTF-8 when it is valid UTF-8, else as Windows-1252.
class QtHttpClient : public HttpClient {
public:
    static constexpr int kDefaultTimeoutMs = 15000;
    static constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

    explicit QtHttpClient(int timeoutMs = kDefaultTimeoutMs);
    ~QtHttpClient() override;

    using HttpClient::get;
    Answer get(const QString& url, const GoOn& goOn) override;

    // The limit for one whole request, from sending it to the last byte.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

private:
    int m_timeoutMs;
    // One for the client's life: ending a manager waits up to 5 s for its
    // network thread, which a service still sending keeps busy, so a
    // request that is given up would outlast its time limit.
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

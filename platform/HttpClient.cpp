/*
 * Sends one blocking GET through the client's lasting QNetworkAccessManager and waits for it in a
 * local event loop that only network and timer events reach. Handlers on the reply collect the
 * body, while a single-shot timer, the optional goOn poll and the size checks on the announced
 * length and on the received bytes all call one shared fail routine. That routine records the
 * first cause, aborts the reply and ends the loop. After the loop, the reply's error and status
 * are sorted into one failure kind. A final switch turns that kind into the answer's text, and
 * only a clean answer within the size limit has its body decoded.
 */
#include "platform/HttpClient.h"

#include "platform/SequentialFile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// None stays set only while nothing has gone wrong; every other kind maps to one failure text in
// the switch at the end of get.
enum class Failure { None, Connection, TimedOut, HttpStatus, TooLarge, Cancelled, RedirectLoop, Unpacking };

// Only the service's own scheme: a file: or data: address would read the
// disk instead of the network.
bool isWebAddress(const QUrl& url)
{
    // A host is required as well, so an address like "http:foo" with a valid scheme but no host is
    // refused.
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace

QtHttpClient::QtHttpClient(int timeoutMs)
    : m_timeoutMs(timeoutMs), m_manager(std::make_unique<QNetworkAccessManager>())
{
}

QtHttpClient::~QtHttpClient() = default;

HttpClient::Answer QtHttpClient::get(const QString& url, const GoOn& goOn)
{
    const QUrl target(url);
    // Refused before any request is made, so no network traffic starts.
    if (!isWebAddress(target))
        return {std::nullopt, QStringLiteral("not an http or https address")};
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A packed answer that unpacks to far more than it holds is given up
    // once it is larger than any answer taken.
    request.setDecompressedSafetyCheckThreshold(kMaxAnswerBytes);
    // The unique_ptr deletes the reply whatever path get returns by.
    std::unique_ptr<QNetworkReply> reply(m_manager->get(request));

    Failure failure = Failure::None;
    QByteArray body;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Only the first cause is kept: the abort can trigger later signals, and a timeout may fire
    // after a cancel, and neither must overwrite the real reason.
    const auto fail = [&](Failure why) {
        if (failure == Failure::None)
            failure = why;
        reply->abort();
        loop.quit();
    };
    const auto tooLarge = [&] { return body.size() > kMaxAnswerBytes; };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { fail(Failure::TimedOut); });
    QTimer asking;
    if (goOn) {
        QObject::connect(&asking, &QTimer::timeout, &loop, [&] {
            if (!goOn())
                fail(Failure::Cancelled);
        });
    }
    // A body announced as too large is refused by its header before any of it is read.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxAnswerBytes)
            fail(Failure::TooLarge);
    });
    // Growth is checked on every chunk, so at most the limit plus one chunk is held before the
    // abort.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (tooLarge())
            fail(Failure::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would send no signal to quit the loop, so the wait is
    // skipped.
    if (!reply->isFinished()) {
        timer.start(m_timeoutMs);
        if (goOn)
            asking.start(kGoOnIntervalMs);
        // Network and timer events only: the user cannot start a second
        // request meanwhile. Whatever the user does goes to goOn's display.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The handlers capture locals of this call, so they are cut off here; the abort below and any
    // later signal can then no longer reach them.
    timer.stop();
    asking.stop();
    reply->disconnect(&loop);

    if (failure == Failure::None) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A reply without a status counts as good, so that only its error decides.
        const bool good = !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
        // The order matters: a redirect loop and a failed unpacking are named first, and a network
        // error carrying a non-2xx status is reported as that status.
        if (reply->error() == QNetworkReply::TooManyRedirectsError)
            failure = Failure::RedirectLoop;
        else if (reply->errorString().startsWith(QLatin1String("Decompression failed")))
            failure = Failure::Unpacking;
        else if (reply->error() != QNetworkReply::NoError)
            failure = (status.isValid() && !good) ? Failure::HttpStatus : Failure::Connection;
        else if (!good)
            failure = Failure::HttpStatus;
        else {
            // Bytes that arrived after the last readyRead are still waiting in the reply.
            body += reply->readAll();
            if (tooLarge())
                failure = Failure::TooLarge;
        }
    }
    // toInt gives 0 when no status was received.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString connectionError = reply->errorString();
    if (!reply->isFinished())
        reply->abort();
    switch (failure) {
    case Failure::None:
        return {SequentialFile::decode(body), QString()};
    case Failure::Connection:
        return {std::nullopt, connectionError};
    case Failure::TimedOut:
        // The limit is shown in seconds, e.g. 15000 ms gives "timed out after 15 s".
        return {std::nullopt, QStringLiteral("timed out after %1 s").arg(m_timeoutMs / 1000.0)};
    case Failure::HttpStatus:
        return {std::nullopt, QStringLiteral("HTTP status %1").arg(status)};
    case Failure::TooLarge:
        return {std::nullopt, QStringLiteral("answer larger than %1 MB").arg(kMaxAnswerBytes / (1024 * 1024))};
    case Failure::Cancelled:
        return {std::nullopt, QStringLiteral("cancelled")};
    case Failure::RedirectLoop:
        return {std::nullopt, QStringLiteral("the service redirects in a loop")};
    case Failure::Unpacking: {
        // Qt names no cause, neither for damaged data nor for too much of it.
        const QString cause = connectionError.section(u':', 1).trimmed();
        return {std::nullopt,
                QStringLiteral("the packed answer cannot be unpacked: ") +
                    (cause.isEmpty() ? QStringLiteral("it is damaged or unpacks to more than %1 MB")
                                           .arg(kMaxAnswerBytes / (1024 * 1024))
                                     : cause)};
    }
    }
    // Reached only for a value outside the enumeration.
    return {std::nullopt, QString()};
}

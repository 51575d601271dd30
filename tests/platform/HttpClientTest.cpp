/*
 * Exercises QtHttpClient::get against a LocalHttpServer set up per case, an EndlessServer built on
 * a bare QTcpServer, and addresses that cannot be reached at all. Each call returns an
 * HttpClient::Answer. In every case shown, either the body is present and the failure is empty, or
 * the body is absent and the failure holds a short text. The tests cover how the body is decoded,
 * the wording of each failure, a time limit that covers the whole answer, the optional go-on
 * callback asked during a wait, and that a client keeps working after a failure.
 */
#include "platform/HttpClient.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

TEST(QtHttpClient, ReturnsTheBodyDecodedAsUtf8OrWindows1252)
{
    LocalHttpServer server;
    QtHttpClient client;
    // The second body is not valid UTF-8, so it is expected back as Windows-1252. The empty body
    // gives a null QString. The last body is exactly kMaxAnswerBytes long, which shows that the
    // limit itself is still accepted.
    const struct {
        QByteArray body;
        QString text;
    } cases[] = {
        {"<COUNT=1>K\xC3\xB6ln#Drama", QStringLiteral("<COUNT=1>Köln#Drama")},
        {"Caf\xE9 \x80 5", QStringLiteral("Café € 5")},
        {"", QString()},
        {QByteArray(QtHttpClient::kMaxAnswerBytes, 'x'), QString(QtHttpClient::kMaxAnswerBytes, u'x')},
    };
    for (const auto& c : cases) {
        // Sets the answer the server gives to the next request; each pass of the loop replaces it.
        server.answer(200, c.body);
        // The path and query reach the server as written, %20 included, as the check of the first
        // request shows.
        const HttpClient::Answer answer = client.get(server.baseUrl() + "/getMovie.php?l=0&searchstring=a%20b");
        // ASSERT ends the test at the first case without a body, because the next line
        // dereferences it; the message shows at most 40 bytes of the body.
        ASSERT_TRUE(answer.body.has_value()) << c.body.left(40).toStdString();
        EXPECT_EQ(*answer.body, c.text);
        EXPECT_EQ(answer.failure, QString());
    }
    // Four cases, so exactly one request each.
    EXPECT_EQ(server.requests.size(), 4);
    EXPECT_EQ(server.requests.first(), "/getMovie.php?l=0&searchstring=a%20b");
}

TEST(QtHttpClient, ReportsEveryKindOfFailedRequest)
{
    LocalHttpServer server;
    // Listening on port 0 lets the system pick a free port. The port is read and the server closed
    // again, so a connection there is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();

    LocalHttpServer::Response hang;
    // A silent response never answers, so only the client's time limit ends the request.
    hang.silent = true;
    LocalHttpServer::Response error500;
    error500.status = 500;
    error500.body = "<COUNT=1>not for us";
    LocalHttpServer::Response notFound;
    notFound.status = 404;
    LocalHttpServer::Response bigWithLength;
    // One byte over the limit, sent with its length so the size is known from the headers. The
    // streamed copy sends the same bytes without a length, so only the bytes that arrive can show
    // the excess.
    bigWithLength.body = QByteArray(QtHttpClient::kMaxAnswerBytes + 1, 'x');
    LocalHttpServer::Response bigStreamed = bigWithLength;
    bigStreamed.sendLength = false;

    const struct {
        const char* name;
        std::optional<LocalHttpServer::Response> response;
        std::optional<QString> url; // none: the local server
        const char* text; // what the status line is told
    } cases[] = {
        {"status 500", error500, std::nullopt, "HTTP status 500"},
        {"status 404", notFound, std::nullopt, "HTTP status 404"},
        {"never answers", hang, std::nullopt, "timed out after 0.3 s"},
        {"too large, announced", bigWithLength, std::nullopt, "answer larger than 4 MB"},
        {"too large, streamed", bigStreamed, std::nullopt, "answer larger than 4 MB"},
        {"connection refused", std::nullopt, refused, "Connection refused"},
        {"empty", std::nullopt, QString(""), "not an http or https address"},
        {"no scheme", std::nullopt, QStringLiteral("/getMovie.php?l=0"), "not an http or https address"},
        {"no host", std::nullopt, QStringLiteral("http:///getMovie.php"), "not an http or https address"},
        {"file", std::nullopt, QStringLiteral("file:///etc/hostname"), "not an http or https address"},
        {"ftp", std::nullopt, QStringLiteral("ftp://127.0.0.1/x"), "not an http or https address"},
    };
    // A short time-out for the server that never answers; the others get room
    // to send 4 MB on a slow (sanitized, loaded) machine.
    QtHttpClient quick(300);
    QtHttpClient patient(20000);
    for (const auto& c : cases) {
        if (c.response)
            server.answer(*c.response);
        // Cases without their own address go to the local server; the case name in the query tells
        // their requests apart.
        const QString url = c.url.value_or(server.baseUrl() + "/addMovie.php?l=0&case=" + c.name);
        // Only the silent response should time out, so only it uses the 300 ms client; every other
        // case uses the 20 s one.
        const bool timesOut = c.response && c.response->silent;
        QtHttpClient& client = timesOut ? quick : patient;
        QElapsedTimer clock;
        clock.start();
        const HttpClient::Answer answer = client.get(url);
        EXPECT_FALSE(answer.body.has_value()) << c.name;
        EXPECT_EQ(answer.failure, QString::fromLatin1(c.text)) << c.name;
        // Every case must end well inside the patient client's 20 s, so a failure is reported
        // rather than waited out.
        EXPECT_LT(clock.elapsed(), 15000) << c.name;
        if (timesOut) {
            // At least 250 ms: the time-out case waits close to its 300 ms before failing, instead
            // of failing at once.
            EXPECT_GE(clock.elapsed(), 250) << c.name;
        }
    }
    // Each request with an address of our server reached it; Qt may send a
    // request again on a new connection after it dropped an oversize answer.
    QStringList reached = server.requests;
    // Five cases use the local server: 500, 404, the silent one and the two oversize ones.
    // Duplicates are dropped because of Qt's re-sends.
    reached.removeDuplicates();
    EXPECT_EQ(reached.size(), 5) << server.requests.join(" ").toStdString();

    // A failure leaves the client usable for the next request.
    server.answer(200, "fine");
    // The quick client is the one that timed out, and it still answers the next request.
    const HttpClient::Answer fine = quick.get(server.baseUrl() + "/x");
    EXPECT_EQ(fine.body, QStringLiteral("fine"));
    EXPECT_EQ(fine.failure, QString());
}

TEST(QtHttpClient, AWaitIsAskedWhetherToGoOnAndEndsAtOnceWhenNot)
{
    LocalHttpServer server;
    LocalHttpServer::Response hang;
    hang.silent = true;
    server.answer(hang);
    QtHttpClient client(20000);
    int asked = 0;
    QElapsedTimer clock;
    clock.start();
    // The callback returns true for its first two calls and false on the third, so the request
    // ends as cancelled. At least two go-on intervals pass first.
    const HttpClient::Answer given = client.get(server.baseUrl() + "/x", [&] { return ++asked < 3; });
    EXPECT_FALSE(given.body.has_value());
    // Far below the client's 20 s limit, so the end comes from the callback, not from a time-out.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(clock.elapsed(), 2 * HttpClient::kGoOnIntervalMs);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(given.failure, QStringLiteral("cancelled"));

    // Going on, the answer comes as without the question.
    LocalHttpServer::Response slow{200, "fine"};
    // The answer is delayed by three intervals, so the callback is asked at least once before it
    // arrives.
    slow.delayMs = 3 * HttpClient::kGoOnIntervalMs;
    server.answer(slow);
    asked = 0;
    // This callback always says to go on, so the answer must be the same as a request made without
    // one.
    const HttpClient::Answer waited = client.get(server.baseUrl() + "/y", [&] { return ++asked > 0; });
    EXPECT_EQ(waited.body, QStringLiteral("fine"));
    EXPECT_GE(asked, 1);
    EXPECT_EQ(waited.failure, QString());
}

TEST(QtHttpClient, WaitsFifteenSecondsUnlessTold)
{
    QtHttpClient client;
    // Without an argument, the client's limit is 15000 ms.
    EXPECT_EQ(client.timeoutMs(), 15000);
    client.setTimeoutMs(200);
    EXPECT_EQ(client.timeoutMs(), 200);
}

// A service that answers every request with head, then repeats unit for as
// long as the connection lasts: a flood of headers, a header line or a
// chunked body without end. Without a unit it closes after head.
class EndlessServer : public QObject {
public:
    EndlessServer(QByteArray head, QByteArray unit) : m_head(std::move(head)), m_unit(std::move(unit))
    {
        // Port 0 takes any free port; url() reads the chosen one.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes every connection that is waiting, not only the first.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Request bytes are read and thrown away. The "answered" property makes each
                    // socket send its head only once, even when more request data arrives.
                    socket->readAll();
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write(m_head);
                    // With no unit, the head is the whole answer and the connection closes after
                    // it.
                    if (m_unit.isEmpty())
                        socket->disconnectFromHost();
                    else
                        feed(socket);
                });
                // Each time queued bytes drain, the buffer is filled again, so the flood lasts as
                // long as the client keeps reading.
                connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                    if (!m_unit.isEmpty())
                        feed(socket);
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/getMovie.php").arg(m_server.serverPort()); }

private:
    void feed(QTcpSocket* socket)
    {
        // Keeps at least 256 KB queued, written in batches of whole units of about 16 KB. For
        // example, the 6-byte chunk unit is repeated 16384 / 6 = 2730 times per write. The max
        // keeps one repetition when a unit is longer than 16 KB.
        while (socket->bytesToWrite() < 256 * 1024)
            socket->write(m_unit.repeated(std::max<qsizetype>(1, 16 * 1024 / m_unit.size())));
    }

    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_unit;
};

// The time limit is the whole answer's: a service that keeps sending never
// holds the request longer than it.
TEST(QtHttpClient, TheTimeLimitHoldsForTheWholeAnswer)
{
    const struct {
        const char* name;
        QByteArray head;
        QByteArray unit;
    } cases[] = {
        {"a flood of headers", "HTTP/1.1 200 OK\r\n", "X-Filler: abcdefghijklmnopqrstuvwxyz\r\n"},
        {"an endless header line", "HTTP/1.1 200 OK\r\nX-Filler: ", "abcdefghijklmnopqrstuvwxyz"},
        {"an endless chunked body", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\nx\r\n"},
    };
    QtHttpClient client(500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessServer server(c.head, c.unit);
        QElapsedTimer clock;
        clock.start();
        const HttpClient::Answer answer = client.get(server.url());
        const qint64 ms = clock.elapsed();
        EXPECT_FALSE(answer.body.has_value());
        EXPECT_EQ(answer.failure.toStdString(), "timed out after 0.5 s");
        // Bytes keep arriving the whole time, yet the request ends soon after its 0.5 s limit.
        EXPECT_LT(ms, 1500);
    }
}

// Answers the program cannot take are named by what is wrong with them.
TEST(QtHttpClient, NamesWhyAnAnswerCannotBeTaken)
{
    // 64 MB of blanks, packed (without the four bytes of length qCompress puts first).
    const QByteArray bomb = qCompress(QByteArray(64 * 1024 * 1024, ' '), 9).mid(4);
    // The redirect's Location is the same path url() asks for, so following it returns the same
    // redirect. The damaged answer's Content-Length of 12 matches its 12 plain bytes exactly.
    const struct {
        const char* name;
        QByteArray answer;
        const char* failure;
    } cases[] = {
        {"a redirect to itself", "HTTP/1.1 302 Found\r\nLocation: /getMovie.php\r\nContent-Length: 0\r\n\r\n",
         "the service redirects in a loop"},
        {"a packed bomb",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " + QByteArray::number(bomb.size()) +
             "\r\n\r\n" + bomb,
         "the packed answer cannot be unpacked: it is damaged or unpacks to more than 4 MB"},
        {"a damaged packed answer",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: 12\r\n\r\nnot deflated",
         "the packed answer cannot be unpacked: it is damaged or unpacks to more than 4 MB"},
    };
    QtHttpClient client(10000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No unit is given, so EndlessServer sends the canned answer once and then closes.
        EndlessServer server(c.answer, QByteArray());
        const HttpClient::Answer answer = client.get(server.url());
        EXPECT_FALSE(answer.body.has_value());
        EXPECT_EQ(answer.failure.toStdString(), c.failure);
    }
}

} // namespace

/*
 * Listens on a free loopback port and starts with a default answer. Bytes from each connection are
 * gathered per socket in m_pending until the blank line that ends the headers arrives. The request
 * line's target is then recorded in requests, the handler picks a Response, and send writes the
 * status line, headers and body and closes. A silent answer keeps its socket in m_held until the
 * destructor aborts it.
 */
#include "tests/support/LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Any status not listed gets the generic phrase, so 403 goes out as "HTTP/1.1 403 Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() : m_server(new QTcpServer(this))
{
    // An empty 200 text/html answer, so a request made before any answer() call still gets a
    // reply.
    answer(Response{});
    // Port 0 lets the system pick a free port; baseUrl reads it back.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    // Sockets held for a silent answer were never closed; aborting them ends the client's wait.
    for (QTcpSocket* s : m_held)
        s->abort();
}

QString LocalHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()); }

void LocalHttpServer::answer(Response response)
{
    m_handler = [response](const QByteArray&) { return response; };
}

void LocalHttpServer::answer(int status, const QByteArray& body)
{
    Response r;
    r.status = status;
    r.body = body;
    answer(r);
}

void LocalHttpServer::onConnection()
{
    // One newConnection signal can stand for several queued connections, so all of them are taken.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            m_held.removeAll(socket);
            // Deleted later, because this runs inside the socket's own signal.
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::onReadable(QTcpSocket* socket)
{
    // The request is read whole before it is answered; a GET carries no body.
    QByteArray& pending = m_pending[socket];
    pending += socket->readAll();
    if (!pending.contains("\r\n\r\n"))
        return;
    const QByteArray requestLine = pending.left(pending.indexOf("\r\n"));
    // The request line was copied first, because this drops the buffer that pending refers to.
    m_pending.remove(socket);
    const QList<QByteArray> parts = requestLine.split(' ');
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1"; a line without a space gives an empty target.
    const QByteArray target = parts.size() >= 2 ? parts[1] : QByteArray();
    requests << QString::fromLatin1(target);

    const Response r = m_handler(target);
    if (r.silent) {
        m_held << socket;
        return;
    }
    if (r.delayMs > 0) {
        // Dropped with the socket when the client goes first.
        QTimer::singleShot(r.delayMs, socket, [socket, r] { send(socket, r); });
        return;
    }
    send(socket, r);
}

void LocalHttpServer::send(QTcpSocket* socket, const Response& r)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason(r.status) + "\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    // Without a length the client reads until the close below.
    if (r.sendLength)
        head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + r.body);
    socket->disconnectFromHost();
}

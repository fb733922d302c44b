/*
 * Runs a loopback HTTP listener that counts incoming connections and keeps each request head it
 * receives. The constructor starts the thread and blocks until run has bound a port, so
 * baseAddress is usable as soon as construction returns. Inside run, each socket buffers bytes
 * until a blank line ends the head, records that head and, in Answer mode, replies 204 and closes.
 * A single mutex guards the port, counters and request list, and one condition variable wakes both
 * the constructor and waitForRequests.
 */
#include "RecordingHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

RecordingHttpServer::RecordingHttpServer(Mode mode) : m_mode(mode)
{
    start();
    std::unique_lock lock(m_mutex);
    // Waits for run to set m_ready, which also guarantees m_port holds the bound port.
    m_changed.wait(lock, [this] { return m_ready; });
}

RecordingHttpServer::~RecordingHttpServer()
{
    quit();
    // quit stops the event loop started by exec in run; wait then joins the thread before the
    // object goes away.
    wait();
}

QString RecordingHttpServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_port);
}

QList<QByteArray> RecordingHttpServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

int RecordingHttpServer::connections() const
{
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

bool RecordingHttpServer::waitForRequests(int count, int milliseconds) const
{
    std::unique_lock lock(m_mutex);
    // Returns false if fewer than count heads have been recorded when the time runs out.
    return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this, count] { return m_requests.size() >= count; });
}

QByteArray RecordingHttpServer::requestLine(const QByteArray &head)
{
    const qsizetype end = head.indexOf("\r\n");
    // Without any CRLF, the whole head counts as the request line.
    return end < 0 ? head : head.left(end);
}

QList<QByteArray> RecordingHttpServer::queryPairs(const QByteArray &head)
{
    // For "GET /a?x=1&y=2 HTTP/1.1" the target is "/a?x=1&y=2", which yields "x=1" and "y=2".
    const QList<QByteArray> parts = requestLine(head).split(' ');
    if (parts.size() < 2)
        return {};
    const QByteArray &target = parts.at(1);
    const qsizetype question = target.indexOf('?');
    if (question < 0)
        return {};
    return target.mid(question + 1).split('&');
}

void RecordingHttpServer::recordConnection()
{
    const std::lock_guard lock(m_mutex);
    ++m_connections;
}

void RecordingHttpServer::recordRequest(const QByteArray &head)
{
    {
        const std::lock_guard lock(m_mutex);
        m_requests.append(head);
    }
    m_changed.notify_all();
}

void RecordingHttpServer::run()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, which is read back below.
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            recordConnection();
            auto *received = new QByteArray;
            // Ties the heap buffer's lifetime to its socket.
            QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                received->append(socket->readAll());
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                recordRequest(received->left(end + 4));
                // Clearing also drops any body bytes that arrived with the head.
                received->clear();
                if (m_mode == Mode::Answer) {
                    socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                }
            });
        }
    });
    {
        const std::lock_guard lock(m_mutex);
        m_port = server.serverPort();
        m_ready = true;
    }
    m_changed.notify_all();
    exec();
}

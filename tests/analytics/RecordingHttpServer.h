#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <mutex>

// An HTTP server on 127.0.0.1, on a port of its own, running on its own thread so that the test's
// thread may block while a client talks to it. It records the head of every request it gets (the
// request line and the headers, as they came) and answers "204 No Content", or never answers.
class RecordingHttpServer : public QThread
{
public:
    enum class Mode { Answer, NeverAnswer };

    explicit RecordingHttpServer(Mode mode = Mode::Answer);
    ~RecordingHttpServer() override;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:" + port
    QString baseAddress() const;

    QList<QByteArray> requests() const;
    int connections() const;
    // Whether at least count requests have come, waiting up to the limit.
    bool waitForRequests(int count, int milliseconds) const;

    // The request line of a recorded head.
    static QByteArray requestLine(const QByteArray &head);
    // The query of a request line's target, split at "&".
    static QList<QByteArray> queryPairs(const QByteArray &head);

protected:
    void run() override;

private:
    void recordConnection();
    void recordRequest(const QByteArray &head);

    const Mode m_mode;
    quint16 m_port = 0;
    bool m_ready = false;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QList<QByteArray> m_requests;
    int m_connections = 0;
};

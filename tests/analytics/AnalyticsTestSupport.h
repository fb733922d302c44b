#pragma once

#include "RecordingHttpServer.h"
#include "analytics/GoogleAnalyticsSetup.h"
#include "analytics/IInternetState.h"
#include "analytics/PlatformFacts.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <memory>

namespace analytics_test {

class FixedInternet : public vediv::analytics::IInternetState
{
public:
    explicit FixedInternet(bool connected) : m_connected(connected) { }
    bool connected() const override { return m_connected; }

private:
    bool m_connected;
};

// A clock that moves one second at every reading, or stands still when frozen.
class TestClock
{
public:
    explicit TestClock(qint64 start)
        : m_now(std::make_shared<std::atomic<qint64>>(start)), m_frozen(std::make_shared<std::atomic<bool>>(false))
    {
    }
    std::function<qint64()> function() const
    {
        return [now = m_now, frozen = m_frozen] { return *frozen ? now->load() : now->fetch_add(1); };
    }
    void freezeAt(qint64 value)
    {
        *m_frozen = true;
        *m_now = value;
    }

private:
    std::shared_ptr<std::atomic<qint64>> m_now;
    std::shared_ptr<std::atomic<bool>> m_frozen;
};

// A machine described the same way on every computer the tests run on.
inline vediv::analytics::PlatformFacts fixedPlatform()
{
    vediv::analytics::PlatformFacts facts;
    facts.systemPlatform = QStringLiteral("Windows 10 Pro");
    facts.osBuild = QStringLiteral("19045");
    facts.architecture = QStringLiteral("arIntelX64");
    facts.screenResolution = QStringLiteral("1920x1080");
    facts.colourDepth = QStringLiteral("32-bits");
    return facts;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parameters of a request that are the hit's own: everything after "_ss".
inline QByteArray hitPart(const QByteArray &head)
{
    const QByteArray line = RecordingHttpServer::requestLine(head);
    const qsizetype at = line.indexOf("&_ss=");
    if (at < 0)
        return QByteArray();
    const qsizetype start = line.indexOf('&', at + 1);
    const qsizetype end = line.lastIndexOf(" HTTP/");
    return start < 0 ? QByteArray() : line.mid(start + 1, end - start - 1);
}

inline QByteArray queryValue(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &pair : RecordingHttpServer::queryPairs(head)) {
        if (pair.startsWith(name + '='))
            return pair.mid(name.size() + 1);
    }
    return QByteArray();
}

} // namespace analytics_test

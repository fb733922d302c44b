#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace vediv::analytics {

// One request as it goes on the wire: an HTTP GET of an encoded address with these headers,
// in this order.
struct AnalyticsRequest
{
    QByteArray url;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// Carries requests to the collection endpoint. send runs on the client's worker thread, waits
// for the request to end and ignores every failure and the answer.
class IAnalyticsTransport
{
public:
    virtual ~IAnalyticsTransport() = default;
    virtual void send(const AnalyticsRequest &request) = 0;
    // Makes the request in flight end as soon as it can, and every later one end at once.
    virtual void abandon() = 0;
};

} // namespace vediv::analytics

#pragma once

#include "analytics/IAnalyticsTransport.h"

#include <atomic>

namespace vediv::analytics {

// Requests through libcurl, one easy handle per request. Short timeouts keep a request that finds
// no answer from holding the worker, and an abandoned transport stops its request at libcurl's
// next progress call.
class CurlTransport : public IAnalyticsTransport
{
public:
    static constexpr long connectTimeoutMs = 3000;
    static constexpr long totalTimeoutMs = 5000;

    CurlTransport();
    void send(const AnalyticsRequest &request) override;
    void abandon() override { m_abandoned = true; }

private:
    std::atomic<bool> m_abandoned{false};
};

} // namespace vediv::analytics

/*
 * Setters for an error hit, which always reports the event name "error" and passes its description
 * and fatal flag as event parameters.
 */
#include "analytics/TGoogleAnalyticsException.h"

namespace vediv::analytics {

TGoogleAnalyticsException &TGoogleAnalyticsException::Description(const QString &value)
{
    m_description = value;
    return *this;
}

TGoogleAnalyticsException &TGoogleAnalyticsException::isFatal(bool value)
{
    m_isFatal = value;
    return *this;
}

void TGoogleAnalyticsException::SetHitParams(AnalyticsPairs &params) const
{
    params.set(QStringLiteral("en"), QStringLiteral("error"));
}

AnalyticsPairs TGoogleAnalyticsException::HitEventParams() const
{
    // After SendRequest adds the prefix, these arrive as "ep.description" and "ep.fatal".
    return {{QStringLiteral("description"), m_description},
            {QStringLiteral("fatal"), m_isFatal ? QStringLiteral("-1") : QStringLiteral("0")}};
}

} // namespace vediv::analytics

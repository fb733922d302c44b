/*
 * Setters for an event hit, each returning the event for chaining; the action is sent as the event
 * name, and the stored pairs go out through HitEventParams.
 */
#include "analytics/TGoogleAnalyticsEvent.h"

namespace vediv::analytics {

TGoogleAnalyticsEvent &TGoogleAnalyticsEvent::Action(const QString &value)
{
    m_action = value;
    return *this;
}

TGoogleAnalyticsEvent &TGoogleAnalyticsEvent::EventParams(const AnalyticsPairs &value)
{
    m_eventParams = value;
    return *this;
}

TGoogleAnalyticsEvent &TGoogleAnalyticsEvent::EventParam(const QString &name, const QString &value)
{
    m_eventParams.add(name, value);
    return *this;
}

void TGoogleAnalyticsEvent::SetHitParams(AnalyticsPairs &params) const
{
    params.set(QStringLiteral("en"), m_action);
}

} // namespace vediv::analytics

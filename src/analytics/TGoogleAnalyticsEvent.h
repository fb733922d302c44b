#pragma once

#include "analytics/TGoogleAnalyticsHit.h"

namespace vediv::analytics {

// A named event ("en" = Action) with its parameters, sent as "ep." + name.
class TGoogleAnalyticsEvent : public TGoogleAnalyticsHit
{
public:
    using TGoogleAnalyticsHit::TGoogleAnalyticsHit;

    QString Action() const { return m_action; }
    TGoogleAnalyticsEvent &Action(const QString &value);
    const AnalyticsPairs &EventParams() const { return m_eventParams; }
    // Replaces the pairs as a whole with a copy of these.
    TGoogleAnalyticsEvent &EventParams(const AnalyticsPairs &value);
    TGoogleAnalyticsEvent &EventParam(const QString &name, const QString &value);

protected:
    void SetHitParams(AnalyticsPairs &params) const override;
    AnalyticsPairs HitEventParams() const override { return m_eventParams; }

private:
    QString m_action;
    AnalyticsPairs m_eventParams;
};

} // namespace vediv::analytics

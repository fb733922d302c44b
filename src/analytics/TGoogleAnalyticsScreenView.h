#pragma once

#include "analytics/TGoogleAnalyticsHit.h"

namespace vediv::analytics {

// A screen view: "en" = "screen_view", with the event parameters "app_name" and "screen_name".
class TGoogleAnalyticsScreenView : public TGoogleAnalyticsHit
{
public:
    using TGoogleAnalyticsHit::TGoogleAnalyticsHit;

    QString ScreenName() const { return m_screenName; }
    TGoogleAnalyticsScreenView &ScreenName(const QString &value);

protected:
    void SetHitParams(AnalyticsPairs &params) const override;
    AnalyticsPairs HitEventParams() const override;

private:
    QString m_screenName;
};

} // namespace vediv::analytics

#pragma once

#include "analytics/TGoogleAnalyticsHit.h"

namespace vediv::analytics {

// An error: "en" = "error", with the event parameters "description" and "fatal" ("-1" or "0").
class TGoogleAnalyticsException : public TGoogleAnalyticsHit
{
public:
    using TGoogleAnalyticsHit::TGoogleAnalyticsHit;

    QString Description() const { return m_description; }
    TGoogleAnalyticsException &Description(const QString &value);
    bool isFatal() const { return m_isFatal; }
    TGoogleAnalyticsException &isFatal(bool value);

protected:
    void SetHitParams(AnalyticsPairs &params) const override;
    AnalyticsPairs HitEventParams() const override;

private:
    QString m_description;
    bool m_isFatal = false;
};

} // namespace vediv::analytics

/*
 * Builds a screen-view hit. It has a chainable setter for the screen name and writes the event
 * name into the hit's parameters.
 */
#include "analytics/TGoogleAnalyticsScreenView.h"

namespace vediv::analytics {

TGoogleAnalyticsScreenView &TGoogleAnalyticsScreenView::ScreenName(const QString &value)
{
    m_screenName = value;
    return *this;
}

void TGoogleAnalyticsScreenView::SetHitParams(AnalyticsPairs &params) const
{
    params.set(QStringLiteral("en"), QStringLiteral("screen_view"));
}

AnalyticsPairs TGoogleAnalyticsScreenView::HitEventParams() const
{
    // The app name is read from the parent's app info when these parameters are built, not when
    // the screen name is set.
    return {{QStringLiteral("app_name"), parent().AppInfo().AppName()}, {QStringLiteral("screen_name"), m_screenName}};
}

} // namespace vediv::analytics

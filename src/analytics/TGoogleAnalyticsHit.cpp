/*
 * Runs one report in order: the client fills the common parameters, the hit adds its own after
 * them, then the client sends both with the hit's event pairs.
 */
#include "analytics/TGoogleAnalyticsHit.h"

namespace vediv::analytics {

TGoogleAnalyticsHit::TGoogleAnalyticsHit(std::shared_ptr<IGoogleAnalytics> parent) : m_parent(std::move(parent)) { }

std::shared_ptr<ICommand> TGoogleAnalyticsHit::Send()
{
    return shared_from_this();
}

void TGoogleAnalyticsHit::Execute()
{
    AnalyticsPairs params;
    m_parent->PrepareParams(params);
    SetHitParams(params);
    m_parent->SendRequest(params, HitEventParams());
}

} // namespace vediv::analytics

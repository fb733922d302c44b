/*
 * Declares the factory that TGoogleAnalytics::Factory builds from its self reference for each
 * report, with one method per kind of hit.
 */
#pragma once

#include "analytics/IGoogleAnalytics.h"
#include "analytics/TGoogleAnalyticsEvent.h"
#include "analytics/TGoogleAnalyticsException.h"
#include "analytics/TGoogleAnalyticsFirstVisit.h"
#include "analytics/TGoogleAnalyticsPageView.h"
#include "analytics/TGoogleAnalyticsScreenView.h"

#include <memory>

namespace vediv::analytics {

// Makes the hits of one client.
class TGoogleAnalyticsFactory
{
public:
    // explicit stops a client pointer from converting into a factory without notice.
    explicit TGoogleAnalyticsFactory(std::shared_ptr<IGoogleAnalytics> parent);

    std::shared_ptr<TGoogleAnalyticsEvent> Event() const;
    std::shared_ptr<TGoogleAnalyticsException> Exception() const;
    std::shared_ptr<TGoogleAnalyticsPageView> PageView() const;
    std::shared_ptr<TGoogleAnalyticsScreenView> ScreenView() const;
    std::shared_ptr<TGoogleAnalyticsFirstVisit> FirstVisit() const;

private:
    // Copied into every hit that this factory makes.
    std::shared_ptr<IGoogleAnalytics> m_parent;
};

} // namespace vediv::analytics

/*
 * Creates each kind of hit, bound to the client given at construction. Every hit gets its own copy
 * of the shared pointer, so a hit keeps the client alive until the hit itself is released,
 * whatever happens to the factory.
 */
#include "analytics/TGoogleAnalyticsFactory.h"

namespace vediv::analytics {

TGoogleAnalyticsFactory::TGoogleAnalyticsFactory(std::shared_ptr<IGoogleAnalytics> parent) : m_parent(std::move(parent))
{
}

// Every call makes a new hit; a hit serves a single report.
std::shared_ptr<TGoogleAnalyticsEvent> TGoogleAnalyticsFactory::Event() const
{
    return std::make_shared<TGoogleAnalyticsEvent>(m_parent);
}

std::shared_ptr<TGoogleAnalyticsException> TGoogleAnalyticsFactory::Exception() const
{
    return std::make_shared<TGoogleAnalyticsException>(m_parent);
}

std::shared_ptr<TGoogleAnalyticsPageView> TGoogleAnalyticsFactory::PageView() const
{
    return std::make_shared<TGoogleAnalyticsPageView>(m_parent);
}

std::shared_ptr<TGoogleAnalyticsScreenView> TGoogleAnalyticsFactory::ScreenView() const
{
    return std::make_shared<TGoogleAnalyticsScreenView>(m_parent);
}

std::shared_ptr<TGoogleAnalyticsFirstVisit> TGoogleAnalyticsFactory::FirstVisit() const
{
    return std::make_shared<TGoogleAnalyticsFirstVisit>(m_parent);
}

} // namespace vediv::analytics

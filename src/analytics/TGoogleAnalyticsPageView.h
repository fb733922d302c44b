#pragma once

#include "analytics/TGoogleAnalyticsDocumentHit.h"

namespace vediv::analytics {

// A page view: "en" = "page_view", "dl" = Page, "dt" = Title.
class TGoogleAnalyticsPageView : public TGoogleAnalyticsDocumentHit<TGoogleAnalyticsPageView>
{
public:
    using TGoogleAnalyticsDocumentHit::TGoogleAnalyticsDocumentHit;
    static QString eventName() { return QStringLiteral("page_view"); }
};

} // namespace vediv::analytics

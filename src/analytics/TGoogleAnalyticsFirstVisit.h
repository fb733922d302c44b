#pragma once

#include "analytics/TGoogleAnalyticsDocumentHit.h"

namespace vediv::analytics {

// The first visit of this installation: "en" = "first_visit", "dl" = Page, "dt" = Title.
class TGoogleAnalyticsFirstVisit : public TGoogleAnalyticsDocumentHit<TGoogleAnalyticsFirstVisit>
{
public:
    using TGoogleAnalyticsDocumentHit::TGoogleAnalyticsDocumentHit;
    static QString eventName() { return QStringLiteral("first_visit"); }
};

} // namespace vediv::analytics

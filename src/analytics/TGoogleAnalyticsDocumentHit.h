#pragma once

#include "analytics/TGoogleAnalyticsHit.h"

namespace vediv::analytics {

// What a page view and a first visit share: "en" = the hit's event name, "dl" = Page and
// "dt" = Title. DocumentHostName is kept but sent in no request.
template <class Derived>
class TGoogleAnalyticsDocumentHit : public TGoogleAnalyticsHit
{
public:
    using TGoogleAnalyticsHit::TGoogleAnalyticsHit;

    QString DocumentHostName() const { return m_documentHostName; }
    Derived &DocumentHostName(const QString &value)
    {
        m_documentHostName = value;
        return static_cast<Derived &>(*this);
    }
    QString Page() const { return m_page; }
    Derived &Page(const QString &value)
    {
        m_page = value;
        return static_cast<Derived &>(*this);
    }
    QString Title() const { return m_title; }
    Derived &Title(const QString &value)
    {
        m_title = value;
        return static_cast<Derived &>(*this);
    }

protected:
    void SetHitParams(AnalyticsPairs &params) const override
    {
        params.set(QStringLiteral("en"), Derived::eventName());
        params.set(QStringLiteral("dl"), m_page);
        params.set(QStringLiteral("dt"), m_title);
    }

private:
    QString m_documentHostName;
    QString m_page;
    QString m_title;
};

} // namespace vediv::analytics

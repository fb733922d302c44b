#pragma once

#include "analytics/AnalyticsPairs.h"
#include "analytics/IGoogleAppInfo.h"

#include <QString>

namespace vediv::analytics {

// The process's usage-analytics client: each reporting operation turns one action into one request
// to the collection endpoint, prepared and sent on the client's worker thread without waiting for
// it. Every setter and every reporting operation returns the client itself.
class IGoogleAnalytics
{
public:
    virtual ~IGoogleAnalytics() = default;

    virtual QString GooglePropertyID() const = 0;
    virtual IGoogleAnalytics &GooglePropertyID(const QString &value) = 0;
    virtual QString ClienteID() const = 0;
    virtual IGoogleAnalytics &ClienteID(const QString &value) = 0;
    virtual QString UserID() const = 0;
    virtual IGoogleAnalytics &UserID(const QString &value) = 0;
    virtual QString SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    virtual QString URL() const = 0;
    virtual IGoogleAnalytics &URL(const QString &value) = 0;
    virtual IGoogleAppInfo &AppInfo() = 0;

    // The reporting operations fail with vediv::Exception "Google Property ID "TID" não informado!"
    // when the property identifier is blank, before anything is queued.
    virtual IGoogleAnalytics &Event(const QString &AAction, const AnalyticsPairs &AParams = AnalyticsPairs()) = 0;
    virtual IGoogleAnalytics &Exception(const QString &ADescription, bool AIsFatal) = 0;
    virtual IGoogleAnalytics &ScreenView(const QString &AScreenName) = 0;
    virtual IGoogleAnalytics &PageView(const QString &APage, const QString &ATitle) = 0;
    virtual IGoogleAnalytics &FirstVisit(const QString &APage, const QString &ATitle) = 0;
    virtual IGoogleAnalytics &FormOpen(const QString &pFormName) = 0;
    virtual IGoogleAnalytics &StartSession(const QString &APage, const QString &ATitle) = 0;
    virtual IGoogleAnalytics &EndSession() = 0;

    // Raises the request counter and sets the parameters every request carries.
    virtual IGoogleAnalytics &PrepareParams(AnalyticsPairs &Params) = 0;
    // Sends one request with these parameters, then the event's as "ep." pairs; nothing goes out
    // when the client is switched off, the computer is not on the internet, or the user is
    // "MASTER" or empty. Failures are swallowed.
    virtual IGoogleAnalytics &SendRequest(const AnalyticsPairs &pParams, const AnalyticsPairs &pBody) = 0;
};

} // namespace vediv::analytics

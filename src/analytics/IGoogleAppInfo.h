#pragma once

#include "analytics/AnalyticsPairs.h"

#include <QString>

namespace vediv::analytics {

// The application as the analytics requests describe it. Setters return the object itself.
class IGoogleAppInfo
{
public:
    virtual ~IGoogleAppInfo() = default;

    virtual QString AppName() const = 0;
    virtual IGoogleAppInfo &AppName(const QString &value) = 0;
    virtual QString AppVersion() const = 0;
    virtual IGoogleAppInfo &AppVersion(const QString &value) = 0;
    virtual QString AppID() const = 0;
    virtual IGoogleAppInfo &AppID(const QString &value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual IGoogleAppInfo &AppInstalerID(const QString &value) = 0;
    virtual QString AppLicense() const = 0;
    virtual IGoogleAppInfo &AppLicense(const QString &value) = 0;
    virtual QString AppEdition() const = 0;
    virtual IGoogleAppInfo &AppEdition(const QString &value) = 0;

    // Sets "an": AppName, a blank, AppVersion.
    virtual void PrepareParams(AnalyticsPairs &Params) const = 0;
};

} // namespace vediv::analytics

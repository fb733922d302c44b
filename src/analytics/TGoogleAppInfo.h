#pragma once

#include "analytics/IGoogleAppInfo.h"

#include <mutex>

namespace vediv::analytics {

// The application description of the process's analytics client. The window's thread sets the
// name while the worker reads it for a request, so every text is read and written under a lock.
class TGoogleAppInfo : public IGoogleAppInfo
{
public:
    QString AppName() const override;
    IGoogleAppInfo &AppName(const QString &value) override;
    QString AppVersion() const override;
    IGoogleAppInfo &AppVersion(const QString &value) override;
    QString AppID() const override;
    IGoogleAppInfo &AppID(const QString &value) override;
    QString AppInstalerID() const override;
    IGoogleAppInfo &AppInstalerID(const QString &value) override;
    QString AppLicense() const override;
    IGoogleAppInfo &AppLicense(const QString &value) override;
    QString AppEdition() const override;
    IGoogleAppInfo &AppEdition(const QString &value) override;

    void PrepareParams(AnalyticsPairs &Params) const override;

private:
    QString get(const QString &field) const;
    IGoogleAppInfo &put(QString &field, const QString &value);

    mutable std::mutex m_mutex;
    QString m_appName;
    QString m_appVersion;
    QString m_appID;
    QString m_appInstalerID;
    QString m_appLicense;
    QString m_appEdition;
};

} // namespace vediv::analytics

/*
 * Holds six application texts behind one mutex. Each getter copies its field under the lock, and
 * each setter assigns its field under the lock and returns the object for chaining. PrepareParams
 * reads name and version together under that same lock.
 */
#include "analytics/TGoogleAppInfo.h"

namespace vediv::analytics {

QString TGoogleAppInfo::get(const QString &field) const
{
    const std::lock_guard lock(m_mutex);
    // The copy is made while the lock is held, so the caller never reads a field halfway through a
    // concurrent put.
    return field;
}

IGoogleAppInfo &TGoogleAppInfo::put(QString &field, const QString &value)
{
    const std::lock_guard lock(m_mutex);
    field = value;
    return *this;
}

QString TGoogleAppInfo::AppName() const
{
    return get(m_appName);
}
IGoogleAppInfo &TGoogleAppInfo::AppName(const QString &value)
{
    return put(m_appName, value);
}
QString TGoogleAppInfo::AppVersion() const
{
    return get(m_appVersion);
}
IGoogleAppInfo &TGoogleAppInfo::AppVersion(const QString &value)
{
    return put(m_appVersion, value);
}
QString TGoogleAppInfo::AppID() const
{
    return get(m_appID);
}
IGoogleAppInfo &TGoogleAppInfo::AppID(const QString &value)
{
    return put(m_appID, value);
}
QString TGoogleAppInfo::AppInstalerID() const
{
    return get(m_appInstalerID);
}
IGoogleAppInfo &TGoogleAppInfo::AppInstalerID(const QString &value)
{
    return put(m_appInstalerID, value);
}
QString TGoogleAppInfo::AppLicense() const
{
    return get(m_appLicense);
}
IGoogleAppInfo &TGoogleAppInfo::AppLicense(const QString &value)
{
    return put(m_appLicense, value);
}
QString TGoogleAppInfo::AppEdition() const
{
    return get(m_appEdition);
}
IGoogleAppInfo &TGoogleAppInfo::AppEdition(const QString &value)
{
    return put(m_appEdition, value);
}

void TGoogleAppInfo::PrepareParams(AnalyticsPairs &Params) const
{
    const std::lock_guard lock(m_mutex);
    // Name and version joined by one space: "App" and "1.0" give "App 1.0", and two empty texts
    // give " ". Both are read in one lock, so a setter on another thread cannot split them.
    Params.set(QStringLiteral("an"), m_appName + QLatin1Char(' ') + m_appVersion);
}

} // namespace vediv::analytics

/*
 * Keeps the process's analytics sources behind one mutex and hands out the process's client. The
 * set and current functions copy the sources in and out under that lock. SharedAnalytics builds
 * the client once and then refreshes its name and user on every call.
 */
#include "analytics/SharedAnalytics.h"

#include "analytics/AnalyticsSettings.h"
#include "analytics/TGoogleAnalytics.h"
#include "db/IniFile.h"
#include "db/SettingsPaths.h"

#include <mutex>

namespace vediv::analytics {

namespace {

std::mutex &sourcesMutex()
{
    static std::mutex mutex;
    return mutex;
}

SharedAnalyticsSources &sources()
{
    static SharedAnalyticsSources value;
    return value;
}

} // namespace

void SetSharedAnalyticsSources(SharedAnalyticsSources value)
{
    const std::lock_guard lock(sourcesMutex());
    sources() = std::move(value);
}

SharedAnalyticsSources CurrentSharedAnalyticsSources()
{
    const std::lock_guard lock(sourcesMutex());
    return sources();
}

std::shared_ptr<IGoogleAnalytics> SharedAnalytics()
{
    // A function-local static, so the settings file is read only on the first call, once even with
    // concurrent callers.
    static const std::shared_ptr<IGoogleAnalytics> kept = [] {
        const db::IniFile file(db::SettingsPaths().settingsFile());
        const AnalyticsSettings settings = AnalyticsSettings::read(file, db::PathEnvironment::current().environment);
        return TGoogleAnalytics::New(settings.propertyID, QString());
    }();
    kept->AppInfo().AppName(QStringLiteral("VEDIV"));
    QString user;
    // A throwing user-name source leaves the user empty, and SendRequest drops requests for an
    // empty user.
    try {
        const SharedAnalyticsSources current = CurrentSharedAnalyticsSources();
        if (current.userName)
            user = current.userName();
    } catch (...) {
        user.clear();
    }
    kept->UserID(user);
    return kept;
}

} // namespace vediv::analytics

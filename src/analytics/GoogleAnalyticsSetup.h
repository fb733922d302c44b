#pragma once

#include "analytics/IAnalyticsTransport.h"
#include "analytics/IInternetState.h"
#include "analytics/PlatformFacts.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vediv::analytics {

// What a client takes from its surroundings when it is made. Every member may stay empty: the
// client then asks the platform (network state, clock, environment) or uses libcurl.
struct GoogleAnalyticsSetup
{
    // The suite's settings file, whose section "analytics" the client reads and completes.
    QString settingsFile;
    // The client entity's city and state, written to the settings file when it has none.
    QString entityCity;
    QString entityState;
    ScreenFacts screen;
    // The machine's facts when given; otherwise the platform's, with the screen above.
    std::optional<PlatformFacts> platform;
    std::shared_ptr<IInternetState> internet;
    std::shared_ptr<IAnalyticsTransport> transport;
    // The current stamp: local date and time in whole seconds since 1970-01-01 00:00:00.
    std::function<qint64()> clock;
    std::function<std::optional<QString>(const QString &name)> environment;

    // Local date and time in whole seconds, with no conversion to UTC.
    static qint64 localStamp();
};

} // namespace vediv::analytics

#pragma once

#include "analytics/IGoogleAnalytics.h"
#include "analytics/IInternetState.h"
#include "analytics/PlatformFacts.h"

#include <QString>

#include <functional>
#include <memory>

namespace vediv::analytics {

// What the process's client takes from the rest of the program. Each may be left empty: no
// screen, an empty user name (so nothing is ever sent), the platform's network state.
struct SharedAnalyticsSources
{
    // The primary screen; the window side gives it, the batch tool has none.
    std::function<ScreenFacts()> screen;
    // The database module's user name, read at every SharedAnalytics call.
    std::function<QString()> userName;
    std::shared_ptr<IInternetState> internet;
};

// Set before the first SharedAnalytics call; the client keeps what it took at its creation.
void SetSharedAnalyticsSources(SharedAnalyticsSources sources);
SharedAnalyticsSources CurrentSharedAnalyticsSources();

// The process's client, made on the first call with the property identifier of the settings file
// and an empty user; every call sets the application's name to "VEDIV" and the user identifier to
// the database module's user name (empty when that cannot be had).
std::shared_ptr<IGoogleAnalytics> SharedAnalytics();

} // namespace vediv::analytics

#pragma once

#include "core/ICommandHost.h"

namespace vediv {

// Shows the command's wait feedback for its lifetime: wait panel, busy cursor and the progress
// bar at 0 on construction; all of it undone however the command leaves the scope (a normal end,
// a refusal or an exception), so the clerk is never left with an hourglass after an error.
class BusyGuard
{
public:
    explicit BusyGuard(ICommandHost &host) : m_host(host) { m_host.setBusy(true); }

    ~BusyGuard()
    {
        // Runs during unwinding too: a second exception here would end the program, and the
        // failure that is already on its way is the one the clerk must see.
        try {
            m_host.setBusy(false);
        } catch (...) {
        }
    }

    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    ICommandHost &m_host;
};

} // namespace vediv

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
        if (m_released)
            return;
        // Runs during unwinding too: a second exception here would end the program, and the
        // failure that is already on its way is the one the clerk must see.
        try {
            m_host.setBusy(false);
        } catch (...) {
        }
    }

    // The work is over and its outcome is about to be told: the feedback goes now, so that no wait
    // panel or busy cursor stays behind the box or the list that follows.
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_host.setBusy(false);
    }

    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    ICommandHost &m_host;
    bool m_released = false;
};

} // namespace vediv

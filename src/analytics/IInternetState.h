#pragma once

namespace vediv::analytics {

// Whether the computer is on the internet, as the platform tells.
class IInternetState
{
public:
    virtual ~IInternetState() = default;
    // May be asked from any thread.
    virtual bool connected() const = 0;
};

} // namespace vediv::analytics

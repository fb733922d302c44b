#pragma once

namespace vediv::analytics {

// One prepared report: Execute builds its request and sends it.
class ICommand
{
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

} // namespace vediv::analytics

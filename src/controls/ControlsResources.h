#pragma once

namespace vediv::controls {

// The library's pictures live in a Qt resource compiled into this static library; a static
// library's resources must be registered once before use.
class ControlsResources
{
public:
    static void init();
};

} // namespace vediv::controls

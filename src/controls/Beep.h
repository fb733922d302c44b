#pragma once

#include <functional>

namespace vediv::controls {

// The system's default sound for a refused key or a value out of range. Tests put a counter in
// its place.
class Beep
{
public:
    static void play();
    // An empty handler brings the system's sound back.
    static void setHandler(std::function<void()> handler);
};

} // namespace vediv::controls

#pragma once

#include <functional>

namespace vediv::shell {

// Runs the main window's commands one at a time: a click while another command runs is ignored,
// and a failure that escapes a command goes to the application's handler instead of ending the
// event that started it.
class CommandRunner
{
public:
    // True while a command runs.
    bool running() const { return m_running; }
    void run(const std::function<void()> &command);

private:
    bool m_running = false;
};

} // namespace vediv::shell

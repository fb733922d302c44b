#include "shell/CommandRunner.h"

#include "shell/UnhandledFailures.h"

#include <exception>

namespace vediv::shell {

void CommandRunner::run(const std::function<void()> &command)
{
    if (m_running)
        return;
    m_running = true;
    try {
        command();
    } catch (...) {
        m_running = false;
        UnhandledFailures::report(std::current_exception());
        return;
    }
    m_running = false;
}

} // namespace vediv::shell

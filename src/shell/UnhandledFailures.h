#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace vediv::shell {

// The one place where a failure that escaped a command or an event ends: it is shown to the clerk
// and the application goes on. Until another handler is installed, the failure's own text is shown
// in an error box ("Erro").
class UnhandledFailures
{
public:
    using Handler = std::function<void(std::exception_ptr failure)>;

    UnhandledFailures() = delete;

    // Replaces the handler; an empty handler brings back the default box.
    static void setHandler(Handler handler);

    // Hands the failure to the handler. Never throws: a failure of the handler itself is dropped,
    // since nothing is left to report it to.
    static void report(std::exception_ptr failure) noexcept;

    // The failure's text: the message of our exceptions, what() of the others.
    static QString describe(std::exception_ptr failure);
};

} // namespace vediv::shell

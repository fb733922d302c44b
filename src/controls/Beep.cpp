/*
 * Plays the handler set through setHandler when there is one, else the application's beep; the
 * handler is one process-wide function-local static.
 */
#include "controls/Beep.h"

#include <QApplication>

namespace vediv::controls {

namespace {

std::function<void()> &handler()
{
    static std::function<void()> current;
    return current;
}

} // namespace

void Beep::play()
{
    if (handler())
        handler()();
    else
        QApplication::beep();
}

void Beep::setHandler(std::function<void()> newHandler)
{
    handler() = std::move(newHandler);
}

} // namespace vediv::controls

#pragma once

#include "db/EntityValues.h"
#include "db/PathEnvironment.h"
#include "shell/DesktopInterfaces.h"
#include "shell/MainWindowServices.h"

#include <QString>

#include <functional>

class QWidget;

namespace vediv::shell {

class CommandRunner;
class MainWindowCommandHost;

// What the main window's pages share, handed to each page by the window that composes them. The
// window owns all of it and outlives its pages.
struct MainWindowPageContext
{
    // The main window: the owner of every box, picker and window a page opens.
    QWidget &window;
    const MainWindowServices &services;
    const db::PathEnvironment &environment;
    const DesktopInterfaces &desktop;
    // The window's own command host: boxes and questions only, no wait panel or progress bar.
    MainWindowCommandHost &windowHost;
    // Runs a page's handler as a command of the window: one at a time, failures reported.
    CommandRunner &commands;
    // The budget year as the status bar shows it.
    std::function<QString()> budgetYear;

    // The entity's record (CGC, CLNT1, PREN, MEXER); fails with a message when the database is
    // not connected.
    db::EntityValues readEntity() const;
};

} // namespace vediv::shell

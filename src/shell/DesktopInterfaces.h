#pragma once

#include "core/IDialogs.h"
#include "shell/IFilePickers.h"
#include "shell/IUrlOpener.h"

#include <memory>

namespace vediv::shell {

// How the window reaches the clerk's desktop. An empty member gets the real Qt implementation (the
// boxes with the window as their last-resort owner).
struct DesktopInterfaces
{
    std::shared_ptr<IDialogs> messageBoxes;
    std::shared_ptr<IFilePickers> filePickers;
    std::shared_ptr<IUrlOpener> urlOpener;
};

} // namespace vediv::shell

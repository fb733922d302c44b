#pragma once

#include "core/IDialogs.h"
#include "shell/IFilePickers.h"
#include "shell/IUrlOpener.h"

#include <functional>
#include <memory>
#include <optional>

namespace vediv::shell {

// How the window reaches the clerk's desktop. An empty member gets the real Qt implementation (the
// boxes with the window as their last-resort owner).
struct DesktopInterfaces
{
    std::shared_ptr<IDialogs> messageBoxes;
    std::shared_ptr<IFilePickers> filePickers;
    std::shared_ptr<IUrlOpener> urlOpener;
    // Where the report previews' save actions ("Salvar PDF", "Salvar CSV", "Salvar JSON") write; none
    // when the clerk cancels.
    std::function<std::optional<QString>(QWidget *parent, const QString &suggested)> pickPdfPath = {};
};

} // namespace vediv::shell

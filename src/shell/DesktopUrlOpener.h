#pragma once

#include "shell/IUrlOpener.h"

namespace vediv::shell {

// Opens web addresses with QDesktopServices.
class DesktopUrlOpener : public IUrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace vediv::shell

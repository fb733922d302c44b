#include "shell/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace vediv::shell {

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace vediv::shell

#pragma once

#include <QUrl>

namespace vediv::shell {

// Opens a web address with the desktop's default handler; tests only record the address.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // False when the desktop could not hand the address to a program.
    virtual bool openUrl(const QUrl &url) = 0;
};

} // namespace vediv::shell

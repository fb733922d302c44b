#pragma once

#include "core/Exceptions.h"
#include "core/IDialogs.h"
#include "core/MissingFolder.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QScreen>

#include <functional>

namespace vediv::shell {

// The print preview makes every page of a report at once, on the window's thread, before it shows
// any (over a thousand for a large month's chronological order), and again to print.

// Called between those pages: the window repaints and its timers run meanwhile; the clerk's clicks
// and keys wait until the pages are made.
inline void keepWindowAnswering(int /*page*/)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The busy pointer while the pages are made.
class BusyWhilePagesAreMade
{
public:
    BusyWhilePagesAreMade() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyWhilePagesAreMade() { QApplication::restoreOverrideCursor(); }
    BusyWhilePagesAreMade(const BusyWhilePagesAreMade &) = delete;
    BusyWhilePagesAreMade &operator=(const BusyWhilePagesAreMade &) = delete;
};

// The preview fills the screen. Restored (or where nothing maximizes a window) it keeps most of the
// screen rather than the strip of a page its contents ask for.
inline void fillTheScreen(QDialog &dialog)
{
    if (const QScreen *screen = dialog.screen())
        dialog.resize(screen->availableGeometry().size() * 0.8);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
}

// A save action of a preview, once the clerk has picked the path: a missing folder is offered as the exports
// offer it, the file is written whole, and the clerk is told where it went (or why it was not written).
inline void saveFromPreview(const QString &path, IDialogs &boxes, const std::function<void(const QString &)> &write)
{
    if (!offerToCreateFolder(path, boxes))
        return;
    try {
        write(path);
    } catch (const Exception &e) {
        boxes.showMessage(e.message(), QStringLiteral("Erro"), MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    boxes.showMessage(QStringLiteral("Arquivo gravado em \"%1\".").arg(path), QStringLiteral("Sucesso"),
                      MessageIcon::Information, MessageButtons::Ok);
}

} // namespace vediv::shell

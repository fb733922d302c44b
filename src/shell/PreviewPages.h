#pragma once

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QScreen>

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

} // namespace vediv::shell

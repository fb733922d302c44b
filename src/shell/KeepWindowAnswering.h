#pragma once

#include <QCoreApplication>
#include <QEventLoop>

namespace vediv::shell {

// Called between the pages that a report paints on the window's thread: the print preview makes
// every page at once (over a thousand for a large month's chronological order), and meanwhile the
// window repaints and its timers run. The clerk's clicks and keys wait until the pages are made.
inline void keepWindowAnswering(int /*page*/)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vediv::shell

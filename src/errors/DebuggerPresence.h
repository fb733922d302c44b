#pragma once

#include <QByteArray>

namespace vediv::errors {

// Whether a debugger is attached to this process: the "TracerPid:" line of /proc/self/status names
// a process other than 0. False where that file cannot be read.
bool debuggerAttached();
// The same rule on the content of such a file.
bool tracerPresentIn(const QByteArray &processStatus);

} // namespace vediv::errors

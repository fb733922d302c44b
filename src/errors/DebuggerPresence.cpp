#include "errors/DebuggerPresence.h"

#include <QFile>

namespace vediv::errors {

bool tracerPresentIn(const QByteArray &processStatus)
{
    for (const QByteArray &line : processStatus.split('\n')) {
        if (!line.startsWith("TracerPid:"))
            continue;
        bool ok = false;
        const long pid = line.mid(10).trimmed().toLong(&ok);
        return ok && pid != 0;
    }
    return false;
}

bool debuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // The file reports a size of 0; readAll reads it whole all the same.
    return tracerPresentIn(status.readAll());
}

} // namespace vediv::errors

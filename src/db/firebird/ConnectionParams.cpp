#include "db/firebird/ConnectionParams.h"

namespace vediv::firebird {

int ConnectionParams::defaultConnectTimeoutSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariable("VEDIV_DB_CONNECT_TIMEOUT").trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 15;
}

bool ConnectionParams::isRemote() const
{
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    if (database.startsWith(QLatin1Char('/')) || database.startsWith(QLatin1Char('\\')))
        return false;
    // "C:\..." or "C:/...": a drive letter, not a host.
    if (colon == 1 && database.at(0).isLetter())
        return false;
    return colon > 0;
}

} // namespace vediv::firebird

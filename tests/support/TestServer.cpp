/*
 * Reads server.env in the state folder into an address and credentials, or gives the reason it
 * cannot. Lines are KEY=value, and only HOST and PORT count. The user and password come from the
 * environment, with the suite's defaults.
 */
#include "TestServer.h"

#include <QDir>
#include <QFile>

namespace vediv::test {

std::optional<TestServer> TestServer::find(const QString &stateFolder, QString *reason)
{
    QFile file(QDir(stateFolder).filePath(QStringLiteral("server.env")));
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason =
                QStringLiteral("no running test server: %1 is missing (run the tests through ctest, which starts it)")
                    .arg(file.fileName());
        return std::nullopt;
    }
    TestServer server;
    QString host = QStringLiteral("127.0.0.1");
    QString port;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line with no '=' (-1) or with nothing before it (0) has no key and is skipped.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QStringLiteral("HOST"))
            host = value;
        else if (key == QStringLiteral("PORT"))
            port = value;
    }
    // Without PORT no address can be built. A missing HOST keeps the loopback default.
    if (port.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("%1 names no port").arg(file.fileName());
        return std::nullopt;
    }
    server.hostAndPort = host + QLatin1Char('/') + port;
    server.port = port.toInt();
    // An unset variable and an empty one both fall back to the default.
    server.user = qEnvironmentVariableIsEmpty("VEDIV_DB_USER") ? QStringLiteral("QALOADM8")
                                                               : qEnvironmentVariable("VEDIV_DB_USER");
    server.password = qEnvironmentVariableIsEmpty("VEDIV_DB_PASSWORD") ? QStringLiteral("hvbn")
                                                                       : qEnvironmentVariable("VEDIV_DB_PASSWORD");
    return server;
}

} // namespace vediv::test

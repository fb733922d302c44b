#pragma once

#include <QString>

namespace vediv::firebird {

// What reaches the Firebird client when a database is attached.
struct ConnectionParams
{
    // A local path (opened by the embedded engine, no server) or "host:path" / "host/port:path".
    QString database;
    QString userName;
    QString password;
    QString roleName;
    QString characterSet = QStringLiteral("WIN1252");
    int sqlDialect = 3;
    // CHAR values are read without their trailing blanks.
    bool trimChar = false;
    // How long a server may take to accept the connection and give its first answer; a server that
    // accepts and then says nothing would otherwise hold the program for the client's 180 seconds.
    int connectTimeoutSeconds = defaultConnectTimeoutSeconds();

    // VEDIV_DB_CONNECT_TIMEOUT (whole seconds, above 0) when set, else 15.
    static int defaultConnectTimeoutSeconds();

    // True when the database names a server ("host:path"); a path with a drive letter or one that
    // starts with a slash is local.
    bool isRemote() const;
};

} // namespace vediv::firebird

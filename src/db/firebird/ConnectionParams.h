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

    // True when the database names a server ("host:path"); a path with a drive letter or one that
    // starts with a slash is local.
    bool isRemote() const;
};

} // namespace vediv::firebird

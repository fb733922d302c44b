#pragma once

#include "db/PathEnvironment.h"

#include <QString>

namespace vediv::db {

// The user name and password with which every connection of the suite attaches. The suite ships
// one fixed pair; an installation that changed it on its server sets VEDIV_DB_USER and
// VEDIV_DB_PASSWORD instead (a variable that is unset or empty keeps the shipped value).
// The password is never written to a file, a log or the screen: lists shown to the clerk mask it.
struct DatabaseCredentials
{
    QString userName;
    QString password;

    static QString defaultUserName();
    static QString defaultPassword();

    // The pair in force for this environment.
    static DatabaseCredentials fromEnvironment(const PathEnvironment &environment = PathEnvironment::current());
};

} // namespace vediv::db

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vediv::firebird {

class Database;

// Runs a SQL script written for isql: statements end with ";" or with the terminator that
// "SET TERM" names (for procedure bodies); comments are skipped; the isql commands SET TERM,
// SET SQL DIALECT, SET NAMES, SET AUTODDL and COMMIT are understood and not sent. Statements go to
// the server as written (no parameter markers), each committed on its own.
class ScriptRunner
{
public:
    static QStringList split(QStringView script);
    static void run(Database &database, QStringView script);
};

} // namespace vediv::firebird

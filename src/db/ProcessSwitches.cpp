/*
 * Reads the suite's two positional switches and tests field names for the key rules. current()
 * parses QCoreApplication's arguments on its first call and keeps the result for the rest of the
 * process.
 */
#include "db/ProcessSwitches.h"

#include "core/Text.h"

#include <QCoreApplication>

namespace vediv::db {

ProcessSwitches ProcessSwitches::fromArguments(const QStringList &arguments)
{
    ProcessSwitches switches;
    // The two switches are tested separately, so "prog x ignorapk" sets ignoraPk without design
    // mode.
    switches.designMode = arguments.size() > 1 && arguments.at(1) == QStringLiteral("design");
    switches.ignoraPk = arguments.size() > 2 && arguments.at(2) == QStringLiteral("ignorapk");
    return switches;
}

const ProcessSwitches &ProcessSwitches::current()
{
    static const ProcessSwitches switches = fromArguments(QCoreApplication::arguments());
    return switches;
}

bool ProcessSwitches::isRelaxedKey(QStringView fieldName)
{
    return text::upperAscii(fieldName).startsWith(QStringLiteral("PK_"));
}

bool ProcessSwitches::isRelaxedField(QStringView fieldName)
{
    // Upper-casing makes "db" and "Db" count as "DB".
    return isRelaxedKey(fieldName) || text::upperAscii(fieldName) == QStringLiteral("DB");
}

} // namespace vediv::db

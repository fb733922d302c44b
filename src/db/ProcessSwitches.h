#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vediv::db {

// The two command-line switches of the suite's programs, read once per process: design mode when
// the second parameter is exactly "design", the key switch when the third is exactly "ignorapk"
// (both case-sensitive). The suite's key columns ("PK_..." and "DB") are relaxed (not required,
// not unique for updates) unless design mode is on without the key switch.
class ProcessSwitches
{
public:
    bool designMode = false;
    bool ignoraPk = false;

    // arguments as the program got them, its own path first.
    static ProcessSwitches fromArguments(const QStringList &arguments);
    // The running program's, read at the first call (from QCoreApplication's arguments).
    static const ProcessSwitches &current();

    bool relaxesKeys() const { return !designMode || ignoraPk; }

    // A field whose name in upper case starts with "PK_" or is exactly "DB": never required.
    static bool isRelaxedField(QStringView fieldName);
    // A field whose name in upper case starts with "PK_": not part of the key that identifies
    // rows for updates, and its column not unique.
    static bool isRelaxedKey(QStringView fieldName);
};

} // namespace vediv::db

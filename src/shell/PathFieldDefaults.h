#pragma once

#include "db/PathEnvironment.h"

#include <QString>

namespace vediv::shell {

// What the window's path fields hold before Param.ini is read. Where the computer has no
// documents folder to offer (Windows) they are the layout's own paths; elsewhere the same names
// under the user's documents folder, since "C:\..." is no place there. Param.ini values replace
// them either way.
struct PathFieldDefaults
{
    QString sisocpFile;        // edDirSISOCP
    QString sisadiFile;        // edDirSisadi
    QString siopsFolder;       // Edit1, ending with the separator
    QString spreadsheetFolder; // where the spreadsheet picker opens

    static PathFieldDefaults forEnvironment(const db::PathEnvironment &environment);
};

} // namespace vediv::shell

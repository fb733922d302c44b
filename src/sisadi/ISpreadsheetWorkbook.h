#pragma once

#include "sisadi/ISpreadsheetSheet.h"

#include <QString>

#include <memory>

namespace vediv::sisadi {

// A workbook opened in the spreadsheet program. Dropping it without save() or handOver() closes it unsaved.
class ISpreadsheetWorkbook
{
public:
    virtual ~ISpreadsheetWorkbook() = default;

    // The sheet of that name, or null when the workbook has none.
    virtual std::unique_ptr<ISpreadsheetSheet> sheet(const QString &name) = 0;
    // True when the workbook cannot be stored in place (a read-only file, or one another program holds).
    virtual bool readOnly() const = 0;
    // Stores the workbook in place, in the format it was opened in, and closes it.
    virtual void save() = 0;
    // Leaves the workbook open, visible and unsaved for the clerk, showing the named sheet (the one the
    // program wrote, so the clerk sees the rows at once); the program lets go of it.
    virtual void handOver(const QString &activeSheet) = 0;
};

} // namespace vediv::sisadi

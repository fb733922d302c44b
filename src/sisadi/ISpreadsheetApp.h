#pragma once

#include "sisadi/ISpreadsheetWorkbook.h"

#include <QString>

#include <memory>

namespace vediv::sisadi {

// The spreadsheet program that the court's workbooks are filled in.
class ISpreadsheetApp
{
public:
    virtual ~ISpreadsheetApp() = default;

    // Opens the workbook at that path; throws vediv::Exception naming the file when it cannot.
    virtual std::unique_ptr<ISpreadsheetWorkbook> open(const QString &path) = 0;
};

} // namespace vediv::sisadi

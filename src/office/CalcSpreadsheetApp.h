#pragma once

#include "office/CalcOffice.h"
#include "sisadi/ISpreadsheetApp.h"

namespace vediv::office {

// Opens workbooks (xls, xlsx, ods) in a running Calc.
class CalcSpreadsheetApp : public sisadi::ISpreadsheetApp
{
public:
    explicit CalcSpreadsheetApp(CalcOffice &office);

    // Hidden in a headless office, in a window in the clerk's. A workbook the office already has open
    // is used as it is and never closed by us. Macros in the workbook never run.
    std::unique_ptr<sisadi::ISpreadsheetWorkbook> open(const QString &path) override;

private:
    CalcOffice &m_office;
};

} // namespace vediv::office

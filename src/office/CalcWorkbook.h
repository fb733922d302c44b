#pragma once

#include "sisadi/ISpreadsheetWorkbook.h"

#include <QString>

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

namespace vediv::office {

// One sheet of a Calc document; every operation is one call across the pipe.
class CalcSheet : public sisadi::ISpreadsheetSheet
{
public:
    CalcSheet(css::uno::Reference<css::sheet::XSpreadsheet> sheet, QString path);

    std::vector<sisadi::CellValue> readColumn(int column, int firstRow, int lastRow) override;
    void clear(int firstRow, int lastRow, int firstColumn, int lastColumn) override;
    void writeBlock(int row, int column, const std::vector<sisadi::CellRow> &rows) override;
    void writeCell(int row, int column, const sisadi::CellValue &value) override;

private:
    css::uno::Reference<css::sheet::XSpreadsheet> m_sheet;
    QString m_path;
};

// A workbook open in Calc. Closed unsaved when dropped, unless it was already open before (the clerk's)
// or has been handed over.
class CalcWorkbook : public sisadi::ISpreadsheetWorkbook
{
public:
    // ours: this program loaded the document; otherwise it was already open in the office (the clerk's).
    CalcWorkbook(css::uno::Reference<css::sheet::XSpreadsheetDocument> document, QString path, bool ours);
    ~CalcWorkbook() override;

    std::unique_ptr<sisadi::ISpreadsheetSheet> sheet(const QString &name) override;
    bool readOnly() const override;
    void save() override;
    void handOver(const QString &activeSheet) override;

    const css::uno::Reference<css::sheet::XSpreadsheetDocument> &document() const { return m_document; }

private:
    void close() noexcept;

    css::uno::Reference<css::sheet::XSpreadsheetDocument> m_document;
    QString m_path;
    bool m_ours;
    bool m_closeWhenDropped;
};

} // namespace vediv::office

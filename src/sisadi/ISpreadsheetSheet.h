#pragma once

#include "sisadi/CellValue.h"

#include <vector>

namespace vediv::sisadi {

// One sheet of an open workbook. Rows and columns count from 1 (column 1 is A). Each operation is one
// round trip to the spreadsheet program, so callers read and write whole blocks.
class ISpreadsheetSheet
{
public:
    virtual ~ISpreadsheetSheet() = default;

    // The contents of rows firstRow..lastRow of one column. An empty cell may come back as an empty text.
    virtual std::vector<CellValue> readColumn(int column, int firstRow, int lastRow) = 0;
    // Empties values, texts and formulas of the block; formatting and notes stay.
    virtual void clear(int firstRow, int lastRow, int firstColumn, int lastColumn) = 0;
    // Writes a rectangular block (every row as long as the first) with its top left cell at (row, column).
    virtual void writeBlock(int row, int column, const std::vector<CellRow> &rows) = 0;
    virtual void writeCell(int row, int column, const CellValue &value) = 0;
};

} // namespace vediv::sisadi

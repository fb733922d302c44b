#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace vediv::sisadi {

// A cell's content as a spreadsheet hands it out or takes it: empty, a number or a text.
using CellValue = std::variant<std::monostate, double, QString>;
using CellRow = std::vector<CellValue>;

} // namespace vediv::sisadi

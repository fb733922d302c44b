#pragma once

#include "sisadi/AnexoIRelatorioDados.h"

#include <QString>

#include <optional>

namespace vediv {
class ICommandHost;
}

namespace vediv::shell {

// What the Anexos page hands to Annex I when the clerk clicks its row.
struct AnexoIRequest
{
    int month = 0;                          // 1 to 12
    std::optional<QString> spreadsheetPath; // edPlanAD trimmed; none when blank (Annex I keeps its last path)
    bool clearSpreadsheet = true;           // rgLimpar on "Limpar Planilha"
    // The window's side, filled by the window: its boxes and its print preview of the report.
    ICommandHost *host = nullptr;
    sisadi::AnexoIRelatorioViewer showReport;
};

} // namespace vediv::shell

#pragma once

#include "sisadi/AnexoITypes.h"

#include <QString>

#include <functional>
#include <vector>

namespace vediv::sisadi {

// Everything the Annex I report shows: the entity's texts, the month and the month's advances in the
// query's order.
struct TAnexoIRelatorioDados
{
    TAnexoIEntidade Entidade;
    int Mes = 1;
    int Ano = 0;
    std::vector<TAnexoIAdiantamento> Adiantamentos;

    // The header's month label, e.g. "Março/2026".
    QString TituloMes() const;
};

// Shows the report and returns when the clerk is done with it: the window's print preview, the batch
// tool's PDF file. Throws vediv::Exception with a Portuguese text when it cannot.
using AnexoIRelatorioViewer = std::function<void(const TAnexoIRelatorioDados &dados)>;

} // namespace vediv::sisadi

#pragma once

#include "core/Money.h"
#include "ordemcronologica/TipoLista.h"

#include <QString>

namespace vediv::ordemcronologica {

// The filters of a chronological-order listing. Dates are texts as typed in a date field
// ("dd/mm/yyyy" with the user's separator), not dates: an unparsable text is not an error.
// A default-constructed record equals CriarPadrao.
struct TOrdemCronoFiltros
{
    QString TipoContrato;   // carried, not read
    QString FiltraEntidade; // free SQL condition added to the WHERE clause when not blank
    QString FiltraUnidade;  // carried, not read
    TTipoLista TipoLista;   // carried, not read
    QString DataInicialV;   // due date
    QString DataFinalV;
    QString DataInicialE; // commitment date
    QString DataFinalE;
    QString DataInicialLq; // liquidation date
    QString DataFinalLq;
    QString DataInicialPg; // payment date
    QString DataFinalPg;
    QString Doemp;      // one commitment number
    QString EdFonteSTN; // prefix of the national-treasury source code
    QString Ediduso;
    QString EdFRG;
    QString EdFRC;
    QString EdFonRO;
    QString VinGrupo;
    QString VinCodigo;
    QString EdNome;   // part of the supplier name
    int Situacao = 2; // 0 = paid only, 1 = unpaid only, other = both
    bool ChkHistorico = false;
    bool ChkVenci = false;
    bool ChkJustTexto = false;
    bool ChkJustApenas = false;
    bool SepararRestosPagar = false;
    Money AcimaLimite; // above it an item is "Maior Limite"

    static TOrdemCronoFiltros CriarPadrao() { return TOrdemCronoFiltros{}; }
};

} // namespace vediv::ordemcronologica

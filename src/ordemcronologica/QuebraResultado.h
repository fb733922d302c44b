/*
 * One item's break-check answer. The two factories fill it by aggregate initialisation in field
 * order, so reordering the fields changes what each factory sets.
 */
#pragma once

#include "ordemcronologica/QuebraTipo.h"

#include <QString>

namespace vediv::ordemcronologica {

// The answer of the chronological-order break check for one item.
struct TQuebraResultado
{
    bool Quebra = false;
    TQuebraTipo Tipo = TQuebraTipo::qtSemQuebra;
    QString Motivo;
    // Stays true unless CriarQuebra is given false.
    bool PermitePagamento = true;

    static TQuebraResultado CriarSemQuebra()
    {
        return TQuebraResultado{false, TQuebraTipo::qtSemQuebra, QString(), true};
    }
    static TQuebraResultado CriarQuebra(TQuebraTipo tipo, const QString &motivo, bool permitePagamento)
    {
        return TQuebraResultado{true, tipo, motivo, permitePagamento};
    }
};

} // namespace vediv::ordemcronologica

#pragma once

#include <QString>

namespace vediv::ordemcronologica {

// The kind of a chronological-order listing as the window's list shows it.
struct TTipoLista
{
    int Index = 0;
    QString Text;

    static TTipoLista Create(int index, const QString &text) { return TTipoLista{index, text}; }
};

} // namespace vediv::ordemcronologica

#pragma once

#include <QString>

namespace vediv::ordemcronologica {

// One row of CONFIG_FONTE_CRONO.
struct TConfigFonteCronoItem
{
    QString Fonte;
    QString Grupo;
};

} // namespace vediv::ordemcronologica

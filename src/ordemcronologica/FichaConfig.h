#pragma once

#include <QString>

namespace vediv::ordemcronologica {

// The source and resource settings of one budget line (DESDIS); all empty and 0 when unknown.
struct TFichaConfig
{
    QString FonGrupo;
    QString FonCodigo;
    int FonIndUso = 0;
    QString VinGrupo;
    QString VinCodigo;
    int Empresa = 0;
};

} // namespace vediv::ordemcronologica

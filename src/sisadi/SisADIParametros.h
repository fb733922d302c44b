#pragma once

#include "core/Date.h"

#include <QString>

namespace vediv::sisadi {

// The inputs of one SisADI run. The command starts from CriarPadrao and overwrites every field;
// the service works on its own copy.
struct TSisADIParametros
{
    int Exercicio = 0;      // budget year, written in the header
    Date DataInicial;       // query parameter DATAI
    Date DataFinal;         // query parameter DATAF
    QString OrgaoCodigo;    // first header field (cadcli.clnt1)
    QString Elaborador;     // third header field
    QString Responsavel;    // fourth header field
    QString CaminhoArquivo; // full path of the file to write

    static TSisADIParametros CriarPadrao();
};

} // namespace vediv::sisadi

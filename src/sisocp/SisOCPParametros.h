#pragma once

#include "core/Date.h"
#include "core/Money.h"

#include <QString>

namespace vediv::sisocp {

// The inputs of one SisOCP run. The command starts from CriarPadrao and overwrites what the
// clerk picked; the service works on its own copy.
struct TSisOCPParametros
{
    int Exercicio = 0;
    int Semestre = 0; // 0 = first semester, 1 = second
    Date DataInicial;
    Date DataFinal;
    Money ValorCorte; // payments above it qualify (query parameter VALOR)
    QString CaminhoArquivo;
    QString OrgaoNome;     // written in the header record
    QString PrefeitoNome;  // written in every item record
    QString FiltroEmpresa; // SQL condition restricting the rows to the entity's companies
    QString CronoOrdem;    // "I" or "V"; empty asks the rules service

    static TSisOCPParametros CriarPadrao();
};

} // namespace vediv::sisocp

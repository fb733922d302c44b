#pragma once

#include "db/PathEnvironment.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/OrdemCronologicaMes.h"

#include <QString>

namespace vediv::services {

class YearDatabase;

// The month's chronological order of payments as the window's Anexos row and vediv-cli publish it:
// the entity's year (MEXER) and name, its kind-of-contract table from its section of Param.ini,
// the listing of the month on the year's database.
class OrdemCronologicaPublicacao
{
public:
    // The table of the entity's section ("VEDIV-" + CGC) of the Param.ini in the server folder that
    // the program folder's Qalo.ini names ("Diretorio_Servidor"); the defaults for every key it lacks.
    static ordemcronologica::TClassificacaoContrato Classificacao(const db::PathEnvironment &environment,
                                                                  const QString &cgc);

    // The month (1 to 12) of the entity's year, queue by queue. Throws vediv::Exception when the
    // entity's year is no year or a Param.ini code is wrong.
    static ordemcronologica::TOrdemCronologicaMes Listar(YearDatabase &year, const db::PathEnvironment &environment,
                                                         int mes);
};

} // namespace vediv::services

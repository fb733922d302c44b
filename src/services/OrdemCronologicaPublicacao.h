#pragma once

#include "core/Date.h"
#include "db/PathEnvironment.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/FilaPagamentosService.h"
#include "ordemcronologica/OrdemCronologicaMes.h"

#include <QString>

#include <optional>
#include <vector>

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

    // The entity's payment deadline in days after liquidation, from the key
    // "OrdemCronologica_PrazoPagamento" of its section; none when the key is absent or empty. Throws
    // vediv::Exception naming the key when the value is not a whole number of days.
    static std::optional<int> PrazoPagamento(const db::PathEnvironment &environment, const QString &cgc);

    // The month (1 to 12) of the entity's year, queue by queue. Throws vediv::Exception when the
    // entity's year is no year or a Param.ini code is wrong.
    static ordemcronologica::TOrdemCronologicaMes Listar(YearDatabase &year, const db::PathEnvironment &environment,
                                                         int mes);
    // The months primeiroMes to ultimoMes (1 to 12) of the entity's year from one reading
    // (TOrdemCronologicaMesService::ListarMeses), each as Listar gives it.
    static std::vector<ordemcronologica::TOrdemCronologicaMes> ListarMeses(YearDatabase &year,
                                                                           const db::PathEnvironment &environment,
                                                                           int primeiroMes, int ultimoMes);

    // The payment queues of the entity on a day, with its deadline. Throws vediv::Exception when a
    // Param.ini value is wrong.
    static ordemcronologica::TFilasDoDia Fila(YearDatabase &year, const db::PathEnvironment &environment, Date dia);
    // One sub-commitment's question on a day (TFilaPagamentosService::PodePagar).
    static ordemcronologica::TRespostaPodePagar PodePagar(YearDatabase &year, const db::PathEnvironment &environment,
                                                          int nempg, int numsub, std::optional<int> numliq, Date dia);
};

} // namespace vediv::services

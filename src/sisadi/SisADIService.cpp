#include "sisadi/SisADIService.h"

#include "core/Cancellation.h"
#include "core/Exceptions.h"
#include "db/firebird/Query.h"
#include "sisadi/AdvancesPeriod.h"
#include "sisadi/DataSetRowSource.h"
#include "sisadi/SQLAdiantamentos.h"

#include <utility>

namespace vediv::sisadi {

TSisADIService::TSisADIService(firebird::Database *AConexao, Clock AHoje)
    : TSisADIServiceBase(std::move(AHoje)), FConexao(AConexao)
{
}

std::unique_ptr<TSisADIResultado> TSisADIService::Processar(const TSisADIParametros &AParams,
                                                            const TProgressoSisADIEvent &AOnProgresso)
{
    if (!FConexao) {
        auto result = std::make_unique<TSisADIResultado>();
        result->MensagemErro = MensagemSemConexao();
        return result;
    }

    // Each row becomes an item as it is fetched, so that the year's advances are never held as
    // rows and items at once; the header's count and the progress total are exact once the fetch
    // ends, before any line is made. A row that cannot be read stops the fetch and fails the run
    // (with the items read before it); what the engine raises passes to the caller. The query
    // lives on this frame: it goes also when opening fails.
    firebird::Query query(*FConexao, SQLAdiantamentos());
    bindAdvancesPeriod(query, AParams.DataInicial, AParams.DataFinal);
    if (AOnProgresso)
        AOnProgresso(0, 0, MensagemConsultando());

    DataSetRowSource<firebird::Query> rows(query);
    TSisADIItemList itens;
    QString failure;
    struct RowFailed
    { };
    try {
        query.forEachRow([&] {
            // The fetch is where most of the time goes: a stop request is obeyed here too.
            Cancellation::throwIfRequested();
            try {
                itens.push_back(LerItem(rows));
            } catch (const Exception &e) {
                failure = e.message();
                throw RowFailed{};
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                throw RowFailed{};
            }
        });
    } catch (const RowFailed &) {
        auto result = std::make_unique<TSisADIResultado>();
        result->MensagemErro = failure;
        result->Itens() = std::move(itens);
        return result;
    }
    return ProcessarItens(std::move(itens), AParams, AOnProgresso);
}

} // namespace vediv::sisadi

#include "sisadi/SisADIService.h"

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

    // Opening fetches every row, so the record count (the header's count and the progress total)
    // is exact before the rows are walked. The query lives on this frame: it goes also when
    // opening fails.
    firebird::Query query(*FConexao, SQLAdiantamentos());
    bindAdvancesPeriod(query, AParams.DataInicial, AParams.DataFinal);
    if (AOnProgresso)
        AOnProgresso(0, 0, MensagemConsultando());
    query.open();

    DataSetRowSource<firebird::Query> rows(query);
    return ProcessarComDataSet(&rows, AParams, AOnProgresso);
}

} // namespace vediv::sisadi

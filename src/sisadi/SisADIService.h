#pragma once

#include "sisadi/SisADIServiceBase.h"

namespace vediv::firebird {
class Database;
}

namespace vediv::sisadi {

// The SisADI service on the yearly database: runs SQLAdiantamentos for the period and hands the
// fetched rows to the processing of TSisADIServiceBase. The connection is borrowed: the service
// neither owns nor closes it.
class TSisADIService : public TSisADIServiceBase
{
public:
    // No database work is done here. AHoje as in TSisADIServiceBase (empty: today's date).
    explicit TSisADIService(firebird::Database *AConexao, Clock AHoje = {});

    // Without a connection: a failed result, nothing thrown. A failure while the query is prepared
    // or opened is thrown to the caller. Both days of the period count whole (bindAdvancesPeriod).
    std::unique_ptr<TSisADIResultado> Processar(const TSisADIParametros &AParams,
                                                const TProgressoSisADIEvent &AOnProgresso) override;

private:
    firebird::Database *FConexao;
};

} // namespace vediv::sisadi

#pragma once

#include "db/firebird/Query.h"
#include "db/firebird/Transaction.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace vediv::firebird {
class Database;
}

namespace vediv::sisocp {

// The four small queries that give a sub-commitment its installment and invoice, for one run of
// the SisOCP service. Each is prepared on its first use and then only run again with new values,
// all inside one read-committed transaction (the connection's open one, or one of this object's
// own), so an item costs its queries' round trips and nothing more. The number of installments
// of a commitment is asked once per run.
class SisOCPAuxiliaryQueries
{
public:
    explicit SisOCPAuxiliaryQueries(firebird::Database &database);
    ~SisOCPAuxiliaryQueries();
    SisOCPAuxiliaryQueries(const SisOCPAuxiliaryQueries &) = delete;
    SisOCPAuxiliaryQueries &operator=(const SisOCPAuxiliaryQueries &) = delete;

    // How many sub-commitments of the commitment are numbered up to ANumSub.
    int ParcelaAte(const QString &APkemp, int ANumSub);
    // How many sub-commitments the commitment has.
    int TotalParcelas(const QString &APkemp);

    // The liquidation of the sub-commitment that has an invoice: its PKEMP and NUMSUB as texts,
    // both empty when there is none.
    struct Liquidacao
    {
        QString Pkemp;
        QString NumSub;
    };
    Liquidacao LiquidacaoComNota(const QString &APkemp, int ANumSub);

    // The last ten characters of the liquidation's first invoice number; nothing when there is no
    // invoice row.
    std::optional<QString> NumeroNota(const QString &APkemp, int ANumSub);

    static QString SQLParcelaAte();
    static QString SQLTotalParcelas();
    static QString SQLLiquidacaoComNota();
    static QString SQLNumeroNota();

private:
    void open(firebird::Query &query);

    std::unique_ptr<firebird::Transaction> m_ownTransaction;
    firebird::Query m_parcelaAte;
    firebird::Query m_totalParcelas;
    firebird::Query m_liquidacao;
    firebird::Query m_nota;
    QHash<QString, int> m_totais;
};

} // namespace vediv::sisocp

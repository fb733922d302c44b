#pragma once

#include "db/firebird/Query.h"
#include "db/firebird/Transaction.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vediv::firebird {
class Database;
}

namespace vediv::sisocp {

// What a sub-commitment needs besides its row: its installment number and count, and the invoice
// of its liquidation, for one run of the SisOCP service. Everything is read inside one
// read-committed transaction (the connection's open one, or one of this object's own).
//
// A run first hands over the commitments of all its sub-commitment rows (load). Their
// sub-commitments, liquidations and invoices are then read by ranges of commitment numbers, three
// statements per range (commitments a few numbers apart share one), and every answer for them is
// worked out in memory. A commitment that was not loaded is answered by the four per-item statements
// below, each prepared once and then only run again with new values; the loaded answers are
// exactly theirs.
class SisOCPAuxiliaryQueries
{
public:
    explicit SisOCPAuxiliaryQueries(firebird::Database &database);
    ~SisOCPAuxiliaryQueries();
    SisOCPAuxiliaryQueries(const SisOCPAuxiliaryQueries &) = delete;
    SisOCPAuxiliaryQueries &operator=(const SisOCPAuxiliaryQueries &) = delete;

    // Reads the auxiliary data of these commitments (PKEMP texts; repeated or already loaded ones
    // are skipped). A key that is not the plain text of a whole number, or a database whose keys
    // are not whole numbers, is left to the per-item statements.
    void load(const QStringList &APkemps);
    bool isLoaded(const QString &APkemp) const { return m_loaded.contains(APkemp); }
    // Lets go of what load read: a run that loads its commitments part by part keeps one part at a
    // time. Later questions about them go to the per-item statements unless they are loaded again.
    void forget() { m_loaded.clear(); }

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

    // A range of commitment numbers read at once ends where the next wanted commitment is more
    // than MaxGap numbers away, or when it spans MaxSpan numbers. A range costs the engine about
    // what a few commitments' rows do (opening three statements, one look-up in each index), so a
    // short gap is worth bridging and a longer one is not.
    static constexpr qint64 MaxGap = 4;
    static constexpr qint64 MaxSpan = 4096;

private:
    // A commitment has a handful of each: short vectors, searched from the start.
    struct Commitment
    {
        std::vector<qint64> numSubs; // its non-null NUMSUBs, ascending
        int rows = 0;                // all its DESSUB rows
        // NUMSUB -> lowest NUMSUB of a liquidation of it that has an invoice
        std::vector<std::pair<qint64, qint64>> invoicedLiquidations;
        // liquidation NUMSUB -> invoice number of its first invoice row
        std::vector<std::pair<qint64, QString>> invoices;
    };
    struct Reading;

    void open(firebird::Query &query);
    // Prepares the three range statements; false when the database's keys are not whole numbers.
    bool prepareRanges();
    bool loadRange(qint64 first, qint64 last, Reading &reading);
    const Commitment *loaded(const QString &APkemp) const;

    firebird::Database &m_database;
    std::unique_ptr<firebird::Transaction> m_ownTransaction;
    firebird::Query m_parcelaAte;
    firebird::Query m_totalParcelas;
    firebird::Query m_liquidacao;
    firebird::Query m_nota;
    QHash<QString, int> m_totais;

    std::unique_ptr<firebird::Query> m_rangeSubCommitments;
    std::unique_ptr<firebird::Query> m_rangeLiquidations;
    std::unique_ptr<firebird::Query> m_rangeInvoices;
    bool m_rangesUsable = true;
    QHash<QString, Commitment> m_loaded;
};

} // namespace vediv::sisocp

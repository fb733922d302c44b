#include "sisocp/SisOCPAuxiliaryQueries.h"

#include "db/firebird/Database.h"

#include <algorithm>
#include <array>

namespace vediv::sisocp {

namespace {

// The invoice number as the court's file keeps it: its last ten characters.
const QString LastTenOfInvoice =
    QStringLiteral("case when char_length(a.nota) > 9 then substring(a.nota from char_length(a.nota)-9 for "
                   "char_length(a.nota)) else a.nota end");

// The entry of that key in a short list of pairs, or null.
template <typename Value>
const Value *entryOf(const std::vector<std::pair<qint64, Value>> &entries, qint64 key)
{
    for (const auto &entry : entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

template <typename Value>
Value *entryOf(std::vector<std::pair<qint64, Value>> &entries, qint64 key)
{
    for (auto &entry : entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

// The text of a whole number as the database writes one back ("12", "-3", "0"): the number it
// stands for is the one the per-item statements' "= :PKEMP" compares with.
bool isPlainNumber(const QString &key)
{
    qsizetype i = key.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digits = key.size() - i;
    if (digits < 1 || digits > 18)
        return false;
    if (key.at(i) == QLatin1Char('0') && (digits > 1 || i == 1))
        return false;
    for (; i < key.size(); ++i)
        if (key.at(i) < QLatin1Char('0') || key.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString SisOCPAuxiliaryQueries::SQLParcelaAte()
{
    return QStringLiteral("select count(pkemp) as subem from dessub where numsub <= :NUMSUB and pkemp = :PKEMP");
}

QString SisOCPAuxiliaryQueries::SQLTotalParcelas()
{
    return QStringLiteral("select count(pkemp) as subem from dessub where pkemp = :PKEMP");
}

QString SisOCPAuxiliaryQueries::SQLLiquidacaoComNota()
{
    return QStringLiteral("select first 1 a.* from viewliq a inner join nota b on b.pkemp = a.pkemp and "
                          "b.numsub = a.numsub inner join dessub c on c.pkemp = a.pkemp and c.numliq = a.numsub "
                          "where a.pkemp = :PKEMP and c.numsub = :NUMSUB order by a.numsub");
}

QString SisOCPAuxiliaryQueries::SQLNumeroNota()
{
    return QStringLiteral("select first 1 a.*, ") + LastTenOfInvoice
           + QStringLiteral(" as \"NF\" from nota a where a.pkemp = :PKEMP and a.numsub = :NUMSUB");
}

SisOCPAuxiliaryQueries::SisOCPAuxiliaryQueries(firebird::Database &database)
    : m_database(database), m_parcelaAte(database, SQLParcelaAte()), m_totalParcelas(database, SQLTotalParcelas()),
      m_liquidacao(database, SQLLiquidacaoComNota()), m_nota(database, SQLNumeroNota())
{
    // Without an open transaction each query would start and commit one of its own per item.
    if (!database.currentTransaction())
        m_ownTransaction = std::make_unique<firebird::Transaction>(database, firebird::Transaction::Internal{});
}

// Only read: the own transaction, if any, is simply rolled back.
SisOCPAuxiliaryQueries::~SisOCPAuxiliaryQueries() = default;

void SisOCPAuxiliaryQueries::open(firebird::Query &query)
{
    if (m_ownTransaction)
        query.open(*m_ownTransaction);
    else
        query.open();
}

// What the three range statements gave for the wanted commitments, before the liquidations are
// worked out.
struct SisOCPAuxiliaryQueries::Reading
{
    struct Rows
    {
        Commitment commitment;
        std::vector<std::pair<qint64, qint64>> numSubAndLiquidation; // DESSUB rows with both set
        std::vector<qint64> liquidations;                            // VIEWLIQ NUMSUBs
    };
    QHash<qint64, Rows> wanted;
};

void SisOCPAuxiliaryQueries::load(const QStringList &APkemps)
{
    if (!m_rangesUsable)
        return;
    std::vector<qint64> numbers;
    QHash<qint64, QString> keyOfNumber;
    for (const QString &key : APkemps) {
        if (!isPlainNumber(key) || m_loaded.contains(key))
            continue;
        const qint64 number = key.toLongLong();
        if (keyOfNumber.contains(number))
            continue;
        keyOfNumber.insert(number, key);
        numbers.push_back(number);
    }
    if (numbers.empty())
        return;
    std::sort(numbers.begin(), numbers.end());

    Reading reading;
    for (const qint64 number : numbers)
        reading.wanted.insert(number, {});
    size_t begin = 0;
    while (begin < numbers.size()) {
        size_t end = begin + 1;
        while (end < numbers.size() && numbers[end] - numbers[end - 1] <= MaxGap
               && numbers[end] - numbers[begin] < MaxSpan)
            ++end;
        if (!loadRange(numbers[begin], numbers[end - 1], reading))
            return; // keys that are not whole numbers in the database: the per-item statements answer
        begin = end;
    }

    for (auto it = reading.wanted.begin(); it != reading.wanted.end(); ++it) {
        Reading::Rows &rows = it.value();
        Commitment &commitment = rows.commitment;
        std::sort(commitment.numSubs.begin(), commitment.numSubs.end());
        // The per-item statement joins a liquidation of the commitment to an invoice of that
        // liquidation and to the sub-commitment liquidated by it, and takes the lowest liquidation.
        for (const auto &[numSub, liquidation] : rows.numSubAndLiquidation) {
            if (std::find(rows.liquidations.begin(), rows.liquidations.end(), liquidation) == rows.liquidations.end()
                || !entryOf(commitment.invoices, liquidation))
                continue;
            if (qint64 *known = entryOf(commitment.invoicedLiquidations, numSub))
                *known = std::min(*known, liquidation);
            else
                commitment.invoicedLiquidations.emplace_back(numSub, liquidation);
        }
        m_loaded.insert(keyOfNumber.value(it.key()), std::move(commitment));
    }
}

bool SisOCPAuxiliaryQueries::prepareRanges()
{
    m_rangeSubCommitments = std::make_unique<firebird::Query>(
        m_database,
        QStringLiteral("select pkemp, numsub, numliq from dessub where pkemp between :PRIMEIRO and :ULTIMO"));
    m_rangeLiquidations = std::make_unique<firebird::Query>(
        m_database, QStringLiteral("select pkemp, numsub from viewliq where pkemp between :PRIMEIRO and :ULTIMO"));
    // Neither this nor the per-item statement asks for an order: both meet a liquidation's
    // invoices in the table's record order, so the first one met is the same.
    m_rangeInvoices = std::make_unique<firebird::Query>(
        m_database,
        QStringLiteral("select pkemp, numsub, %1 as nf from nota a where pkemp between :PRIMEIRO and :ULTIMO")
            .arg(LastTenOfInvoice));

    // Numbers compared as numbers find what the per-item statements find only when the keys are
    // whole numbers in the database too; with text keys a range would not even be safe to run
    // (a key that is no number would stop it with a conversion error).
    for (firebird::Query *query : {m_rangeSubCommitments.get(), m_rangeLiquidations.get(), m_rangeInvoices.get()}) {
        query->prepare();
        const int keyColumns = query == m_rangeInvoices.get() ? 2 : query->fieldCount();
        for (int i = 0; i < keyColumns; ++i) {
            const firebird::Column &column = query->column(i);
            const bool whole = (column.type == SQL_SHORT || column.type == SQL_LONG || column.type == SQL_INT64)
                               && column.scale == 0;
            if (!whole)
                return false;
        }
    }
    return true;
}

bool SisOCPAuxiliaryQueries::loadRange(qint64 first, qint64 last, Reading &reading)
{
    if (!m_rangeSubCommitments && !prepareRanges()) {
        m_rangesUsable = false;
        return false;
    }

    const std::array<firebird::Query *, 3> queries = {m_rangeSubCommitments.get(), m_rangeLiquidations.get(),
                                                      m_rangeInvoices.get()};
    for (firebird::Query *query : queries) {
        query->setInt64(u"PRIMEIRO", first);
        query->setInt64(u"ULTIMO", last);
        open(*query);
    }

    firebird::Query &subCommitments = *m_rangeSubCommitments;
    for (subCommitments.first(); !subCommitments.eof(); subCommitments.next()) {
        const auto rows = reading.wanted.find(subCommitments.fieldAt(0).asInt64());
        if (rows == reading.wanted.end())
            continue;
        ++rows->commitment.rows;
        const firebird::Field numSub = subCommitments.fieldAt(1);
        const firebird::Field liquidation = subCommitments.fieldAt(2);
        if (numSub.isNull())
            continue;
        rows->commitment.numSubs.push_back(numSub.asInt64());
        if (!liquidation.isNull())
            rows->numSubAndLiquidation.emplace_back(numSub.asInt64(), liquidation.asInt64());
    }

    firebird::Query &liquidations = *m_rangeLiquidations;
    for (liquidations.first(); !liquidations.eof(); liquidations.next()) {
        const auto rows = reading.wanted.find(liquidations.fieldAt(0).asInt64());
        if (rows != reading.wanted.end() && !liquidations.fieldAt(1).isNull())
            rows->liquidations.push_back(liquidations.fieldAt(1).asInt64());
    }

    firebird::Query &invoices = *m_rangeInvoices;
    for (invoices.first(); !invoices.eof(); invoices.next()) {
        const auto rows = reading.wanted.find(invoices.fieldAt(0).asInt64());
        if (rows == reading.wanted.end() || invoices.fieldAt(1).isNull())
            continue;
        const qint64 numSub = invoices.fieldAt(1).asInt64();
        if (!entryOf(rows->commitment.invoices, numSub))
            rows->commitment.invoices.emplace_back(numSub, invoices.fieldAt(2).asText());
    }

    for (firebird::Query *query : queries)
        query->close();
    return true;
}

const SisOCPAuxiliaryQueries::Commitment *SisOCPAuxiliaryQueries::loaded(const QString &APkemp) const
{
    const auto found = m_loaded.constFind(APkemp);
    return found == m_loaded.constEnd() ? nullptr : &found.value();
}

int SisOCPAuxiliaryQueries::ParcelaAte(const QString &APkemp, int ANumSub)
{
    if (const Commitment *commitment = loaded(APkemp))
        return int(std::upper_bound(commitment->numSubs.begin(), commitment->numSubs.end(), qint64(ANumSub))
                   - commitment->numSubs.begin());
    m_parcelaAte.setInt(u"NUMSUB", ANumSub);
    m_parcelaAte.setText(u"PKEMP", APkemp);
    open(m_parcelaAte);
    return m_parcelaAte.field(u"subem").asInt();
}

int SisOCPAuxiliaryQueries::TotalParcelas(const QString &APkemp)
{
    if (const Commitment *commitment = loaded(APkemp))
        return commitment->rows;
    const auto cached = m_totais.constFind(APkemp);
    if (cached != m_totais.constEnd())
        return *cached;
    m_totalParcelas.setText(u"PKEMP", APkemp);
    open(m_totalParcelas);
    const int total = m_totalParcelas.field(u"subem").asInt();
    m_totais.insert(APkemp, total);
    return total;
}

SisOCPAuxiliaryQueries::Liquidacao SisOCPAuxiliaryQueries::LiquidacaoComNota(const QString &APkemp, int ANumSub)
{
    if (const Commitment *commitment = loaded(APkemp)) {
        const qint64 *liquidation = entryOf(commitment->invoicedLiquidations, ANumSub);
        if (!liquidation)
            return {};
        return {APkemp, QString::number(*liquidation)};
    }
    m_liquidacao.setText(u"PKEMP", APkemp);
    m_liquidacao.setInt(u"NUMSUB", ANumSub);
    open(m_liquidacao);
    if (m_liquidacao.isEmpty())
        return {};
    return {m_liquidacao.field(u"pkemp").asText(), m_liquidacao.field(u"numsub").asText()};
}

std::optional<QString> SisOCPAuxiliaryQueries::NumeroNota(const QString &APkemp, int ANumSub)
{
    if (const Commitment *commitment = loaded(APkemp)) {
        if (const QString *number = entryOf(commitment->invoices, ANumSub))
            return *number;
        return std::nullopt;
    }
    m_nota.setText(u"PKEMP", APkemp);
    m_nota.setInt(u"NUMSUB", ANumSub);
    open(m_nota);
    if (m_nota.isEmpty())
        return std::nullopt;
    return m_nota.field(u"NF").asText();
}

} // namespace vediv::sisocp

#include "sisocp/SisOCPAuxiliaryQueries.h"

#include "db/firebird/Database.h"

namespace vediv::sisocp {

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
    return QStringLiteral("select first 1 a.*, case when char_length(a.nota) > 9 then substring(a.nota from "
                          "char_length(a.nota)-9 for char_length(a.nota)) else a.nota end as \"NF\" from nota a "
                          "where a.pkemp = :PKEMP and a.numsub = :NUMSUB");
}

SisOCPAuxiliaryQueries::SisOCPAuxiliaryQueries(firebird::Database &database)
    : m_parcelaAte(database, SQLParcelaAte()),
      m_totalParcelas(database, SQLTotalParcelas()),
      m_liquidacao(database, SQLLiquidacaoComNota()),
      m_nota(database, SQLNumeroNota())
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

int SisOCPAuxiliaryQueries::ParcelaAte(const QString &APkemp, int ANumSub)
{
    m_parcelaAte.setInt(u"NUMSUB", ANumSub);
    m_parcelaAte.setText(u"PKEMP", APkemp);
    open(m_parcelaAte);
    return m_parcelaAte.field(u"subem").asInt();
}

int SisOCPAuxiliaryQueries::TotalParcelas(const QString &APkemp)
{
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
    m_liquidacao.setText(u"PKEMP", APkemp);
    m_liquidacao.setInt(u"NUMSUB", ANumSub);
    open(m_liquidacao);
    if (m_liquidacao.isEmpty())
        return {};
    return {m_liquidacao.field(u"pkemp").asText(), m_liquidacao.field(u"numsub").asText()};
}

std::optional<QString> SisOCPAuxiliaryQueries::NumeroNota(const QString &APkemp, int ANumSub)
{
    m_nota.setText(u"PKEMP", APkemp);
    m_nota.setInt(u"NUMSUB", ANumSub);
    open(m_nota);
    if (m_nota.isEmpty())
        return std::nullopt;
    return m_nota.field(u"NF").asText();
}

} // namespace vediv::sisocp

/*
 * Turns rows of the listing and candidates queries into queue keys, published items and break
 * candidates. It uses the source groups and contract classification passed at construction. The
 * criterion flag decides whether order keys are liquidation keys or due-date keys. Static helpers
 * supply the SQL fragments those queries need, and read the justified sub-commitments and the
 * entity names, one query each.
 */
#include "ordemcronologica/LinhasDaFila.h"

#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/DocumentoPublico.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"

namespace vediv::ordemcronologica {

// Only references are kept, so the groups and classification must outlive this object.
TLinhasDaFila::TLinhasDaFila(const TGruposFonteCrono &AGrupos, const TClassificacaoContrato &AClassificacao,
                             bool APorLiquidacao)
    : m_grupos(AGrupos), m_classificacao(AClassificacao), m_porLiquidacao(APorLiquidacao)
{
}

QString TLinhasDaFila::ColunasExtras()
{
    // The fragment ends in ", ", so whatever the caller places after it must continue the select
    // list.
    return QStringLiteral("  DESSUB.PK_DESSUB, DESSUB.NUMLIQ, COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) AS CATEC_FILA, "
                          "DESPES.DATAE AS DATA_EMPENHO, ");
}

QString TLinhasDaFila::SelectCandidatos()
{
    // The commitment's own source and category fields win over the budget line's through COALESCE.
    // The trailing space lets a WHERE be appended directly.
    return QStringLiteral(
        "SELECT DESSUB.PK_DESSUB, DESPES.NEMPG, DESSUB.NUMLIQ, DESSUB.NUMSUB, DESSUB.VENCI, DESSUB.DTPAG, "
        "DESSUB.FK_VIEWLIQ, VIEWLIQ.DATAE AS DTLIQ, DESDIS.EMPRESA, "
        "COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) AS FONTE_STN, COALESCE(DESPES.FRG, DESDIS.FONGRUPO) AS FONGRUPO, "
        "COALESCE(DESPES.FRC, DESDIS.FONCODIGO) AS FONCODIGO, COALESCE(DESPES.FRI, DESDIS.FONINDUSO) AS FONINDUSO, "
        "COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) AS CATEC_FILA "
        "FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ "
        "INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES "
        "INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS ");
}

QString TLinhasDaFila::Fonte(const firebird::Query &ALinha) const
{
    // The source text is built the same way as the listing's, so it compares equal to
    // CONFIG_FONTE_CRONO's FONTE values.
    return TOrdemCronologicaMesService::Fonte(ALinha.field(u"FONTE_STN").asText(), ALinha.field(u"FONGRUPO").asText(),
                                              ALinha.field(u"FONCODIGO").asText(), ALinha.field(u"FONINDUSO").asText());
}

TChaveFila TLinhasDaFila::Fila(const firebird::Query &ALinha) const
{
    // Two sources of one group yield the same middle element, the group's name, so their rows
    // share one queue key.
    return TChaveFila{ALinha.field(u"EMPRESA").asInt(), m_grupos.Fila(Fonte(ALinha)),
                      int(m_classificacao.Classificar(ALinha.field(u"CATEC_FILA").asText()))};
}

QString TLinhasDaFila::Grupo(const firebird::Query &ALinha) const
{
    return m_grupos.Grupo(Fonte(ALinha));
}

TOrdemCronoItemPublicado TLinhasDaFila::Item(const firebird::Query &ALinha)
{
    const auto campo = [&ALinha](const char16_t *nome) { return ALinha.field(nome); };
    TOrdemCronoItemPublicado item;
    item.PkDessub = campo(u"PK_DESSUB").asInt64();
    item.PkViewLiq = campo(u"PK_VIEWLIQ").asInt64();
    item.Empresa = campo(u"EMPRESA").asInt();
    item.Nempg = campo(u"NEMPG").asInt();
    item.NumLiq = campo(u"NUMLIQ").asText();
    item.NumSub = campo(u"NUMSUB").asInt();
    item.Credor = campo(u"FORNECEDORNOME").asText();
    item.Documento = MascararDocumento(campo(u"INSMF").asText());
    item.DtLiq = campo(u"DTLIQ").asTimestamp();
    item.Venci = campo(u"VENCI").asTimestamp();
    item.DtPag = campo(u"DTPAG").asTimestamp();
    item.Valor = campo(u"VADEM").asMoney();
    item.ValorPago = campo(u"VAPAG").asMoney();
    // A payment date with a zero paid amount still counts as pending.
    item.Pago = item.DtPag.isSet() && item.ValorPago > Money();
    // Any other value, including an empty or null column, reads as not a rest.
    item.Resto = text::sameTextAscii(text::trim(campo(u"TPEM_RESTO").asText()), u"S");
    item.TipoLista = campo(u"TIPOLISTA").asText();
    item.DataJustificativa = campo(u"DATA_JUSTI").asDate();
    item.Justificativa = campo(u"JUSTIFICATIVA").asText();
    // Either column being non-null is enough, even when the other is null.
    item.Justificado = !campo(u"DATA_JUSTI").isNull() || !campo(u"JUSTIFICATIVA").isNull();
    item.DataEmpenho = campo(u"DATA_EMPENHO").asTimestamp();
    item.ElementoDespesa = ElementoDespesa(campo(u"CATEC_FILA").asText());
    return item;
}

QString TLinhasDaFila::ElementoDespesa(const QString &ACatec)
{
    QStringList partes = text::trim(ACatec).split(u'.');
    if (partes.size() > 4)
        partes.resize(4);
    return partes.join(u'.');
}

TQuebraCandidato TLinhasDaFila::Candidato(const firebird::Query &ALinha) const
{
    const auto campo = [&ALinha](const char16_t *nome) { return ALinha.field(nome); };
    TQuebraCandidato c;
    c.PkDessub = campo(u"PK_DESSUB").asInt64();
    // When the key column is null, Chave keeps its default value.
    if (m_porLiquidacao) {
        if (!campo(u"FK_VIEWLIQ").isNull())
            c.Chave = campo(u"FK_VIEWLIQ").asInt64();
    } else if (!campo(u"VENCI").isNull()) {
        // The key here is the due timestamp with its time, which ChaveComoCandidato matches.
        c.Chave = QuebrasEmConjunto::ChaveData(campo(u"VENCI").asTimestamp());
    }
    c.DtPag = campo(u"DTPAG").asTimestamp();
    c.DtLiq = campo(u"DTLIQ").asTimestamp();
    c.Nempg = campo(u"NEMPG").asText();
    c.NumLiq = campo(u"NUMLIQ").asText();
    c.NumSub = campo(u"NUMSUB").asText();
    return c;
}

std::optional<std::int64_t> TLinhasDaFila::ChaveDoPagamento(const TOrdemCronoItemPublicado &AItem) const
{
    if (m_porLiquidacao)
        return AItem.PkViewLiq;
    // Only the day is kept, so a payment's key ignores the due time, unlike the candidate key.
    if (!AItem.Venci.date().isSet())
        return std::nullopt;
    return QuebrasEmConjunto::ChaveData(DateTime(AItem.Venci.date()));
}

std::optional<std::int64_t> TLinhasDaFila::ChaveComoCandidato(const TOrdemCronoItemPublicado &AItem) const
{
    if (m_porLiquidacao)
        return AItem.PkViewLiq;
    if (!AItem.Venci.isSet())
        return std::nullopt;
    return QuebrasEmConjunto::ChaveData(AItem.Venci);
}

QSet<std::int64_t> TLinhasDaFila::Justificados(firebird::Database &AConexao)
{
    QSet<std::int64_t> justificados;
    // The whole link table is read once; the set absorbs repeated FK_DESSUB values.
    firebird::Query justificacoes(AConexao, QStringLiteral("SELECT FK_DESSUB FROM DESSUB_JUST_EMP"));
    justificacoes.open();
    for (justificacoes.first(); !justificacoes.eof(); justificacoes.next())
        justificados.insert(justificacoes.field(u"FK_DESSUB").asInt64());
    return justificados;
}

QHash<int, QString> TLinhasDaFila::NomesDasEmpresas(firebird::Database &AConexao)
{
    QHash<int, QString> nomes;
    firebird::Query empresas(AConexao, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA"));
    empresas.open();
    for (empresas.first(); !empresas.eof(); empresas.next())
        nomes.insert(empresas.field(u"EMPRESA").asInt(), text::trim(empresas.field(u"NOME").asText()));
    return nomes;
}

} // namespace vediv::ordemcronologica

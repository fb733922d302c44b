#include "ordemcronologica/OrdemCronologicaMesService.h"

#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/DocumentoPublico.h"
#include "ordemcronologica/GruposFonteCrono.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "ordemcronologica/QuebrasEmConjunto.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <map>
#include <tuple>

namespace vediv::ordemcronologica {

namespace {

const QString CriterioLiquidacao = QStringLiteral("I");

using ChaveFila = std::tuple<int, QString, int>;

bool porLiquidacao(const QString &criterio)
{
    return text::sameTextAscii(criterio, CriterioLiquidacao);
}

struct Fila
{
    QString grupo;
    std::vector<TOrdemCronoItemPublicado> itens;
    std::vector<TQuebraCandidato> candidatos;
};

} // namespace

TOrdemCronologicaMesService::TOrdemCronologicaMesService(firebird::Database &AConexao,
                                                         TClassificacaoContrato AClassificacao)
    : FConexao(AConexao), FClassificacao(std::move(AClassificacao))
{
}

QString TOrdemCronologicaMesService::Fonte(const QString &AFonteStn, const QString &AFonGrupo,
                                           const QString &AFonCodigo, const QString &AFonIndUso)
{
    const QString stn = text::trim(AFonteStn);
    if (!stn.isEmpty())
        return stn;
    return text::trim(AFonGrupo) + QLatin1Char('.') + text::trim(AFonCodigo) + QLatin1Char('.')
           + text::trim(AFonIndUso);
}

QString TOrdemCronologicaMesService::SQLListagem(const QString &ACriterio, const QString &AFiltroEmpresa)
{
    TOrdemCronoFiltros filtros = TOrdemCronoFiltros::CriarPadrao();
    filtros.FiltraEntidade = AFiltroEmpresa;
    filtros.Situacao = 2;
    const QString coluna = porLiquidacao(ACriterio) ? QStringLiteral("VIEWLIQ.DATAE") : QStringLiteral("DESSUB.VENCI");
    TOrdemCronoConsulta pecas;
    pecas.ParametroLimite = QStringLiteral(":LIMITE");
    pecas.ColunasExtras =
        QStringLiteral("  DESSUB.PK_DESSUB, DESSUB.NUMLIQ, COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) AS CATEC_FILA, ");
    pecas.CondicoesExtras = QStringLiteral("AND %1 >= :INICIO AND %1 <= :FIM").arg(coluna);
    return TOrdemCronologicaService::MontarConsulta(filtros, ACriterio, pecas);
}

QString TOrdemCronologicaMesService::SQLCandidatos(const QString &ACriterio, const QString &AFiltroEmpresa)
{
    const QString chave = porLiquidacao(ACriterio) ? QStringLiteral("DESSUB.FK_VIEWLIQ")
                                                   : QStringLiteral("DESSUB.VENCI");
    QString sql = QStringLiteral(
        "SELECT DESSUB.PK_DESSUB, DESPES.NEMPG, DESSUB.NUMLIQ, DESSUB.NUMSUB, DESSUB.VENCI, DESSUB.DTPAG, "
        "DESSUB.FK_VIEWLIQ, VIEWLIQ.DATAE AS DTLIQ, DESDIS.EMPRESA, "
        "COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) AS FONTE_STN, COALESCE(DESPES.FRG, DESDIS.FONGRUPO) AS FONGRUPO, "
        "COALESCE(DESPES.FRC, DESDIS.FONCODIGO) AS FONCODIGO, COALESCE(DESPES.FRI, DESDIS.FONINDUSO) AS FONINDUSO, "
        "COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) AS CATEC_FILA "
        "FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ "
        "INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES "
        "INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS "
        "WHERE VIEWLIQ.DATAE <= :LIQMAX ");
    const QString entidade = text::trim(AFiltroEmpresa);
    if (!entidade.isEmpty())
        sql += QStringLiteral("AND (") + entidade + QStringLiteral(") ");
    sql += QStringLiteral("AND ((%1 < :KMAX AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DMIN)) "
                          "OR (%1 > :KMIN AND DESSUB.DTPAG < :DMAX))")
               .arg(chave);
    return sql;
}

Money TOrdemCronologicaMesService::LimiteCrono(const QString &ALimiteCrono)
{
    const std::optional<Money> limite = Money::parse(text::trim(ALimiteCrono));
    return limite && *limite > Money() ? *limite : Money::fromUnits(80000);
}

TOrdemCronologicaMes TOrdemCronologicaMesService::Listar(int AAno, int AMes, const QString &AFiltroEmpresa)
{
    TOrdemCronologicaMes mes;
    mes.Ano = AAno;
    mes.Mes = AMes;
    TOrdemCronologicaService regras(&FConexao);
    mes.Criterio = regras.ObterCronoOrdem();
    const Money limite = LimiteCrono(regras.ObterLimiteCrono());
    mes.Limite = limite;
    const bool liquidacao = porLiquidacao(mes.Criterio);
    const TGruposFonteCrono grupos(regras.ObterConfiguracoesFonteCrono());
    // The queue of a row of the listing or of the candidates: the same for both, grouped sources alike.
    const auto filaDa = [this, &grupos](const firebird::Query &q) {
        const QString fonte = Fonte(q.field(u"FONTE_STN").asText(), q.field(u"FONGRUPO").asText(),
                                    q.field(u"FONCODIGO").asText(), q.field(u"FONINDUSO").asText());
        return ChaveFila{q.field(u"EMPRESA").asInt(), grupos.Fila(fonte),
                         int(FClassificacao.Classificar(q.field(u"CATEC_FILA").asText()))};
    };
    const auto grupoDa = [&grupos](const firebird::Query &q) {
        return grupos.Grupo(Fonte(q.field(u"FONTE_STN").asText(), q.field(u"FONGRUPO").asText(),
                                  q.field(u"FONCODIGO").asText(), q.field(u"FONINDUSO").asText()));
    };

    const QDate primeiro(AAno, AMes, 1);
    std::map<ChaveFila, Fila> filas;
    std::vector<std::pair<ChaveFila, size_t>> pagos; // queue and index of each paid item
    {
        firebird::Query listagem(FConexao, SQLListagem(mes.Criterio, AFiltroEmpresa));
        listagem.setTimestamp(u"INICIO", DateTime(Date::fromQDate(primeiro)));
        listagem.setTimestamp(u"FIM", DateTime::endOfDay(Date::fromQDate(primeiro.addMonths(1).addDays(-1))));
        listagem.setMoney(u"LIMITE", limite);
        listagem.open();
        for (listagem.first(); !listagem.eof(); listagem.next()) {
            const auto campo = [&listagem](const char16_t *nome) { return listagem.field(nome); };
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
            item.Pago = item.DtPag.isSet() && item.ValorPago > Money();
            item.Resto = text::sameTextAscii(text::trim(campo(u"TPEM_RESTO").asText()), u"S");
            item.TipoLista = campo(u"TIPOLISTA").asText();
            item.DataJustificativa = campo(u"DATA_JUSTI").asDate();
            item.Justificativa = campo(u"JUSTIFICATIVA").asText();
            item.Justificado = !campo(u"DATA_JUSTI").isNull() || !campo(u"JUSTIFICATIVA").isNull();
            const ChaveFila chave = filaDa(listagem);
            Fila &fila = filas[chave];
            fila.grupo = grupoDa(listagem);
            item.Posicao = int(fila.itens.size()) + 1;
            if (item.Pago)
                pagos.emplace_back(chave, fila.itens.size());
            fila.itens.push_back(std::move(item));
        }
    }

    // The order key of a payment as the per-item check binds it: the due day, or the liquidation.
    const auto chaveDoItem = [liquidacao](const TOrdemCronoItemPublicado &item) -> std::optional<std::int64_t> {
        if (liquidacao)
            return item.PkViewLiq;
        if (!item.Venci.date().isSet())
            return std::nullopt;
        return QuebrasEmConjunto::ChaveData(DateTime(item.Venci.date()));
    };

    if (!pagos.empty()) {
        std::int64_t kMin = 0, kMax = 0;
        Date dMin, dMax;
        bool primeiroPago = true;
        for (const auto &[chave, indice] : pagos) {
            const TOrdemCronoItemPublicado &item = filas[chave].itens[indice];
            const std::optional<std::int64_t> k = chaveDoItem(item);
            if (!k)
                continue;
            const Date dia = item.DtPag.date();
            if (primeiroPago) {
                kMin = kMax = *k;
                dMin = dMax = dia;
                primeiroPago = false;
            }
            kMin = std::min(kMin, *k);
            kMax = std::max(kMax, *k);
            dMin = std::min(dMin, dia);
            dMax = std::max(dMax, dia);
        }
        if (!primeiroPago) {
            firebird::Query candidatos(FConexao, SQLCandidatos(mes.Criterio, AFiltroEmpresa));
            candidatos.setTimestamp(u"LIQMAX", DateTime::endOfDay(dMax));
            candidatos.setTimestamp(u"DMIN", DateTime(dMin));
            candidatos.setTimestamp(u"DMAX", DateTime(dMax));
            const auto dataDaChave = [](std::int64_t k) {
                return DateTime(Date::fromSerial(std::int32_t(k / DateTime::TicksPerDay)));
            };
            if (liquidacao) {
                candidatos.setInt64(u"KMIN", kMin);
                candidatos.setInt64(u"KMAX", kMax);
            } else {
                candidatos.setTimestamp(u"KMIN", dataDaChave(kMin));
                candidatos.setTimestamp(u"KMAX", dataDaChave(kMax));
            }
            candidatos.open();
            // The justified sub-commitments, which never break the order, read apart: the link table
            // has no index on FK_DESSUB, and a NOT EXISTS per candidate row scanned it once per row.
            QSet<std::int64_t> justificados;
            {
                firebird::Query justificacoes(FConexao, QStringLiteral("SELECT FK_DESSUB FROM DESSUB_JUST_EMP"));
                justificacoes.open();
                for (justificacoes.first(); !justificacoes.eof(); justificacoes.next())
                    justificados.insert(justificacoes.field(u"FK_DESSUB").asInt64());
            }
            for (candidatos.first(); !candidatos.eof(); candidatos.next()) {
                const auto campo = [&candidatos](const char16_t *nome) { return candidatos.field(nome); };
                const auto fila = filas.find(filaDa(candidatos));
                if (fila == filas.end())
                    continue;
                TQuebraCandidato c;
                c.PkDessub = campo(u"PK_DESSUB").asInt64();
                if (justificados.contains(c.PkDessub))
                    continue;
                if (liquidacao) {
                    if (!campo(u"FK_VIEWLIQ").isNull())
                        c.Chave = campo(u"FK_VIEWLIQ").asInt64();
                } else if (!campo(u"VENCI").isNull()) {
                    c.Chave = QuebrasEmConjunto::ChaveData(campo(u"VENCI").asTimestamp());
                }
                c.DtPag = campo(u"DTPAG").asTimestamp();
                c.DtLiq = campo(u"DTLIQ").asTimestamp();
                c.Nempg = campo(u"NEMPG").asText();
                c.NumLiq = campo(u"NUMLIQ").asText();
                c.NumSub = campo(u"NUMSUB").asText();
                fila->second.candidatos.push_back(std::move(c));
            }
        }
    }

    for (auto &[chave, fila] : filas) {
        std::vector<TQuebraPagamento> pagamentos;
        std::vector<size_t> indices;
        for (size_t i = 0; i < fila.itens.size(); ++i) {
            const TOrdemCronoItemPublicado &item = fila.itens[i];
            if (!item.Pago)
                continue;
            pagamentos.push_back({chaveDoItem(item), item.DtPag.date()});
            indices.push_back(i);
        }
        const std::vector<TQuebraDoPagamento> quebras =
            QuebrasEmConjunto::VerificarPagamentos(fila.candidatos, pagamentos);
        for (size_t j = 0; j < indices.size(); ++j) {
            fila.itens[indices[j]].Quebra = quebras[j].Quebra;
            fila.itens[indices[j]].PassouAFrente = quebras[j].PassouAFrente;
        }

        TOrdemCronoFila publicada;
        publicada.Empresa = std::get<0>(chave);
        publicada.Fonte = std::get<1>(chave);
        publicada.Grupo = fila.grupo;
        publicada.Tipo = TTipoContrato(std::get<2>(chave));
        publicada.Itens = std::move(fila.itens);
        mes.Filas.push_back(std::move(publicada));
    }
    NomearEmpresas(mes);
    return mes;
}

void TOrdemCronologicaMesService::NomearEmpresas(TOrdemCronologicaMes &AMes)
{
    if (AMes.Filas.empty())
        return;
    QHash<int, QString> nomes;
    {
        firebird::Query empresas(FConexao, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA"));
        empresas.open();
        for (empresas.first(); !empresas.eof(); empresas.next())
            nomes.insert(empresas.field(u"EMPRESA").asInt(), text::trim(empresas.field(u"NOME").asText()));
    }
    for (TOrdemCronoFila &fila : AMes.Filas)
        fila.NomeEmpresa = nomes.value(fila.Empresa);
}

} // namespace vediv::ordemcronologica

#include "ordemcronologica/OrdemCronologicaMesService.h"

#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/GruposFonteCrono.h"
#include "ordemcronologica/LinhasDaFila.h"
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
    pecas.ColunasExtras = TLinhasDaFila::ColunasExtras();
    pecas.CondicoesExtras = QStringLiteral("AND %1 >= :INICIO AND %1 <= :FIM").arg(coluna);
    return TOrdemCronologicaService::MontarConsulta(filtros, ACriterio, pecas);
}

QString TOrdemCronologicaMesService::SQLCandidatos(const QString &ACriterio, const QString &AFiltroEmpresa)
{
    const QString chave = porLiquidacao(ACriterio) ? QStringLiteral("DESSUB.FK_VIEWLIQ")
                                                   : QStringLiteral("DESSUB.VENCI");
    QString sql = TLinhasDaFila::SelectCandidatos() + QStringLiteral("WHERE VIEWLIQ.DATAE <= :LIQMAX ");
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
    const TLinhasDaFila linhas(grupos, FClassificacao, liquidacao);

    const QDate primeiro(AAno, AMes, 1);
    std::map<TChaveFila, Fila> filas;
    std::vector<std::pair<TChaveFila, size_t>> pagos; // queue and index of each paid item
    {
        firebird::Query listagem(FConexao, SQLListagem(mes.Criterio, AFiltroEmpresa));
        listagem.setTimestamp(u"INICIO", DateTime(Date::fromQDate(primeiro)));
        listagem.setTimestamp(u"FIM", DateTime::endOfDay(Date::fromQDate(primeiro.addMonths(1).addDays(-1))));
        listagem.setMoney(u"LIMITE", limite);
        listagem.open();
        for (listagem.first(); !listagem.eof(); listagem.next()) {
            TOrdemCronoItemPublicado item = TLinhasDaFila::Item(listagem);
            const TChaveFila chave = linhas.Fila(listagem);
            Fila &fila = filas[chave];
            fila.grupo = linhas.Grupo(listagem);
            item.Posicao = int(fila.itens.size()) + 1;
            if (item.Pago)
                pagos.emplace_back(chave, fila.itens.size());
            fila.itens.push_back(std::move(item));
        }
    }

    if (!pagos.empty()) {
        std::int64_t kMin = 0, kMax = 0;
        Date dMin, dMax;
        bool primeiroPago = true;
        for (const auto &[chave, indice] : pagos) {
            const TOrdemCronoItemPublicado &item = filas[chave].itens[indice];
            const std::optional<std::int64_t> k = linhas.ChaveDoPagamento(item);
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
            const QSet<std::int64_t> justificados = TLinhasDaFila::Justificados(FConexao);
            for (candidatos.first(); !candidatos.eof(); candidatos.next()) {
                const auto fila = filas.find(linhas.Fila(candidatos));
                if (fila == filas.end())
                    continue;
                TQuebraCandidato c = linhas.Candidato(candidatos);
                if (justificados.contains(c.PkDessub))
                    continue;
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
            pagamentos.push_back({linhas.ChaveDoPagamento(item), item.DtPag.date()});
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
    const QHash<int, QString> nomes = TLinhasDaFila::NomesDasEmpresas(FConexao);
    for (TOrdemCronoFila &fila : AMes.Filas)
        fila.NomeEmpresa = nomes.value(fila.Empresa);
}

} // namespace vediv::ordemcronologica

/*
 * Builds the published chronological order for one or more months of a year from two readings. The
 * listing query is bound over the whole month range, and its rows are split by month and then into
 * queues keyed by TChaveFila. Only when a listed item is paid does one candidates query run,
 * bounded by the smallest and largest payment key and payment day seen. Candidates go to the
 * queues they belong to, leaving justified sub-commitments out. Each queue's paid items across all
 * months are checked together, and Quebra and PassouAFrente are written back through pointers
 * before the queues are moved into the months and named.
 */
#include "ordemcronologica/OrdemCronologicaMesService.h"

#include "core/Exceptions.h"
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

#include <algorithm>
#include <map>
#include <tuple>

namespace vediv::ordemcronologica {

namespace {

// Compared without ASCII case; any other criterion text makes porLiquidacao false, so the due-date
// column and key are used.
const QString CriterioLiquidacao = QStringLiteral("I");

bool porLiquidacao(const QString &criterio)
{
    return text::sameTextAscii(criterio, CriterioLiquidacao);
}

// One queue within one month: its group label, taken from the last row read for it, and its items
// in the listing query's order.
struct Fila
{
    QString grupo;
    std::vector<TOrdemCronoItemPublicado> itens;
};

} // namespace

TOrdemCronologicaMesService::TOrdemCronologicaMesService(firebird::Database &AConexao,
                                                         TClassificacaoContrato AClassificacao)
    : FConexao(AConexao), FClassificacao(std::move(AClassificacao))
{
}

// The STN code wins when it is non-blank; otherwise the three parts are trimmed and joined, e.g.
// "1", " 500 ", "0" gives "1.500.0".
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
    // Situacao 2 makes MontarConsulta add neither the paid nor the pending condition, so both
    // kinds of row come back.
    filtros.Situacao = 2;
    // The same column fills both %1 places, so :INICIO and :FIM bound the date the criterion
    // orders by.
    const QString coluna = porLiquidacao(ACriterio) ? QStringLiteral("VIEWLIQ.DATAE") : QStringLiteral("DESSUB.VENCI");
    TOrdemCronoConsulta pecas;
    pecas.ParametroLimite = QStringLiteral(":LIMITE");
    pecas.ColunasExtras = TLinhasDaFila::ColunasExtras();
    pecas.CondicoesExtras = QStringLiteral("AND %1 >= :INICIO AND %1 <= :FIM").arg(coluna);
    return TOrdemCronologicaService::MontarConsulta(filtros, ACriterio, pecas);
}

QString TOrdemCronologicaMesService::SQLCandidatos(const QString &ACriterio, const QString &AFiltroEmpresa)
{
    // The key is compared as FK_VIEWLIQ under "I" and as VENCI otherwise, matching how ListarMeses
    // binds :KMIN and :KMAX.
    const QString chave = porLiquidacao(ACriterio) ? QStringLiteral("DESSUB.FK_VIEWLIQ")
                                                   : QStringLiteral("DESSUB.VENCI");
    QString sql = TLinhasDaFila::SelectCandidatos() + QStringLiteral("WHERE VIEWLIQ.DATAE <= :LIQMAX ");
    const QString entidade = text::trim(AFiltroEmpresa);
    // The entity condition is wrapped in parentheses so an OR inside it cannot widen the rest of
    // the WHERE.
    if (!entidade.isEmpty())
        sql += QStringLiteral("AND (") + entidade + QStringLiteral(") ");
    // A row qualifies when it comes before the largest key and was unpaid or paid after the
    // earliest payment day, or when it comes after the smallest key and was paid before the latest
    // payment day.
    sql += QStringLiteral("AND ((%1 < :KMAX AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DMIN)) "
                          "OR (%1 > :KMIN AND DESSUB.DTPAG < :DMAX))")
               .arg(chave);
    return sql;
}

Money TOrdemCronologicaMesService::LimiteCrono(const QString &ALimiteCrono)
{
    const std::optional<Money> limite = Money::parse(text::trim(ALimiteCrono));
    // Empty, unparsable, zero or negative text all fall back to 80 000,00.
    return limite && *limite > Money() ? *limite : Money::fromUnits(80000);
}

TOrdemCronologicaMes TOrdemCronologicaMesService::Listar(int AAno, int AMes, const QString &AFiltroEmpresa)
{
    // front() is safe: equal first and last month yield exactly one element, and an AMes outside 1
    // to 12 throws before any query.
    return std::move(ListarMeses(AAno, AMes, AMes, AFiltroEmpresa).front());
}

std::vector<TOrdemCronologicaMes> TOrdemCronologicaMesService::ListarAno(int AAno, const QString &AFiltroEmpresa)
{
    return ListarMeses(AAno, 1, 12, AFiltroEmpresa);
}

std::vector<TOrdemCronologicaMes> TOrdemCronologicaMesService::ListarMeses(int AAno, int APrimeiroMes, int AUltimoMes,
                                                                           const QString &AFiltroEmpresa)
{
    // Checked before any query runs, e.g. months 5 to 3 or 0 to 12 throw EConvertError.
    if (APrimeiroMes < 1 || AUltimoMes > 12 || APrimeiroMes > AUltimoMes)
        throw EConvertError(QStringLiteral("Meses inválidos: de %1 a %2. Informe meses de 1 a 12, o primeiro não "
                                           "depois do último.")
                                .arg(APrimeiroMes)
                                .arg(AUltimoMes));
    TOrdemCronologicaService regras(&FConexao);
    const QString criterio = regras.ObterCronoOrdem();
    const Money limite = LimiteCrono(regras.ObterLimiteCrono());
    const bool liquidacao = porLiquidacao(criterio);
    const TGruposFonteCrono grupos(regras.ObterConfiguracoesFonteCrono());
    const TLinhasDaFila linhas(grupos, FClassificacao, liquidacao);

    // One slot per month, e.g. 3 to 5 gives 3; slot 0 is APrimeiroMes.
    const size_t quantidade = size_t(AUltimoMes - APrimeiroMes + 1);
    std::vector<std::map<TChaveFila, Fila>> filasDoMes(quantidade);
    // Every queue of the months, with the candidates that can break its payments.
    std::map<TChaveFila, std::vector<TQuebraCandidato>> candidatosDaFila;
    // The bounds of the candidates query over every payment of the months.
    std::int64_t kMin = 0, kMax = 0;
    Date dMin, dMax;
    bool algumPago = false;
    {
        const QDate primeiro(AAno, APrimeiroMes, 1);
        // The first of the next month minus one day, so February ends on day 28 or 29; :FIM takes
        // the end of that day so later times still match.
        const QDate ultimo = QDate(AAno, AUltimoMes, 1).addMonths(1).addDays(-1);
        firebird::Query listagem(FConexao, SQLListagem(criterio, AFiltroEmpresa));
        listagem.setTimestamp(u"INICIO", DateTime(Date::fromQDate(primeiro)));
        listagem.setTimestamp(u"FIM", DateTime::endOfDay(Date::fromQDate(ultimo)));
        listagem.setMoney(u"LIMITE", limite);
        listagem.open();
        for (listagem.first(); !listagem.eof(); listagem.next()) {
            TOrdemCronoItemPublicado item = TLinhasDaFila::Item(listagem);
            // The month of the column that the criterion binds as :INICIO and :FIM.
            const Date data = (liquidacao ? item.DtLiq : item.Venci).date();
            // E.g. for months 3 to 5 a row dated in month 4 lands in slot 1.
            const int indiceMes = data.month() - APrimeiroMes;
            if (data.year() != AAno || indiceMes < 0 || size_t(indiceMes) >= quantidade)
                continue; // outside the bound range: never returned by the query
            const TChaveFila chave = linhas.Fila(listagem);
            // operator[] creates the queue on its first row.
            Fila &fila = filasDoMes[size_t(indiceMes)][chave];
            fila.grupo = linhas.Grupo(listagem);
            // The 1-based place within its own queue and month, following the query's ORDER BY.
            item.Posicao = int(fila.itens.size()) + 1;
            if (item.Pago) {
                // Only payments that have a key widen the bounds of the candidates query.
                if (const std::optional<std::int64_t> k = linhas.ChaveDoPagamento(item)) {
                    const Date dia = item.DtPag.date();
                    // The first keyed payment seeds all four bounds, so the zero and default
                    // starting values never take part in min or max.
                    if (!algumPago) {
                        kMin = kMax = *k;
                        dMin = dMax = dia;
                        algumPago = true;
                    }
                    kMin = std::min(kMin, *k);
                    kMax = std::max(kMax, *k);
                    dMin = std::min(dMin, dia);
                    dMax = std::max(dMax, dia);
                }
            }
            fila.itens.push_back(std::move(item));
        }
    }

    // Every listed queue gets an entry even without candidates, so the sweep below still checks
    // its payments against an empty list.
    for (const std::map<TChaveFila, Fila> &filas : filasDoMes)
        for (const auto &fila : filas)
            candidatosDaFila.try_emplace(fila.first);

    // With no keyed payment the candidates query is skipped and every candidate list stays empty.
    if (algumPago) {
        firebird::Query candidatos(FConexao, SQLCandidatos(criterio, AFiltroEmpresa));
        // :LIQMAX is the end of the latest payment day, so only rows liquidated by then are read.
        candidatos.setTimestamp(u"LIQMAX", DateTime::endOfDay(dMax));
        candidatos.setTimestamp(u"DMIN", DateTime(dMin));
        candidatos.setTimestamp(u"DMAX", DateTime(dMax));
        // Under due date the key is a tick count; dividing by TicksPerDay gives the day serial
        // bound as a timestamp.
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
            // Rows of queues that the listing never produced are dropped.
            const auto fila = candidatosDaFila.find(linhas.Fila(candidatos));
            if (fila == candidatosDaFila.end())
                continue;
            TQuebraCandidato c = linhas.Candidato(candidatos);
            // Justified sub-commitments never count as candidates.
            if (justificados.contains(c.PkDessub))
                continue;
            fila->second.push_back(std::move(c));
        }
    }

    // Each queue's payments of every month checked in one sweep: a payment's answer depends only on
    // its own key and day and on the candidates, never on the other payments.
    for (const auto &[chave, candidatosDestaFila] : candidatosDaFila) {
        // pagamentos and itensPagos are filled in step, so index j in both describes the same item
        // and quebras[j] is written back to it.
        std::vector<TQuebraPagamento> pagamentos;
        std::vector<TOrdemCronoItemPublicado *> itensPagos;
        for (std::map<TChaveFila, Fila> &filas : filasDoMes) {
            const auto fila = filas.find(chave);
            if (fila == filas.end())
                continue;
            for (TOrdemCronoItemPublicado &item : fila->second.itens) {
                if (!item.Pago)
                    continue;
                pagamentos.push_back({linhas.ChaveDoPagamento(item), item.DtPag.date()});
                // The pointers stay valid because no queue's item vector is changed until the
                // write-back below ends.
                itensPagos.push_back(&item);
            }
        }
        const std::vector<TQuebraDoPagamento> quebras =
            QuebrasEmConjunto::VerificarPagamentos(candidatosDestaFila, pagamentos);
        for (size_t j = 0; j < itensPagos.size(); ++j) {
            itensPagos[j]->Quebra = quebras[j].Quebra;
            itensPagos[j]->PassouAFrente = quebras[j].PassouAFrente;
        }
    }

    std::vector<TOrdemCronologicaMes> meses(quantidade);
    for (size_t m = 0; m < quantidade; ++m) {
        TOrdemCronologicaMes &mes = meses[m];
        mes.Ano = AAno;
        mes.Mes = APrimeiroMes + int(m);
        mes.Criterio = criterio;
        mes.Limite = limite;
        // std::map iteration publishes each month's queues in ascending key order.
        for (auto &[chave, fila] : filasDoMes[m]) {
            TOrdemCronoFila publicada;
            publicada.Empresa = std::get<0>(chave);
            publicada.Fonte = std::get<1>(chave);
            publicada.Grupo = fila.grupo;
            publicada.Tipo = TTipoContrato(std::get<2>(chave));
            // The items are moved out, which is possible because filasDoMes is not read after this
            // loop.
            publicada.Itens = std::move(fila.itens);
            mes.Filas.push_back(std::move(publicada));
        }
    }
    NomearEmpresas(meses);
    return meses;
}

void TOrdemCronologicaMesService::NomearEmpresas(std::vector<TOrdemCronologicaMes> &AMeses)
{
    // The names query runs only if some month has a queue.
    const bool algumaFila =
        std::any_of(AMeses.begin(), AMeses.end(), [](const TOrdemCronologicaMes &m) { return !m.Filas.empty(); });
    if (!algumaFila)
        return;
    const QHash<int, QString> nomes = TLinhasDaFila::NomesDasEmpresas(FConexao);
    for (TOrdemCronologicaMes &mes : AMeses)
        for (TOrdemCronoFila &fila : mes.Filas)
            fila.NomeEmpresa = nomes.value(fila.Empresa);
}

} // namespace vediv::ordemcronologica

/*
 * Builds the day's payment queues from the database and answers whether one sub-commitment may be
 * paid. Listar first reads the waiting items with the listing query and groups them by queue key.
 * The earliest liquidation date among them bounds a second query for items paid while they waited.
 * Unjustified payments are attached to their queues, and FilaDoDia::Avaliar then evaluates each
 * queue. PodePagar answers from Listar when the item is waiting on the day; otherwise it runs
 * SQLProcurar to tell the clerk why not.
 */
#include "ordemcronologica/FilaPagamentosService.h"

#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/GruposFonteCrono.h"
#include "ordemcronologica/LinhasDaFila.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "ordemcronologica/OrdemCronologicaService.h"

#include <algorithm>
#include <map>

namespace vediv::ordemcronologica {

namespace {

QString condicaoEntidade(const QString &AFiltroEmpresa)
{
    const QString entidade = text::trim(AFiltroEmpresa);
    // The filter is trimmed and added as given inside parentheses; an empty filter adds nothing.
    return entidade.isEmpty() ? QString() : QStringLiteral("AND (") + entidade + QStringLiteral(") ");
}

QString dataTexto(Date dia)
{
    return dia.toText(QLatin1Char('/'));
}

struct Fila
{
    // This accumulates one queue while the rows are read: its group, its waiting items in query
    // order, and the payments that may have passed them.
    QString grupo;
    std::vector<TItemNaFila> itens;
    std::vector<TPagoNaFila> pagos;
};

} // namespace

TFilaPagamentosService::TFilaPagamentosService(firebird::Database &AConexao, TClassificacaoContrato AClassificacao,
                                               std::optional<int> APrazoDias)
    : FConexao(AConexao), FClassificacao(std::move(AClassificacao)), FPrazoDias(APrazoDias)
{
}

QString TFilaPagamentosService::SQLAguardando(const QString &ACriterio, const QString &AFiltroEmpresa)
{
    TOrdemCronoFiltros filtros = TOrdemCronoFiltros::CriarPadrao();
    filtros.FiltraEntidade = AFiltroEmpresa;
    filtros.Situacao = 2;
    TOrdemCronoConsulta pecas;
    pecas.ParametroLimite = QStringLiteral(":LIMITE");
    pecas.ColunasExtras = TLinhasDaFila::ColunasExtras();
    // Items paid after the day's first instant still count as waiting. SQLPagos takes the payments
    // up to and including :DIA, so the two queries split at the same instant.
    pecas.CondicoesExtras =
        QStringLiteral("AND VIEWLIQ.DATAE <= :LIQMAX AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DIA)");
    return TOrdemCronologicaService::MontarConsulta(filtros, ACriterio, pecas);
}

QString TFilaPagamentosService::SQLPagos(const QString &AFiltroEmpresa)
{
    // No ORDER BY is needed, because Avaliar sorts the payments by key itself.
    return TLinhasDaFila::SelectCandidatos()
           + QStringLiteral("WHERE DESSUB.DTPAG >= :DESDE AND DESSUB.DTPAG <= :DIA AND VIEWLIQ.DATAE <= :LIQMAX ")
           + condicaoEntidade(AFiltroEmpresa);
}

QString TFilaPagamentosService::SQLProcurar(const QString &AFiltroEmpresa, bool AComLiquidacao)
{
    QString sql = TLinhasDaFila::SelectCandidatos()
                  + QStringLiteral("WHERE DESPES.NEMPG = :NEMPG AND DESSUB.NUMSUB = :NUMSUB ")
                  + condicaoEntidade(AFiltroEmpresa);
    if (AComLiquidacao)
        sql += QStringLiteral("AND DESSUB.NUMLIQ = :NUMLIQ ");
    // The fixed order keeps a list of several liquidations stable, and it fixes which row is the
    // first.
    return sql + QStringLiteral("ORDER BY DESSUB.NUMLIQ, DESSUB.PK_DESSUB");
}

TFilasDoDia TFilaPagamentosService::Listar(Date ADia, const QString &AFiltroEmpresa)
{
    TFilasDoDia dia;
    dia.Dia = ADia;
    dia.PrazoDias = FPrazoDias;
    TOrdemCronologicaService regras(&FConexao);
    dia.Criterio = regras.ObterCronoOrdem();
    // The criterion "I" orders the queues by liquidation; any other value orders them by due date.
    const bool liquidacao = dia.Criterio == u"I";
    const TGruposFonteCrono grupos(regras.ObterConfiguracoesFonteCrono());
    const TLinhasDaFila linhas(grupos, FClassificacao, liquidacao);

    // The map keeps the queues ordered by their key, and this becomes the order of dia.Filas.
    std::map<TChaveFila, Fila> filas;
    Date desde;
    {
        firebird::Query aguardando(FConexao, SQLAguardando(dia.Criterio, AFiltroEmpresa));
        aguardando.setTimestamp(u"LIQMAX", DateTime::endOfDay(ADia));
        aguardando.setTimestamp(u"DIA", DateTime(ADia));
        aguardando.setMoney(u"LIMITE", TOrdemCronologicaMesService::LimiteCrono(regras.ObterLimiteCrono()));
        aguardando.open();
        for (aguardando.first(); !aguardando.eof(); aguardando.next()) {
            TItemNaFila item;
            item.Item = TLinhasDaFila::Item(aguardando);
            item.Chave = linhas.ChaveDoPagamento(item.Item);
            item.ChaveComoAnterior = linhas.ChaveComoCandidato(item.Item);
            const Date liquidado = item.Item.DtLiq.date();
            // desde ends up as the earliest liquidation still waiting, which is the start of the
            // payments query.
            if (!desde.isSet() || liquidado < desde)
                desde = liquidado;
            Fila &fila = filas[linhas.Fila(aguardando)];
            // Each row of a queue sets grupo again.
            fila.grupo = linhas.Grupo(aguardando);
            fila.itens.push_back(std::move(item));
        }
    }
    // With nothing waiting, the call returns with no queues and skips the payments query, the
    // justifications and the entity names.
    if (filas.empty())
        return dia;

    // Later items paid while an item waited: from the earliest liquidation still waiting to the day.
    const QSet<std::int64_t> justificados = TLinhasDaFila::Justificados(FConexao);
    {
        firebird::Query pagos(FConexao, SQLPagos(AFiltroEmpresa));
        pagos.setTimestamp(u"DESDE", DateTime(desde));
        pagos.setTimestamp(u"DIA", DateTime(ADia));
        pagos.setTimestamp(u"LIQMAX", DateTime::endOfDay(ADia));
        pagos.open();
        for (pagos.first(); !pagos.eof(); pagos.next()) {
            const auto fila = filas.find(linhas.Fila(pagos));
            // Payments in queues where nothing waits are dropped, since there is no item for them
            // to pass.
            if (fila == filas.end())
                continue;
            const TQuebraCandidato c = linhas.Candidato(pagos);
            // A payment that has its justification does not count as passing over anyone.
            if (justificados.contains(c.PkDessub))
                continue;
            fila->second.pagos.push_back(
                TPagoNaFila{c.Chave, c.DtPag, c.Nempg + QLatin1Char('/') + c.NumLiq + QLatin1Char('/') + c.NumSub});
        }
    }

    const QHash<int, QString> nomes = TLinhasDaFila::NomesDasEmpresas(FConexao);
    // The entity, source and type come from the queue key. An entity without a name gets an empty
    // NomeEmpresa.
    for (auto &[chave, fila] : filas) {
        TFilaPagamentos f;
        f.Empresa = std::get<0>(chave);
        f.NomeEmpresa = nomes.value(f.Empresa);
        f.Fonte = std::get<1>(chave);
        f.Grupo = fila.grupo;
        f.Tipo = TTipoContrato(std::get<2>(chave));
        f.Itens = std::move(fila.itens);
        // The items are still in the query's order, which is the criterion's order.
        FilaDoDia::Avaliar(f, fila.pagos, ADia, FPrazoDias);
        dia.Filas.push_back(std::move(f));
    }
    return dia;
}

TRespostaPodePagar TFilaPagamentosService::PodePagar(int ANempg, int ANumSub, std::optional<int> ANumLiq, Date ADia,
                                                     const QString &AFiltroEmpresa)
{
    using Resultado = TRespostaPodePagar::Resultado;
    TRespostaPodePagar resposta;
    // For example, "101/1/1" when the liquidation is given, or "101, subempenho 1" when it is not.
    const QString item = ANumLiq ? QStringLiteral("%1/%2/%3").arg(ANempg).arg(*ANumLiq).arg(ANumSub)
                                 : QStringLiteral("%1, subempenho %2").arg(ANempg).arg(ANumSub);
    const auto variasLiquidacoes = [&item](QStringList liquidacoes) {
        // Liquidation numbers are sorted as numbers, so 10 comes after 9; text that is not a
        // number counts as 0.
        std::sort(liquidacoes.begin(), liquidacoes.end(),
                  [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
        return QStringLiteral("O empenho %1 tem mais de uma liquidação (%2): informe a liquidação.")
            .arg(item, liquidacoes.join(QStringLiteral(", ")));
    };

    // The day's queues first: an item waiting on the day is answered from them alone.
    resposta.Filas = Listar(ADia, AFiltroEmpresa);
    std::vector<std::pair<int, size_t>> achados;
    QStringList liquidacoes;
    // Without ANumLiq, a sub-commitment whose several liquidations are all waiting matches several
    // times.
    for (size_t f = 0; f < resposta.Filas.Filas.size(); ++f) {
        const std::vector<TItemNaFila> &itens = resposta.Filas.Filas[f].Itens;
        for (size_t i = 0; i < itens.size(); ++i) {
            const TOrdemCronoItemPublicado &candidato = itens[i].Item;
            if (candidato.Nempg == ANempg && candidato.NumSub == ANumSub
                && (!ANumLiq || candidato.NumLiq == QString::number(*ANumLiq))) {
                achados.emplace_back(int(f), i);
                liquidacoes.append(candidato.NumLiq);
            }
        }
    }
    if (achados.size() == 1) {
        resposta.IndiceFila = achados.front().first;
        resposta.Indice = achados.front().second;
        // Ultrapassado and PodeSerPago both answer MantemAOrdem; only QuebraAOrdem differs.
        resposta.Resposta = resposta.Item()->Situacao() == TSituacaoNaFila::QuebraAOrdem ? Resultado::QuebraAOrdem
                                                                                         : Resultado::MantemAOrdem;
        return resposta;
    }
    // The queues are cleared whenever the answer does not come from them, and IndiceFila stays -1,
    // so Fila() and Item() return null.
    resposta.Filas = TFilasDoDia();
    if (achados.size() > 1) {
        // Resposta stays NaoEncontrado when the liquidation is ambiguous.
        resposta.Mensagem = variasLiquidacoes(liquidacoes);
        return resposta;
    }

    // Not waiting on the day: why.
    firebird::Query procura(FConexao, SQLProcurar(AFiltroEmpresa, ANumLiq.has_value()));
    procura.setInt(u"NEMPG", ANempg);
    procura.setInt(u"NUMSUB", ANumSub);
    if (ANumLiq)
        procura.setInt(u"NUMLIQ", *ANumLiq);
    procura.open();
    // No matching row: the answer stays NaoEncontrado.
    if (procura.isEmpty()) {
        resposta.Mensagem = QStringLiteral("Empenho %1 não encontrado.").arg(item);
        return resposta;
    }
    if (procura.recordCount() > 1) {
        // liquidacoes is still empty here, because nothing matched in the queues.
        for (procura.first(); !procura.eof(); procura.next())
            liquidacoes.append(procura.field(u"NUMLIQ").asText());
        resposta.Mensagem = variasLiquidacoes(liquidacoes);
        return resposta;
    }
    const DateTime liquidado = procura.field(u"DTLIQ").asTimestamp();
    const DateTime pago = procura.field(u"DTPAG").asTimestamp();
    // The answer defaults to NaoExigivel. It changes only for an item already paid, so the last
    // branch keeps NaoExigivel as well.
    resposta.Resposta = Resultado::NaoExigivel;
    // Not exigible means never liquidated, or liquidated only after the day.
    if (!liquidado.isSet() || liquidado.date() > ADia) {
        resposta.Mensagem =
            liquidado.isSet()
                ? QStringLiteral("O empenho %1 não é exigível em %2: foi liquidado em %3.")
                      .arg(item, dataTexto(ADia), dataTexto(liquidado.date()))
                : QStringLiteral("O empenho %1 não é exigível em %2: não foi liquidado.").arg(item, dataTexto(ADia));
    } else if (pago.isSet() && !(pago > DateTime(ADia))) {
        resposta.Resposta = Resultado::JaPago;
        resposta.Mensagem = QStringLiteral("O empenho %1 já foi pago em %2.").arg(item, dataTexto(pago.date()));
    } else {
        // Liquidated and unpaid, but the listing leaves it out (no amount to pay).
        resposta.Mensagem = QStringLiteral("O empenho %1 não está na fila de pagamentos de %2: não há valor a pagar.")
                                .arg(item, dataTexto(ADia));
    }
    return resposta;
}

} // namespace vediv::ordemcronologica

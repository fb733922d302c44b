#pragma once

#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/FilaPagamentos.h"

#include <QString>

#include <optional>

namespace vediv::firebird {
class Database;
}

namespace vediv::ordemcronologica {

// The answer to "may this item be paid on the day without breaking the order?".
struct TRespostaPodePagar
{
    enum class Resultado {
        MantemAOrdem,  // paying it keeps the order (also when it was passed over, or it has its justification)
        QuebraAOrdem,  // paying it passes earlier items still waiting
        NaoEncontrado, // no such sub-commitment, or several liquidations and none named
        NaoExigivel,   // not liquidated by the day
        JaPago,        // paid on or before the day
    };
    Resultado Resposta = Resultado::NaoEncontrado;
    QString Mensagem;    // for the last three: what the clerk reads
    TFilasDoDia Filas;   // the day's queues, for the first two
    int IndiceFila = -1; // the item's queue in Filas, for the first two
    size_t Indice = 0;   // its index in the queue

    const TFilaPagamentos *Fila() const { return IndiceFila < 0 ? nullptr : &Filas.Filas[size_t(IndiceFila)]; }
    const TItemNaFila *Item() const { return IndiceFila < 0 ? nullptr : &Fila()->Itens[Indice]; }
};

// The payment queues as they stand on a day, from the month's listing rules (TLinhasDaFila): the
// listing query (MontarConsulta) for the items liquidated by the end of the day and unpaid at its
// first instant, in the criterion's order, split into the listing's queues; one more query for the
// items of those queues paid while they waited. Reads only; the connection is borrowed.
class TFilaPagamentosService
{
public:
    TFilaPagamentosService(firebird::Database &AConexao, TClassificacaoContrato AClassificacao,
                           std::optional<int> APrazoDias);

    // The queues on ADia restricted by AFiltroEmpresa (the suite's SQL condition on DESDIS.EMPRESA).
    // Entidade is left empty for the caller.
    TFilasDoDia Listar(Date ADia, const QString &AFiltroEmpresa);

    // One sub-commitment (commitment, sub-commitment and, when given, liquidation) on ADia.
    TRespostaPodePagar PodePagar(int ANempg, int ANumSub, std::optional<int> ANumLiq, Date ADia,
                                 const QString &AFiltroEmpresa);

    // The listing query for the items waiting on the day: :LIQMAX (the day's end), :DIA (its first
    // instant), :LIMITE.
    static QString SQLAguardando(const QString &ACriterio, const QString &AFiltroEmpresa);
    // The items paid from :DESDE to :DIA, liquidated by :LIQMAX.
    static QString SQLPagos(const QString &AFiltroEmpresa);
    // A commitment's sub-commitment (:NEMPG, :NUMSUB, and :NUMLIQ when asked for).
    static QString SQLProcurar(const QString &AFiltroEmpresa, bool AComLiquidacao);

private:
    firebird::Database &FConexao;
    TClassificacaoContrato FClassificacao;
    std::optional<int> FPrazoDias;
};

} // namespace vediv::ordemcronologica

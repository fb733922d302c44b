#pragma once

#include "core/Date.h"
#include "core/Leitura.h"
#include "core/Money.h"
#include "ordemcronologica/OrdemCronologicaMes.h"
#include "ordemcronologica/TipoContrato.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vediv::ordemcronologica {

// Where an item waiting on a day stands in its queue, for the treasurer about to pay it.
enum class TSituacaoNaFila {
    PodeSerPago,  // no earlier item of its queue waits (justified ones aside), or the item has its justification
    QuebraAOrdem, // paying it on the day passes earlier items still waiting: a prior justification is required
    Ultrapassado, // later items were paid while it waited and none earlier waits: paying it restores the order
};

// An item exigible on the day and not yet paid: liquidated by the end of the day, unpaid at its
// first instant (a payment after the day was still waiting on it).
struct TItemNaFila
{
    TOrdemCronoItemPublicado Item;     // Posicao: its place among the items waiting, 1, 2, ...
    std::optional<std::int64_t> Chave; // its place in the criterion's order as a payment; none: never compared
    std::optional<std::int64_t> ChaveComoAnterior; // the same as an earlier item (due date with its time)
    int DiasAguardando = 0;                        // days since its liquidation
    int DiasAposVencimento = 0;                    // days past its due date; 0 when not yet due or without one
    int AnterioresAguardando = 0;                  // earlier unjustified items waiting that paying it now passes
    int PrimeiroAnterior = -1;                     // index in the queue of the first of them
    bool Ultrapassado = false;                     // a later unjustified item was paid while it waited
    QString UltrapassadoPor;                       // the latest such payment: "108/1/1 pago em 15/03/2026"
    bool ForaDoPrazo = false;                      // waiting longer than the entity's deadline

    TSituacaoNaFila Situacao() const;
    // "Pode ser pago", "Pagar antes quebra a ordem", "Ultrapassado"
    QString TextoSituacao() const;
    // "101/1/1"
    QString Identificacao() const;
};

// One queue on the day: its waiting items in the criterion's order.
struct TFilaPagamentos
{
    int Empresa = 0;
    QString NomeEmpresa;
    QString Fonte;
    QString Grupo;
    TTipoContrato Tipo = TTipoContrato::Servicos;
    std::vector<TItemNaFila> Itens;

    struct Resumo
    {
        int Aguardando = 0;
        int MaisAntigoDias = 0; // the longest wait since liquidation
        int Ultrapassados = 0;
        int ForaDoPrazo = 0;
        Money ValorTotal;
    };
    Resumo Totais() const;
    QString Titulo() const;
    // The items that paying item AIndice now passes, earliest first.
    std::vector<const TItemNaFila *> Anteriores(size_t AIndice) const;
    // The same for a payment at AChave of the order (TLinhasDaFila::ChaveDoPagamento).
    std::vector<const TItemNaFila *> AnterioresA(std::optional<std::int64_t> AChave) const;
};

// The payment queues of the entity as they stand on a day.
struct TFilasDoDia
{
    QString Entidade;
    Date Dia;
    QString Criterio;             // "V" or "I"
    std::optional<int> PrazoDias; // the entity's deadline after liquidation, when it sets one
    std::vector<TFilaPagamentos> Filas;

    // "Fila de pagamentos em 14/12/2026"
    QString Titulo() const;
    QString TextoCriterio() const;
    bool Vazio() const { return Filas.empty(); }
};

// A later item already paid, as the day's queues weigh whether a waiting item was passed over.
struct TPagoNaFila
{
    std::optional<std::int64_t> ChaveComoAnterior; // none: never compared
    DateTime DtPag;
    QString Identificacao;
};

class FilaDoDia
{
public:
    // Places, waits, earlier items passed, passed-over marks and deadlines of one queue's waiting
    // items (in the criterion's order) on ADia, against the queue's paid items (justified ones out).
    static void Avaliar(TFilaPagamentos &AFila, const std::vector<TPagoNaFila> &APagos, Date ADia,
                        std::optional<int> APrazoDias);

    // The day of the queues as the clerk types it, dd/mm/aaaa (or d/m/aaaa), the window's field and the
    // batch tool's --data alike.
    static Leitura<Date> LerDia(const QString &ATexto);

    // "Pagamento com alteração da ordem cronológica: exige justificativa prévia da autoridade competente ..."
    // and the five situations, one line each.
    static QStringList TextoJustificativaPrevia();
};

} // namespace vediv::ordemcronologica

#pragma once

#include "core/Date.h"
#include "core/DateTime.h"
#include "ordemcronologica/QuebraResultado.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vediv::ordemcronologica {

// A sub-commitment that a payment of its queue may break: liquidated, without a justification.
struct TQuebraCandidato
{
    std::int64_t PkDessub = 0;
    std::optional<std::int64_t> Chave; // the criterion's order: due date (ChaveData) or liquidation key
    DateTime DtPag;                    // not set while unpaid
    DateTime DtLiq;                    // the liquidation's date; not set: never counted
    QString Nempg;
    QString NumLiq;
    QString NumSub;
};

// A payment of the queue to check: its place in the criterion's order and the day it was paid.
struct TQuebraPagamento
{
    std::optional<std::int64_t> Chave;
    Date DiaPagamento;
};

// A payment's break as the listing shows it, and whether the payment went ahead of an earlier item of
// its queue still unpaid on its day: the payment that alters the order and needs the prior
// justification (art. 141, §1 of Lei 14.133/2021), also when the break shown is that a later item
// passed it. A payment that was only passed needs none.
struct TQuebraDoPagamento
{
    TQuebraResultado Quebra;
    bool PassouAFrente = false;
};

// The break check of the chronological order for a whole queue at once. For each payment it gives
// what VerificarQuebraItem gives for that item when its break query is restricted to the queue's
// candidates liquidated by the end of the payment's day: the earlier item still unpaid on the
// payment day (or paid after it) and the later item paid before it, the one with the latest
// payment first, then the earliest in the order, then the lowest key. A sweep over the payments
// in day order with two Fenwick trees over the order keys: O((n + m) log n) instead of one query
// per payment.
class QuebrasEmConjunto
{
public:
    static std::vector<TQuebraResultado> Verificar(const std::vector<TQuebraCandidato> &candidatos,
                                                   const std::vector<TQuebraPagamento> &pagamentos);
    // The same, with whether each payment went ahead of an earlier item.
    static std::vector<TQuebraDoPagamento> VerificarPagamentos(const std::vector<TQuebraCandidato> &candidatos,
                                                               const std::vector<TQuebraPagamento> &pagamentos);

    // A due date (or due date-time) as an order key.
    static std::int64_t ChaveData(DateTime valor);
};

} // namespace vediv::ordemcronologica

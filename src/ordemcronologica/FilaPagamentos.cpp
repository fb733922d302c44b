/*
 * Works out where each waiting item stands in its queue on a day, and gives the texts and totals
 * built from that. Avaliar fills each item's derived fields from two inputs: the sorted keys of
 * the queue's unjustified waiting items, and the paid items sorted by key. Situacao, TextoSituacao
 * and Totais only read those fields, so they mean something only after Avaliar has run on the
 * queue. LerDia parses the clerk's day, and TextoJustificativaPrevia returns the fixed legal
 * wording one line at a time.
 */
#include "ordemcronologica/FilaPagamentos.h"

#include <QDate>

#include <algorithm>

namespace vediv::ordemcronologica {

namespace {

QString dataTexto(Date dia)
{
    // The day with '/' separators, as used in the queue's title and in UltrapassadoPor.
    return dia.toText(QLatin1Char('/'));
}

} // namespace

TSituacaoNaFila TItemNaFila::Situacao() const
{
    // Breaking the order is checked before being passed over. An unjustified item with earlier
    // items waiting reads QuebraAOrdem even if it was also passed over, while a justified item
    // never does.
    if (AnterioresAguardando > 0 && !Item.Justificado)
        return TSituacaoNaFila::QuebraAOrdem;
    if (Ultrapassado)
        return TSituacaoNaFila::Ultrapassado;
    return TSituacaoNaFila::PodeSerPago;
}

QString TItemNaFila::TextoSituacao() const
{
    switch (Situacao()) {
    case TSituacaoNaFila::QuebraAOrdem:
        return QStringLiteral("Pagar antes quebra a ordem");
    case TSituacaoNaFila::Ultrapassado:
        return QStringLiteral("Ultrapassado");
    case TSituacaoNaFila::PodeSerPago:
        break;
    }
    // Reached for PodeSerPago and for any value outside the enum.
    return QStringLiteral("Pode ser pago");
}

QString TItemNaFila::Identificacao() const
{
    // With Nempg 101, NumLiq "1" and NumSub 1 this gives "101/1/1".
    return QStringLiteral("%1/%2/%3").arg(QString::number(Item.Nempg), Item.NumLiq, QString::number(Item.NumSub));
}

TFilaPagamentos::Resumo TFilaPagamentos::Totais() const
{
    Resumo r;
    for (const TItemNaFila &i : Itens) {
        ++r.Aguardando;
        // MaisAntigoDias starts at 0, so an empty queue or negative waits leave it at 0.
        r.MaisAntigoDias = std::max(r.MaisAntigoDias, i.DiasAguardando);
        r.Ultrapassados += i.Ultrapassado ? 1 : 0;
        r.ForaDoPrazo += i.ForaDoPrazo ? 1 : 0;
        r.ValorTotal += i.Item.Valor;
    }
    return r;
}

QString TFilaPagamentos::Titulo() const
{
    return TOrdemCronoFila::TituloDe(Fonte, Grupo, Tipo);
}

std::vector<const TItemNaFila *> TFilaPagamentos::Anteriores(size_t AIndice) const
{
    // at() throws std::out_of_range for an index past the end of Itens.
    return AnterioresA(Itens.at(AIndice).Chave);
}

std::vector<const TItemNaFila *> TFilaPagamentos::AnterioresA(std::optional<std::int64_t> AChave) const
{
    std::vector<const TItemNaFila *> anteriores;
    // An item without a key is compared with nothing, so nothing lies ahead of it.
    if (!AChave)
        return anteriores;
    // The results come in the queue's stored order. The comparison is strict, so an item whose key
    // equals AChave is not counted.
    for (const TItemNaFila &outro : Itens)
        if (!outro.Item.Justificado && outro.ChaveComoAnterior && *outro.ChaveComoAnterior < *AChave)
            anteriores.push_back(&outro);
    return anteriores;
}

QString TFilasDoDia::Titulo() const
{
    return QStringLiteral("Fila de pagamentos em ") + dataTexto(Dia);
}

QString TFilasDoDia::TextoCriterio() const
{
    return Criterio == u"I" ? QStringLiteral("Ordem de liquidação") : QStringLiteral("Data de vencimento");
}

void FilaDoDia::Avaliar(TFilaPagamentos &AFila, const std::vector<TPagoNaFila> &APagos, Date ADia,
                        std::optional<int> APrazoDias)
{
    // The unjustified waiting items as earlier ones: their keys sorted, and the first of them in
    // the order (the lowest key, the first listed on a tie).
    std::vector<std::int64_t> anteriores;
    int primeiro = -1;
    // The strict < keeps the first item listed when keys tie.
    for (int i = 0; i < int(AFila.Itens.size()); ++i) {
        const TItemNaFila &item = AFila.Itens[size_t(i)];
        if (item.Item.Justificado || !item.ChaveComoAnterior)
            continue;
        anteriores.push_back(*item.ChaveComoAnterior);
        if (primeiro < 0 || *item.ChaveComoAnterior < *AFila.Itens[size_t(primeiro)].ChaveComoAnterior)
            primeiro = i;
    }
    std::sort(anteriores.begin(), anteriores.end());

    // The later payments by key, with the latest payment from each key on.
    std::vector<const TPagoNaFila *> pagos;
    for (const TPagoNaFila &p : APagos)
        if (p.ChaveComoAnterior && p.DtPag.isSet())
            pagos.push_back(&p);
    std::sort(pagos.begin(), pagos.end(),
              [](const TPagoNaFila *a, const TPagoNaFila *b) { return *a->ChaveComoAnterior < *b->ChaveComoAnterior; });
    // ultimoDaqui[i] is the paid item with the latest DtPag among pagos[i..end]. The extra last
    // slot stays nullptr for "nothing paid later".
    std::vector<const TPagoNaFila *> ultimoDaqui(pagos.size() + 1, nullptr);
    for (size_t i = pagos.size(); i-- > 0;) {
        const TPagoNaFila *seguinte = ultimoDaqui[i + 1];
        // On equal dates (>=) the one further along the key order is kept.
        ultimoDaqui[i] = seguinte && seguinte->DtPag >= pagos[i]->DtPag ? seguinte : pagos[i];
    }

    const std::int32_t dia = ADia.serial();
    for (size_t i = 0; i < AFila.Itens.size(); ++i) {
        TItemNaFila &item = AFila.Itens[i];
        // Every field is recomputed or reset here, so evaluating the same queue again gives the
        // same result.
        item.Item.Posicao = int(i) + 1;
        item.DiasAguardando = dia - item.Item.DtLiq.date().serial();
        const Date venci = item.Item.Venci.date();
        // A due date in the future is clamped to 0.
        item.DiasAposVencimento = venci.isSet() ? std::max(0, dia - venci.serial()) : 0;
        // The comparison is strict: with a deadline of 30, a wait of 30 days is still on time and
        // 31 is late. With no deadline, nothing is ever late.
        item.ForaDoPrazo = APrazoDias && item.DiasAguardando > *APrazoDias;
        item.AnterioresAguardando = 0;
        item.PrimeiroAnterior = -1;
        item.Ultrapassado = false;
        item.UltrapassadoPor.clear();
        // Items without a key keep the zeroed fields and read PodeSerPago.
        if (!item.Chave)
            continue;
        // lower_bound counts the earlier keys strictly below this one. With keys {10, 20, 30} and
        // Chave 25, this gives 2.
        item.AnterioresAguardando =
            int(std::lower_bound(anteriores.begin(), anteriores.end(), *item.Chave) - anteriores.begin());
        if (item.AnterioresAguardando > 0)
            item.PrimeiroAnterior = primeiro;

        // This finds the first payment with a key above the item's. For example, with payments at
        // keys 40 (day 8) and 50 (day 5) and an item at key 30 liquidated on day 6, ultimo is the
        // key-40 payment, and 8 >= 6 marks the item Ultrapassado.
        const auto depois =
            std::upper_bound(pagos.begin(), pagos.end(), *item.Chave,
                             [](std::int64_t chave, const TPagoNaFila *p) { return chave < *p->ChaveComoAnterior; });
        const TPagoNaFila *ultimo = ultimoDaqui[size_t(depois - pagos.begin())];
        if (ultimo && ultimo->DtPag.date() >= item.Item.DtLiq.date()) {
            item.Ultrapassado = true;
            item.UltrapassadoPor =
                ultimo->Identificacao + QStringLiteral(" pago em ") + dataTexto(ultimo->DtPag.date());
        }
    }
}

Leitura<Date> FilaDoDia::LerDia(const QString &ATexto)
{
    const QString texto = ATexto.trimmed();
    // dd/MM/yyyy is tried first, then d/M/yyyy, which also accepts one-digit days and months such
    // as 5/3/2026.
    for (const char16_t *formato : {u"dd/MM/yyyy", u"d/M/yyyy"}) {
        const QDate dia = QDate::fromString(texto, QString::fromUtf16(formato));
        // A year before the suite's day count (20/03/0026) is no day either.
        if (dia.isValid() && Date::fromQDate(dia).isSet())
            return Date::fromQDate(dia);
    }
    // The message quotes the text as typed, before trimming.
    return Leitura<Date>::Recusada(
        QStringLiteral("Dia inválido: \"%1\". Informe o dia da fila como dd/mm/aaaa, por exemplo 20/03/2026.")
            .arg(ATexto));
}

QStringList FilaDoDia::TextoJustificativaPrevia()
{
    return {
        QStringLiteral("Pagar antes quebra a ordem cronológica: exige prévia justificativa da autoridade competente e "
                       "posterior comunicação ao órgão de controle interno e ao tribunal de contas (art. 141, § 1º, da "
                       "Lei 14.133/2021), somente nas situações:"),
        QStringLiteral("I - grave perturbação da ordem, situação de emergência ou calamidade pública;"),
        QStringLiteral("II - pagamento a microempresa, empresa de pequeno porte, agricultor familiar, produtor rural "
                       "pessoa física, microempreendedor individual e sociedade cooperativa, demonstrado o risco de "
                       "descontinuidade do cumprimento do objeto do contrato;"),
        QStringLiteral("III - pagamento de serviços necessários ao funcionamento dos sistemas estruturantes, "
                       "demonstrado o risco de descontinuidade do cumprimento do objeto do contrato;"),
        QStringLiteral("IV - pagamento de direitos oriundos de contratos em caso de falência, recuperação judicial "
                       "ou dissolução da empresa contratada;"),
        QStringLiteral("V - pagamento de contrato cujo objeto seja imprescindível para assegurar a integridade do "
                       "patrimônio público ou para manter o funcionamento das atividades finalísticas do órgão ou "
                       "entidade, demonstrado o risco de descontinuidade da prestação de serviço público de "
                       "relevância ou do cumprimento da missão institucional."),
    };
}

} // namespace vediv::ordemcronologica

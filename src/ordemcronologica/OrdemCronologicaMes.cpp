/*
 * Derives the texts and totals that the report and the open data show from a month's queues and
 * items.
 */
#include "ordemcronologica/OrdemCronologicaMes.h"

#include "core/MonthNames.h"

namespace vediv::ordemcronologica {

QString TOrdemCronoItemPublicado::TextoQuebra() const
{
    if (!Quebra.Quebra)
        return QString();
    // Only the influence type reads as "atraso"; any other break type reads as antecipação.
    return Quebra.Tipo == TQuebraTipo::qtQuebraPorInfluencia ? QStringLiteral("Quebra por atraso")
                                                             : QStringLiteral("Quebra por antecipação");
}

bool TOrdemCronoItemPublicado::RequerJustificativa() const
{
    // An item with only an influence break needs no justification unless it also passed ahead of
    // an earlier item.
    return Quebra.Quebra && (Quebra.Tipo == TQuebraTipo::qtQuebra || PassouAFrente);
}

TOrdemCronoFila::Resumo TOrdemCronoFila::Totais() const
{
    Resumo r;
    for (const TOrdemCronoItemPublicado &item : Itens) {
        ++r.Itens;
        // Each item counts once in either Pagos or Pendentes, so Pagos + Pendentes always equals
        // Itens.
        ++(item.Pago ? r.Pagos : r.Pendentes);
        if (item.Quebra.Quebra) {
            ++r.Quebras;
            if (item.RequerJustificativa() && !item.Justificado)
                ++r.QuebrasSemJustificativa;
        }
    }
    return r;
}

QString TOrdemCronoFila::Titulo() const
{
    return TituloDe(Fonte, Grupo, Tipo);
}

QString TOrdemCronoFila::TituloDe(const QString &AFonte, const QString &AGrupo, TTipoContrato ATipo)
{
    // For a group queue, Fonte already holds the group's name, so no "Fonte" prefix is added.
    if (!AGrupo.isEmpty())
        return QStringLiteral("%1 — %2").arg(AFonte, NomeTipoContrato(ATipo));
    return QStringLiteral("Fonte %1 — %2").arg(AFonte, NomeTipoContrato(ATipo));
}

QString TOrdemCronologicaMes::TituloMes() const
{
    // A month outside 1–12 is shown as its number, e.g. 13 gives "13/2026".
    const QString nome = Mes >= 1 && Mes <= 12 ? nomeMes(Mes) : QString::number(Mes);
    return nome + QLatin1Char('/') + QString::number(Ano);
}

QString TOrdemCronologicaMes::Titulo() const
{
    return QStringLiteral("Ordem cronológica de pagamentos — ") + TituloMes();
}

QString TOrdemCronologicaMes::TextoCriterio() const
{
    // Anything other than exactly "I", including empty, reads as due date.
    return Criterio == u"I" ? QStringLiteral("Ordem de liquidação") : QStringLiteral("Data de vencimento");
}

} // namespace vediv::ordemcronologica

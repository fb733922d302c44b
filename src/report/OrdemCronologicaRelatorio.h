#pragma once

#include "ordemcronologica/OrdemCronologicaMes.h"
#include "report/RelatorioPaginado.h"

#include <QPageLayout>
#include <QString>

namespace vediv::report {

// The month's chronological order of payments to print and post (art. 141, § 3º, Lei 14.133/2021):
// A4 landscape; on every page the entity, the title with the month, the criterion and "Página N de
// M"; on the first, a legend of the columns; one section per queue (source of funds and kind of
// contract, and its entity's name where it is not the page's) with its items in order and, under an
// item, the break's reason and the justification or its absence (a justification shows also where
// nothing broke); then the summary per queue, where the breaks without justification stand out. A
// month without items says so on its page.
class OrdemCronologicaRelatorio : public RelatorioPaginado
{
public:
    static constexpr double Margem = 10.0;

    explicit OrdemCronologicaRelatorio(const ordemcronologica::TOrdemCronologicaMes &dados);

    static QPageLayout layoutDaPagina();

    QPageLayout layout() const override { return layoutDaPagina(); }
    // The month's title.
    QString titulo() const override;

    // Writes the report as a PDF file, whole or not at all (salvarComoPdf).
    static void salvarPdf(const ordemcronologica::TOrdemCronologicaMes &dados, const QString &caminho);

    // "Nenhum pagamento na ordem cronológica deste mês."
    static QString TextoMesVazio();

protected:
    // The pages are counted first, for "Página N de M".
    bool contaPaginas() const override { return true; }
    QString textoSemPagina() const override;
    int paginar(QPainter &painter, QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina,
                int totalPaginas) const override;

private:
    const ordemcronologica::TOrdemCronologicaMes &m_dados;
};

} // namespace vediv::report

#pragma once

#include "core/Date.h"
#include "ordemcronologica/FilaPagamentos.h"
#include "report/RelatorioPaginado.h"

#include <QPageLayout>
#include <QString>

namespace vediv::report {

// The day's payment queues for the treasurer about to pay (art. 141, § 1º, Lei 14.133/2021): A4
// landscape; on every page the entity, the title with the day, the criterion and "Página N de M"; one
// section per queue (its title, and its entity's name where it is not the page's) with its waiting
// items in order and, under an item, the earlier items that paying it passes, who passed it over, its
// justification, and the entity's deadline it is past; then the summary per queue and, when some
// payment would break the order, the text of the prior justification. A day without waiting items
// says so on its page.
class FilaPagamentosRelatorio : public RelatorioPaginado
{
public:
    static constexpr double Margem = 10.0;

    explicit FilaPagamentosRelatorio(const ordemcronologica::TFilasDoDia &dados);

    static QPageLayout layoutDaPagina();

    QPageLayout layout() const override { return layoutDaPagina(); }
    // "Fila de pagamentos em 20/03/2026"
    QString titulo() const override;

    // Writes the report as a PDF file, whole or not at all (salvarComoPdf).
    static void salvarPdf(const ordemcronologica::TFilasDoDia &dados, const QString &caminho);

    // "Nenhum item aguardando pagamento em 20/03/2026."
    static QString TextoDiaVazio(Date dia);

protected:
    bool contaPaginas() const override { return true; }
    QString textoSemPagina() const override;
    int paginar(QPainter &painter, QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina,
                int totalPaginas) const override;

private:
    const ordemcronologica::TFilasDoDia &m_dados;
};

} // namespace vediv::report

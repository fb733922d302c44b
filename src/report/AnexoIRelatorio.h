#pragma once

#include "report/RelatorioPaginado.h"
#include "sisadi/AnexoIRelatorioDados.h"

#include <QPageLayout>
#include <QString>

namespace vediv::report {

// The Annex I report ("ANEXO TC-01", "ADIANTAMENTOS"): Letter portrait, 6.35 mm margins; on every
// page the header band with the flag, the titles, the page number, the month and the column
// headings; one detail line per advance, growing when a name or a date needs a second line; the
// signatures after the last line, on a new page when they do not fit. Without advances the report
// is one blank page. Positions are in millimetres from the printable area's top left corner.
class AnexoIRelatorio : public RelatorioPaginado
{
public:
    // Band heights and the printable height, in millimetres.
    static constexpr double AlturaCabecalho = 40.7;
    static constexpr double AlturaDetalhe = 4.5;
    static constexpr double AlturaRodape = 8.5;
    static constexpr double AlturaResumo = 24.9;
    static constexpr double Margem = 6.35;

    explicit AnexoIRelatorio(const sisadi::TAnexoIRelatorioDados &dados);

    // Letter, portrait, 6.35 mm on every side.
    static QPageLayout layoutDaPagina();

    QPageLayout layout() const override { return layoutDaPagina(); }
    // "Anexo I - Adiantamentos - " and the month.
    QString titulo() const override;

    // Writes the report as a PDF file, whole or not at all (salvarComoPdf).
    static void salvarPdf(const sisadi::TAnexoIRelatorioDados &dados, const QString &caminho);

    // "00000": at least five digits, zero-filled.
    static QString textoEmpenho(int nempg);
    // "#,0.00;-#,0.00" with the process's decimal and thousands separators.
    static QString textoValor(Money valor);

protected:
    QString textoSemPagina() const override;
    int paginar(QPainter &painter, QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina,
                int totalPaginas) const override;

private:
    const sisadi::TAnexoIRelatorioDados &m_dados;
};

} // namespace vediv::report

#include "report/RelatorioPaginado.h"

#include "core/Exceptions.h"
#include "report/PdfArquivo.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace vediv::report {

Paginacao::Paginacao(QPainter &painter, QPagedPaintDevice &device, double alturaArea, AoFimDaPagina aoFimDaPagina,
                     int totalPaginas)
    : m_tela(painter, device, alturaArea), m_device(device), m_aoFimDaPagina(std::move(aoFimDaPagina)),
      m_totalPaginas(totalPaginas)
{
}

void Paginacao::novaPagina()
{
    if (m_pagina > 0)
        rodape();
    if (m_pagina > 0 && !medindo()) {
        if (m_aoFimDaPagina)
            m_aoFimDaPagina(m_pagina);
        m_device.newPage();
    }
    ++m_pagina;
    cabecalho();
}

int Paginacao::concluir()
{
    if (m_pagina > 0)
        rodape();
    return m_pagina;
}

void Paginacao::texto(const QFont &f, double x, double y, double w, const QString &t, Qt::Alignment alinhamento,
                      bool quebra)
{
    if (!medindo())
        m_tela.texto(f, x, y, w, t, alinhamento, quebra);
}

void Paginacao::linha(double x1, double y1, double x2, double y2)
{
    if (!medindo())
        m_tela.linha(x1, y1, x2, y2);
}

int RelatorioPaginado::desenhar(QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina) const
{
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception(textoSemPagina());
    const int total = contaPaginas() ? paginar(painter, device, {}, 0) : -1;
    const int paginas = paginar(painter, device, aoFimDaPagina, total);
    if (aoFimDaPagina)
        aoFimDaPagina(paginas);
    painter.end();
    return paginas;
}

void RelatorioPaginado::salvarComoPdf(const QString &caminho) const
{
    gravarPdf(caminho, layout(), titulo(), [this](QPagedPaintDevice &pdf) { desenhar(pdf); });
}

} // namespace vediv::report

#pragma once

#include "report/Tela.h"

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace vediv::report {

// Called with each page's number once that page is painted (the preview keeps the window's events going there).
using AoFimDaPagina = std::function<void(int pagina)>;

// The page loop a report's layout runs in: the page being painted, the move to a new page (the page
// just painted is handed to the callback, then the device turns it) with the page's header painted
// on it, the position down the page, and the measuring pass that only counts the pages (so that a
// header can print "Página N de M" with the same page breaks), in which nothing is painted.
class Paginacao
{
public:
    // totalPaginas: 0 for the measuring pass; otherwise the pages the measuring pass counted, or -1
    // when the report does not measure.
    Paginacao(QPainter &painter, QPagedPaintDevice &device, double alturaArea, AoFimDaPagina aoFimDaPagina,
              int totalPaginas);
    virtual ~Paginacao() = default;
    Paginacao(const Paginacao &) = delete;
    Paginacao &operator=(const Paginacao &) = delete;

protected:
    // What every page starts with; leaves m_y below it.
    virtual void cabecalho() = 0;
    // What every page ends with, once its contents are painted; nothing unless the report has it.
    virtual void rodape() { }

    // Ends the page being painted, if any, with its footer, and starts the next one with its header.
    void novaPagina();
    // Ends the last page with its footer; returns the number of pages.
    int concluir();

    int pagina() const { return m_pagina; }
    int totalPaginas() const { return m_totalPaginas; }
    bool medindo() const { return m_totalPaginas == 0; }

    // Painting that the measuring pass skips.
    void texto(const QFont &f, double x, double y, double w, const QString &t,
               Qt::Alignment alinhamento = Qt::AlignLeft, bool quebra = false);
    void linha(double x1, double y1, double x2, double y2);

    Tela m_tela;
    double m_y = 0;

private:
    QPagedPaintDevice &m_device;
    const AoFimDaPagina m_aoFimDaPagina;
    const int m_totalPaginas;
    int m_pagina = 0;
};

// A report painted with QPainter on any paged device (the preview's printer, a PDF file): the page
// layout, the document's title, and the passes over the device. Each report lays its pages out in
// its own Paginacao.
class RelatorioPaginado
{
public:
    virtual ~RelatorioPaginado() = default;

    virtual QPageLayout layout() const = 0;
    // The PDF's title and the preview's window title.
    virtual QString titulo() const = 0;

    // Paints every page on a device whose page layout is layout() and returns the number of pages. The
    // device must not be painted on already. aoFimDaPagina, when given, is called with each page's
    // number once that page is painted, the last one included.
    int desenhar(QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina = {}) const;

    // Writes the report as a PDF file, whole or not at all: an existing file is replaced only once
    // the new one is complete. Throws vediv::Exception with a Portuguese text naming the file.
    void salvarComoPdf(const QString &caminho) const;

protected:
    // Whether the pages are counted first (a measuring pass) for "Página N de M".
    virtual bool contaPaginas() const { return false; }
    // The clerk's message when the device cannot be painted on.
    virtual QString textoSemPagina() const = 0;
    // Lays every page out on the device, as Paginacao's totalPaginas says; returns the number of pages.
    virtual int paginar(QPainter &painter, QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina,
                        int totalPaginas) const = 0;
};

} // namespace vediv::report

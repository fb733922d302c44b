#include "report/AnexoIRelatorio.h"

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "report/BandeiraSaoPaulo.h"
#include "report/Tela.h"
#include "sisadi/AnexoIUtils.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vediv::report {

namespace {

using sisadi::TAnexoIAdiantamento;

// Letter size in millimetres. AreaAltura is the printable height: 279.4 − 2 × 6.35 = 266.7 mm.
constexpr double PaginaLargura = 215.9;
constexpr double PaginaAltura = 279.4;
constexpr double AreaAltura = PaginaAltura - 2 * AnexoIRelatorio::Margem;

// The layout's rules and boxes.
constexpr double ReguaEsquerda = 4.2;
// Left and right ends of every horizontal rule and of both header boxes.
constexpr double ReguaDireita = 198.0;
// x of the vertical divider that splits both header boxes; the form code and the page number sit
// to its right.
constexpr double ReguaDivisoria = 164.0;
// 0.5 pt converted at 25.4 mm per 72 pt, about 0.176 mm.
constexpr double EspessuraRegua = 0.5 * 25.4 / 72; // 0.5 pt

// A detail text starts this far below the band's top.
constexpr double RecuoDetalhe = 0.5;

// One detail column, in millimetres from the printable area's left edge.
struct Coluna
{
    double esquerda;
    double largura;
    Qt::Alignment alinhamento;
    bool quebra; // a long text goes on to further lines and the band grows
};

// Only colNome, colPagamento and colPrestacao wrap, and these are the three texts alturaDetalhe
// measures. The other columns stay on one line whatever their length.
const Coluna colEmpenho{4.0, 9.0, Qt::AlignLeft, false};
const Coluna colNome{14.6, 54.2, Qt::AlignLeft, true};
const Coluna colRg{70.9, 22.2, Qt::AlignLeft, false};
const Coluna colCic{94.2, 25.4, Qt::AlignLeft, false};
const Coluna colCeco{120.4, 14.8, Qt::AlignLeft, false};
const Coluna colValor{136.8, 19.3, Qt::AlignRight, false};
const Coluna colPagamento{158.5, 18.5, Qt::AlignLeft, true};
const Coluna colPrestacao{178.3, 18.5, Qt::AlignLeft, true};

// One pagination pass over the advances. It holds m_dados by reference, so the data must outlive
// it.
class Desenho : public Paginacao
{
public:
    Desenho(QPainter &painter, QPagedPaintDevice &device, const sisadi::TAnexoIRelatorioDados &dados,
            AoFimDaPagina aoFimDaPagina, int totalPaginas)
        : Paginacao(painter, device, AreaAltura, std::move(aoFimDaPagina), totalPaginas), m_dados(dados),
          m_cpi20Cabecalho(m_tela.fonte(Fonte::Cpi20, 8)), m_cpi20Detalhe(m_tela.fonte(Fonte::Cpi20, 7)),
          m_titulo(m_tela.fonte(Fonte::Rascunho, 14)), m_tituloNegrito(m_tela.fonte(Fonte::Rascunho, 14, true)),
          m_rascunho8(m_tela.fonte(Fonte::Rascunho, 8)), m_rascunho8Negrito(m_tela.fonte(Fonte::Rascunho, 8, true)),
          m_arial10(m_tela.fonte(Fonte::Arial, 10)), m_arial8(m_tela.fonte(Fonte::Arial, 8))
    {
        // The pen is set once, so every rule and box is drawn at the 0.5 pt width, converted to
        // device units by m_tela.px.
        QPen pen(Qt::black);
        pen.setWidthF(m_tela.px(EspessuraRegua));
        painter.setPen(pen);
    }

    int executar()
    {
        // Returns a count of one without calling novaPagina, so that page gets no header and no
        // signatures.
        if (m_dados.Adiantamentos.empty())
            return 1; // one blank page
        novaPagina();
        // Details must end above the footer band: 266.7 − 8.5 = 258.2 mm.
        const double limite = AreaAltura - AnexoIRelatorio::AlturaRodape;
        for (const TAnexoIAdiantamento &a : m_dados.Adiantamentos) {
            const double altura = alturaDetalhe(a);
            // A page breaks only when the line would cross the limit and something already sits
            // below the header, so a line taller than a whole page is drawn where it is instead of
            // forcing endless breaks. Example: m_y = 255 and altura = 4.5 give 259.5 > 258.2, so a
            // new page starts.
            if (m_y + altura > limite && m_y > AnexoIRelatorio::AlturaCabecalho)
                novaPagina();
            detalhe(a, altura);
        }
        // The signatures need 24.9 mm, so they move to a new page once m_y passes 233.3 mm.
        if (m_y + AnexoIRelatorio::AlturaResumo > limite)
            novaPagina();
        resumo();
        return concluir();
    }

private:
    // Redraws the header band; the detail loop relies on m_y being reset to just below the column
    // headings.
    void cabecalho() override
    {
        // The picture's frame, with the flag inside a white border that keeps it clear of the box's rules.
        BandeiraSaoPaulo::desenhar(m_tela.painter(), m_tela.rect(4.8 + 0.6, 2.6 + 1.2, 25.4 - 1.2, 16.9 - 2.4));
        // The upper box (2.9–18.5 mm) frames the flag and the titles. The lower one (20.4–29.1 mm)
        // holds the entity, "ADIANTAMENTOS" and the month.
        m_tela.caixa(ReguaEsquerda, 2.9, ReguaDireita - ReguaEsquerda, 18.5 - 2.9);
        m_tela.caixa(ReguaEsquerda, 20.4, ReguaDireita - ReguaEsquerda, 29.1 - 20.4);
        m_tela.linha(ReguaDivisoria, 2.9, ReguaDivisoria, 18.5);
        m_tela.linha(ReguaDivisoria, 20.4, ReguaDivisoria, 29.1);

        m_tela.texto(m_titulo, 33.1, 4.8, 128, QStringLiteral("ESTADO DE SÃO PAULO"));
        m_tela.texto(m_tituloNegrito, 33.1, 10.8, 128, QStringLiteral("TRIBUNAL DE CONTAS"));
        m_tela.texto(m_arial10, 170.4, 6.1, 27, QStringLiteral("ANEXO TC-01"));
        // Shows only the current page number, with no total.
        m_tela.texto(m_arial8, 181.2, 11.4, 10.8, QStringLiteral("Página %1").arg(pagina()), Qt::AlignRight);
        m_tela.texto(m_rascunho8Negrito, 33.1, 21.4, 128, m_dados.Entidade.Clnt1);
        m_tela.texto(m_rascunho8Negrito, 33.1, 25.4, 128, QStringLiteral("ADIANTAMENTOS"));
        m_tela.texto(m_rascunho8, 168.0, 23.5, 29, m_dados.TituloMes());

        // The heading x positions are set here one by one and are not read from the Coluna
        // constants.
        const std::pair<double, const char16_t *> titulos[] = {
            {4.0, u"Emp."},   {14.6, u"Nome"},   {70.9, u"R.G."},     {94.2, u"C.I.C."},
            {120.1, u"CEco"}, {147.1, u"Valor"}, {159.8, u"Periodo"},
        };
        for (const auto &[esquerda, titulo] : titulos)
            m_tela.texto(m_cpi20Cabecalho, esquerda, 34.7, 30, QString::fromUtf16(titulo));
        // The headings sit between the rules at 32.8 and 40.5 mm, and details start at 40.7 mm,
        // just below them.
        m_tela.linha(ReguaEsquerda, 32.8, ReguaDireita, 32.8);
        m_tela.linha(ReguaEsquerda, 40.5, ReguaDireita, 40.5);
        m_y = AnexoIRelatorio::AlturaCabecalho;
    }

    // The Ate date when its text is non-empty; otherwise the payment date is repeated.
    static QString segundaData(const TAnexoIAdiantamento &a)
    {
        const QString ate = sisadi::TextoData(a.Ate);
        return ate.isEmpty() ? sisadi::TextoData(a.DtPag) : ate;
    }

    double alturaDetalhe(const TAnexoIAdiantamento &a) const
    {
        double altura = 0;
        for (const auto &[coluna, texto] :
             {std::pair{&colNome, a.Nome}, std::pair{&colPagamento, sisadi::TextoData(a.DtPag)},
              std::pair{&colPrestacao, segundaData(a)}})
            altura = std::max(altura, m_tela.altura(m_cpi20Detalhe, coluna->largura, texto, true));
        return std::max(AnexoIRelatorio::AlturaDetalhe, RecuoDetalhe + altura + RecuoDetalhe);
    }

    void celula(const Coluna &c, const QString &texto)
    {
        // Every cell starts RecuoDetalhe below the band's top, matching the padding that
        // alturaDetalhe adds.
        m_tela.texto(m_cpi20Detalhe, c.esquerda, m_y + RecuoDetalhe, c.largura, texto, c.alinhamento, c.quebra);
    }

    void detalhe(const TAnexoIAdiantamento &a, double altura)
    {
        celula(colEmpenho, AnexoIRelatorio::textoEmpenho(a.Nempg));
        celula(colNome, a.Nome);
        celula(colRg, a.Inest);
        celula(colCic, a.Insmf);
        celula(colCeco, a.Catec);
        celula(colValor, AnexoIRelatorio::textoValor(a.Vadem));
        celula(colPagamento, sisadi::TextoData(a.DtPag));
        celula(colPrestacao, segundaData(a));
        // Advances by the height measured before the page-break test, so the test and the drawing
        // agree.
        m_y += altura;
    }

    void resumo()
    {
        // A rule closes the detail list right under the last line.
        m_tela.linha(ReguaEsquerda, m_y, ReguaDireita, m_y);
        const QString traco(34, QLatin1Char('_'));
        const sisadi::TAnexoIEntidade &e = m_dados.Entidade;
        // Three signature blocks at fixed x positions, each 55 mm wide: an underscore line, then
        // the two entity fields paired in that block.
        const std::tuple<double, QString, QString> blocos[] = {
            {20.1, e.Pren, e.Pre}, {82.0, e.Tesn, e.Tes}, {143.4, e.Conn, e.Con}};
        for (const auto &[esquerda, nome, cargo] : blocos) {
            m_tela.texto(m_cpi20Cabecalho, esquerda, m_y + 12.7, 55, traco);
            m_tela.texto(m_cpi20Cabecalho, esquerda, m_y + 17.2, 55, nome);
            m_tela.texto(m_cpi20Cabecalho, esquerda, m_y + 21.2, 55, cargo);
        }
        m_y += AnexoIRelatorio::AlturaResumo;
    }

    const sisadi::TAnexoIRelatorioDados &m_dados;
    const QFont m_cpi20Cabecalho;
    const QFont m_cpi20Detalhe;
    const QFont m_titulo;
    const QFont m_tituloNegrito;
    const QFont m_rascunho8;
    const QFont m_rascunho8Negrito;
    const QFont m_arial10;
    const QFont m_arial8;
};

} // namespace

// Keeps only a reference; the data must outlive the report object.
AnexoIRelatorio::AnexoIRelatorio(const sisadi::TAnexoIRelatorioDados &dados) : m_dados(dados) { }

QPageLayout AnexoIRelatorio::layoutDaPagina()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(Margem, Margem, Margem, Margem),
                       QPageLayout::Millimeter);
}

// The absolute value goes through qint64 so that negating the smallest int cannot overflow.
// Example: −42 becomes "-00042", and 123456 stays "123456".
QString AnexoIRelatorio::textoEmpenho(int nempg)
{
    const QString digitos = QString::number(qAbs(qint64(nempg))).rightJustified(5, QLatin1Char('0'));
    return nempg < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString AnexoIRelatorio::textoValor(Money valor)
{
    // Uses the process-wide separators, so the output follows whatever formatSettings holds when
    // the report is drawn.
    return valor.toGrouped2(formatSettings().decimalSeparator, formatSettings().thousandSeparator);
}

QString AnexoIRelatorio::titulo() const
{
    return QStringLiteral("Anexo I - Adiantamentos - ") + m_dados.TituloMes();
}

QString AnexoIRelatorio::textoSemPagina() const
{
    return QStringLiteral("Não foi possível preparar a página do relatório do Anexo I.");
}

int AnexoIRelatorio::paginar(QPainter &painter, QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina,
                             int totalPaginas) const
{
    // A new Desenho for each pass, so fonts, pen and m_y start fresh whenever paginar is called.
    return Desenho(painter, device, m_dados, aoFimDaPagina, totalPaginas).executar();
}

void AnexoIRelatorio::salvarPdf(const sisadi::TAnexoIRelatorioDados &dados, const QString &caminho)
{
    // The temporary report lives until salvarComoPdf returns, which covers its reference to dados.
    AnexoIRelatorio(dados).salvarComoPdf(caminho);
}

} // namespace vediv::report

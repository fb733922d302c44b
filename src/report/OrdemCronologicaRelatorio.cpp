#include "report/OrdemCronologicaRelatorio.h"

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "report/Tela.h"
#include "report/TituloComEntidade.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace vediv::report {

namespace {

using ordemcronologica::TOrdemCronoFila;
using ordemcronologica::TOrdemCronoItemPublicado;

constexpr double Largura = 297.0 - 2 * OrdemCronologicaRelatorio::Margem;
constexpr double Altura = 210.0 - 2 * OrdemCronologicaRelatorio::Margem;
constexpr double AlturaCabecalho = 20.0;
constexpr double AlturaRodape = 6.0;
constexpr double AlturaTituloFila = 9.5;
constexpr double Recuo = 0.6;

QString data(DateTime d)
{
    return d.date().isSet() ? d.toText(formatSettings().dateSeparator) : QString();
}

QString valor(Money m)
{
    return m.toGrouped2(formatSettings().decimalSeparator, formatSettings().thousandSeparator);
}

struct Coluna
{
    const char16_t *titulo;
    double largura;
    Qt::Alignment alinhamento;
    std::function<QString(const TOrdemCronoItemPublicado &)> texto;
};

const std::vector<Coluna> &colunas()
{
    using I = TOrdemCronoItemPublicado;
    static const std::vector<Coluna> lista = {
        {u"Pos.", 8, Qt::AlignRight, [](const I &i) { return QString::number(i.Posicao); }},
        {u"Empenho", 14, Qt::AlignRight, [](const I &i) { return QString::number(i.Nempg); }},
        {u"Liq.", 9, Qt::AlignRight, [](const I &i) { return i.NumLiq; }},
        {u"Sub.", 8, Qt::AlignRight, [](const I &i) { return QString::number(i.NumSub); }},
        {u"Credor", 52, Qt::AlignLeft, [](const I &i) { return i.Credor; }},
        {u"CPF/CNPJ", 30, Qt::AlignLeft,
         [](const I &i) { return i.Documento.trimmed().isEmpty() ? QStringLiteral("não informado") : i.Documento; }},
        {u"Liquidação", 17, Qt::AlignLeft, [](const I &i) { return data(i.DtLiq); }},
        {u"Vencimento", 17, Qt::AlignLeft, [](const I &i) { return data(i.Venci); }},
        {u"Pagamento", 17, Qt::AlignLeft, [](const I &i) { return i.Pago ? data(i.DtPag) : QString(); }},
        {u"Valor", 22, Qt::AlignRight, [](const I &i) { return valor(i.Valor); }},
        {u"Valor pago", 22, Qt::AlignRight, [](const I &i) { return valor(i.ValorPago); }},
        {u"Situação", 14, Qt::AlignLeft, [](const I &i) { return i.Situacao(); }},
        {u"RP", 6, Qt::AlignLeft, [](const I &i) { return i.Resto ? QStringLiteral("Sim") : QString(); }},
        {u"Limite", 18, Qt::AlignLeft, [](const I &i) { return i.TipoLista; }},
        {u"Quebra", 23, Qt::AlignLeft,
         [](const I &i) {
             return i.Quebra.Quebra ? i.TextoQuebra().mid(i.TextoQuebra().indexOf(QLatin1String("por "))) : QString();
         }},
    };
    return lista;
}

// Laid out twice over the same device (RelatorioPaginado): the measuring pass counts the pages, so that the
// second can print "Página N de M" on every page with the same page breaks.
class Desenho : public Paginacao
{
public:
    Desenho(QPainter &painter, QPagedPaintDevice &device, const ordemcronologica::TOrdemCronologicaMes &dados,
            AoFimDaPagina aoFimDaPagina, int totalPaginas)
        : Paginacao(painter, device, Altura, std::move(aoFimDaPagina), totalPaginas), m_dados(dados),
          m_entidade(m_tela.fonte(Fonte::Arial, 11, true)), m_titulo(m_tela.fonte(Fonte::Arial, 13, true)),
          m_pequena(m_tela.fonte(Fonte::Arial, 8)), m_fila(m_tela.fonte(Fonte::Arial, 9, true)),
          m_cabecalhoColuna(m_tela.fonte(Fonte::Arial, 6.5, true)), m_detalhe(m_tela.fonte(Fonte::Arial, 6.5)),
          m_nota(m_tela.fonte(Fonte::Arial, 6.5)), m_notaNegrito(m_tela.fonte(Fonte::Arial, 6.5, true))
    {
        QPen pen(Qt::black);
        pen.setWidthF(m_tela.px(0.2));
        painter.setPen(pen);
    }

    int executar()
    {
        novaPagina();
        if (m_dados.Filas.empty()) {
            texto(m_fila, 0, m_y + 4, Largura, OrdemCronologicaRelatorio::TextoMesVazio());
            return concluir();
        }
        legenda();
        for (const TOrdemCronoFila &fila : m_dados.Filas) {
            if (m_y + AlturaTituloFila + 8 > limite())
                novaPagina();
            tituloFila(fila);
            for (const TOrdemCronoItemPublicado &item : fila.Itens) {
                const double altura = alturaItem(item);
                if (m_y + altura > limite()) {
                    novaPagina();
                    tituloFila(fila, true);
                }
                detalhe(item, altura);
            }
            m_y += 2;
        }
        resumo();
        return concluir();
    }

private:
    static double limite() { return Altura - AlturaRodape; }

    void cabecalho() override
    {
        texto(m_entidade, 0, 0, Largura - 30, m_dados.Entidade);
        texto(m_pequena, Largura - 30, 0.5, 30, QStringLiteral("Página %1 de %2").arg(pagina()).arg(totalPaginas()),
              Qt::AlignRight);
        texto(m_titulo, 0, 6, Largura, m_dados.Titulo());
        texto(m_pequena, 0, 13, Largura,
              QStringLiteral("Critério: %1 · Lei 14.133/2021, art. 141 · Uma fila por fonte de recursos (ou grupo "
                             "de fontes) e categoria de contrato")
                  .arg(m_dados.TextoCriterio()));
        linha(0, AlturaCabecalho - 1.5, Largura, AlturaCabecalho - 1.5);
        m_y = AlturaCabecalho;
    }

    // What the columns' short names and the break's reference mean, once, before the first queue.
    void legenda()
    {
        const QString limiteTexto = m_dados.Limite > Money() ? QStringLiteral("passa de R$ ") + valor(m_dados.Limite)
                                                             : QStringLiteral("passa do limite da entidade");
        const QString linhas[] = {
            QStringLiteral(
                "Legenda — Pos.: posição na fila · Liq.: número da liquidação · Sub.: número do subempenho · "
                "RP: restos a pagar (empenho de exercício anterior)."),
            QStringLiteral(
                "Limite: \"Maior Limite\" quando o valor total do empenho %1 ou a modalidade é concorrência, "
                "tomada de preços ou convite de obras; \"Menor Limite\" nos demais casos (decide o "
                "empenho, não o valor da linha).")
                .arg(limiteTexto),
            QStringLiteral(
                "Quebra: por antecipação (pago com item anterior da fila ainda pendente; requer justificativa "
                "prévia, art. 141, § 1º) ou por atraso (item posterior da fila pago antes; o item apenas "
                "ultrapassado não requer justificativa); \"Emp: empenho/liquidação/subempenho\" identifica esse "
                "outro item."),
        };
        for (const QString &t : linhas) {
            texto(m_nota, 0, m_y, Largura, t, Qt::AlignLeft, true);
            m_y += m_tela.altura(m_nota, Largura, t, true);
        }
        m_y += 2;
    }

    QString tituloComEntidade(const TOrdemCronoFila &fila) const
    {
        return report::tituloComEntidade(fila.Titulo(), fila.Empresa, fila.NomeEmpresa, m_dados.Entidade);
    }

    void tituloFila(const TOrdemCronoFila &fila, bool continuacao = false)
    {
        QString titulo = tituloComEntidade(fila);
        if (continuacao)
            titulo += QStringLiteral(" (continuação)");
        texto(m_fila, 0, m_y + 1, Largura, titulo);
        double x = 0;
        for (const Coluna &c : colunas()) {
            texto(m_cabecalhoColuna, x + Recuo, m_y + 5.5, c.largura - 2 * Recuo, QString::fromUtf16(c.titulo),
                  c.alinhamento);
            x += c.largura;
        }
        linha(0, m_y + AlturaTituloFila, Largura, m_y + AlturaTituloFila);
        m_y += AlturaTituloFila;
    }

    // Under the item: the break's reason, and the justification, or for a break its lack. A
    // justification shows also where the payment broke nothing.
    static QString nota(const TOrdemCronoItemPublicado &item)
    {
        QString saida;
        if (item.Quebra.Quebra) {
            saida = item.Quebra.Motivo + QStringLiteral(" — ");
            if (!item.Justificado)
                return saida
                       + (item.RequerJustificativa() ? QStringLiteral("SEM JUSTIFICATIVA")
                                                     : QStringLiteral("não requer justificativa"));
        } else if (!item.Justificado) {
            return QString();
        }
        saida += QStringLiteral("Justificativa");
        if (item.DataJustificativa.isSet())
            saida += QStringLiteral(" de ") + item.DataJustificativa.toText(formatSettings().dateSeparator);
        const QString justificativa = item.Justificativa.trimmed();
        return saida
               + (justificativa.isEmpty() ? QStringLiteral(" registrada, sem texto.")
                                          : QStringLiteral(": ") + justificativa);
    }

    double alturaItem(const TOrdemCronoItemPublicado &item) const
    {
        double altura = 4.0;
        const QString n = nota(item);
        if (!n.isEmpty())
            altura += m_tela.altura(m_nota, Largura - 24, n, true) + 0.8;
        return altura;
    }

    void detalhe(const TOrdemCronoItemPublicado &item, double altura)
    {
        double x = 0;
        if (!medindo()) {
            for (const Coluna &c : colunas()) {
                const double w = c.largura - 2 * Recuo;
                texto(m_detalhe, x + Recuo, m_y + Recuo, w, m_tela.encurtado(m_detalhe, w, c.texto(item)),
                      c.alinhamento);
                x += c.largura;
            }
            const QString n = nota(item);
            if (!n.isEmpty())
                texto(item.RequerJustificativa() && !item.Justificado ? m_notaNegrito : m_nota, 22, m_y + 4.0,
                      Largura - 24, n, Qt::AlignLeft, true);
        }
        m_y += altura;
    }

    void resumo()
    {
        const double linhaResumo = 4.2;
        const double necessario = 14 + linhaResumo * double(m_dados.Filas.size() + 1);
        if (m_y + std::min(necessario, 30.0) > limite())
            novaPagina();
        m_y += 2;
        texto(m_fila, 0, m_y, Largura, QStringLiteral("Resumo por fila"));
        m_y += 5.5;
        const std::pair<const char16_t *, double> titulos[] = {{u"Fila", 120},   {u"Itens", 22},
                                                               {u"Pagos", 22},   {u"Pendentes", 22},
                                                               {u"Quebras", 22}, {u"Quebras sem justificativa", 49}};
        double x = 0;
        for (const auto &[titulo, largura] : titulos) {
            texto(m_cabecalhoColuna, x + Recuo, m_y, largura - 2 * Recuo, QString::fromUtf16(titulo),
                  x == 0 ? Qt::AlignLeft : Qt::AlignRight);
            x += largura;
        }
        m_y += 3.8;
        linha(0, m_y, Largura, m_y);
        int semJustificativa = 0;
        for (const TOrdemCronoFila &fila : m_dados.Filas) {
            if (m_y + linhaResumo > limite())
                novaPagina();
            const TOrdemCronoFila::Resumo r = fila.Totais();
            semJustificativa += r.QuebrasSemJustificativa;
            const QString valores[] = {tituloComEntidade(fila),    QString::number(r.Itens),
                                       QString::number(r.Pagos),   QString::number(r.Pendentes),
                                       QString::number(r.Quebras), QString::number(r.QuebrasSemJustificativa)};
            x = 0;
            for (size_t c = 0; c < std::size(titulos); ++c) {
                const QFont &f = c == 5 && r.QuebrasSemJustificativa > 0 ? m_notaNegrito : m_detalhe;
                texto(f, x + Recuo, m_y + Recuo, titulos[c].second - 2 * Recuo, valores[c],
                      c == 0 ? Qt::AlignLeft : Qt::AlignRight);
                x += titulos[c].second;
            }
            m_y += linhaResumo;
        }
        linha(0, m_y, Largura, m_y);
        if (semJustificativa > 0) {
            if (m_y + 6 > limite())
                novaPagina();
            texto(m_notaNegrito, 0, m_y + 1.5, Largura,
                  QStringLiteral("Atenção: %1 pagamento(s) fora da ordem sem justificativa. A lei exige a "
                                 "justificativa prévia da quebra da ordem (art. 141, § 1º); registre-a.")
                      .arg(semJustificativa),
                  Qt::AlignLeft, true);
        }
    }

    const ordemcronologica::TOrdemCronologicaMes &m_dados;
    const QFont m_entidade;
    const QFont m_titulo;
    const QFont m_pequena;
    const QFont m_fila;
    const QFont m_cabecalhoColuna;
    const QFont m_detalhe;
    const QFont m_nota;
    const QFont m_notaNegrito;
};

} // namespace

OrdemCronologicaRelatorio::OrdemCronologicaRelatorio(const ordemcronologica::TOrdemCronologicaMes &dados)
    : m_dados(dados)
{
}

QString OrdemCronologicaRelatorio::TextoMesVazio()
{
    return QStringLiteral("Nenhum pagamento na ordem cronológica deste mês.");
}

QPageLayout OrdemCronologicaRelatorio::layoutDaPagina()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(Margem, Margem, Margem, Margem),
                       QPageLayout::Millimeter);
}

QString OrdemCronologicaRelatorio::titulo() const
{
    return m_dados.Titulo();
}

QString OrdemCronologicaRelatorio::textoSemPagina() const
{
    return QStringLiteral("Não foi possível preparar a página do relatório da ordem cronológica.");
}

int OrdemCronologicaRelatorio::paginar(QPainter &painter, QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina,
                                       int totalPaginas) const
{
    return Desenho(painter, device, m_dados, aoFimDaPagina, totalPaginas).executar();
}

void OrdemCronologicaRelatorio::salvarPdf(const ordemcronologica::TOrdemCronologicaMes &dados, const QString &caminho)
{
    OrdemCronologicaRelatorio(dados).salvarComoPdf(caminho);
}

} // namespace vediv::report

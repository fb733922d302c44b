/*
 * Paints the day's payment-queue report. Each pass builds a Desenho that opens a page, prints each
 * queue's title and column headings, then one row per item with its explanatory notes below it,
 * and advances m_y by heights it measures with the same fonts and widths it draws with. An item
 * that does not fit starts a new page, and the queue title is repeated marked "(continuação)".
 * After the queues come a summary table with one row per queue and, only when some item would
 * break the order, the full prior-justification text. In the measuring pass, detalhe skips
 * painting but advances m_y the same way.
 */
#include "report/FilaPagamentosRelatorio.h"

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

using ordemcronologica::FilaDoDia;
using ordemcronologica::TFilaPagamentos;
using ordemcronologica::TItemNaFila;
using ordemcronologica::TSituacaoNaFila;

// Printable size of an A4 landscape page once the margins are taken off.
constexpr double Largura = 297.0 - 2 * FilaPagamentosRelatorio::Margem;
constexpr double Altura = 210.0 - 2 * FilaPagamentosRelatorio::Margem;
constexpr double AlturaCabecalho = 20.0;
constexpr double AlturaRodape = 6.0;
// The queue's title line plus the column headings beneath it.
constexpr double AlturaTituloFila = 9.5;
constexpr double AlturaLinha = 4.0;
// x where the note lines under an item start, so they sit below the columns after the first two.
constexpr double RecuoNota = 22.0;
// Inner padding on each side of a cell, which keeps neighbouring texts apart.
constexpr double Recuo = 0.6;

// An unset date gives an empty cell instead of formatted text.
QString data(Date d)
{
    return d.isSet() ? d.toText(formatSettings().dateSeparator) : QString();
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
    std::function<QString(const TItemNaFila &)> texto;
};

// Built once and shared. It drives both the headings in tituloFila and the cells in detalhe, so
// their x positions always match. The widths add up to 277 mm.
const std::vector<Coluna> &colunas()
{
    using I = TItemNaFila;
    static const std::vector<Coluna> lista = {
        {u"Pos.", 9, Qt::AlignRight, [](const I &i) { return QString::number(i.Item.Posicao); }},
        {u"Emp./Liq./Sub.", 24, Qt::AlignLeft, [](const I &i) { return i.Identificacao(); }},
        {u"Credor", 81, Qt::AlignLeft, [](const I &i) { return i.Item.Credor; }},
        {u"CPF/CNPJ", 30, Qt::AlignLeft,
         [](const I &i) {
             // A blank or whitespace-only document prints as "não informado" rather than an empty
             // cell.
             return i.Item.Documento.trimmed().isEmpty() ? QStringLiteral("não informado") : i.Item.Documento;
         }},
        {u"Liquidação", 18, Qt::AlignLeft, [](const I &i) { return data(i.Item.DtLiq.date()); }},
        {u"Vencimento", 18, Qt::AlignLeft, [](const I &i) { return data(i.Item.Venci.date()); }},
        {u"Dias aguard.", 17, Qt::AlignRight, [](const I &i) { return QString::number(i.DiasAguardando); }},
        {u"Dias após venc.", 20, Qt::AlignRight, [](const I &i) { return QString::number(i.DiasAposVencimento); }},
        {u"Valor", 24, Qt::AlignRight, [](const I &i) { return valor(i.Item.Valor); }},
        {u"Situação", 36, Qt::AlignLeft, [](const I &i) { return i.TextoSituacao(); }},
    };
    return lista;
}

// A line under an item; the ones that ask something of the treasurer stand out.
struct Nota
{
    QString texto;
    bool destaque = false;
};

// One pagination pass over the day's queues. It holds m_dados by reference, so the data must
// outlive it.
class Desenho : public Paginacao
{
public:
    Desenho(QPainter &painter, QPagedPaintDevice &device, const ordemcronologica::TFilasDoDia &dados,
            AoFimDaPagina aoFimDaPagina, int totalPaginas)
        : Paginacao(painter, device, Altura, std::move(aoFimDaPagina), totalPaginas), m_dados(dados),
          m_entidade(m_tela.fonte(Fonte::Arial, 11, true)), m_titulo(m_tela.fonte(Fonte::Arial, 13, true)),
          m_pequena(m_tela.fonte(Fonte::Arial, 8)), m_fila(m_tela.fonte(Fonte::Arial, 9, true)),
          m_cabecalhoColuna(m_tela.fonte(Fonte::Arial, 6.5, true)), m_detalhe(m_tela.fonte(Fonte::Arial, 6.5)),
          m_detalheNegrito(m_tela.fonte(Fonte::Arial, 6.5, true)), m_texto(m_tela.fonte(Fonte::Arial, 7.5)),
          m_textoNegrito(m_tela.fonte(Fonte::Arial, 7.5, true))
    {
        QPen pen(Qt::black);
        pen.setWidthF(m_tela.px(0.2));
        painter.setPen(pen);
    }

    int executar()
    {
        // A page is always opened, so an empty day still gets its header and the empty-day
        // sentence.
        novaPagina();
        if (m_dados.Filas.empty()) {
            texto(m_fila, 0, m_y + 4, Largura, FilaPagamentosRelatorio::TextoDiaVazio(m_dados.Dia));
            return concluir();
        }
        for (const TFilaPagamentos &fila : m_dados.Filas) {
            // A queue's title starts only where its headings and about two more millimetres of
            // rows fit; otherwise it moves to the next page.
            if (m_y + AlturaTituloFila + 8 > limite())
                novaPagina();
            tituloFila(fila);
            for (const TItemNaFila &item : fila.Itens) {
                // The notes are built once and used for both the height and the drawing, so the
                // page-break test and the painted height match.
                const std::vector<Nota> n = notas(fila, item);
                const double altura = alturaItem(n);
                if (m_y + altura > limite()) {
                    novaPagina();
                    // After a break mid-queue, the title and headings are repeated so that the
                    // rows keep their context.
                    tituloFila(fila, true);
                }
                detalhe(item, n, altura);
            }
            // A 2 mm gap separates one queue from the next.
            m_y += 2;
        }
        resumo();
        justificativaPrevia();
        return concluir();
    }

private:
    // Everything must end above the footer band.
    static double limite() { return Altura - AlturaRodape; }

    void cabecalho() override
    {
        texto(m_entidade, 0, 0, Largura - 30, m_dados.Entidade);
        texto(m_pequena, Largura - 30, 0.5, 30, QStringLiteral("Página %1 de %2").arg(pagina()).arg(totalPaginas()),
              Qt::AlignRight);
        texto(m_titulo, 0, 6, Largura, m_dados.Titulo());
        QString criterio =
            QStringLiteral("Critério: %1 · Lei 14.133/2021, art. 141 · Uma fila por fonte de recursos (ou "
                           "grupo de fontes) e categoria de contrato")
                .arg(m_dados.TextoCriterio());
        // The deadline is printed only when the entity has one, matching the optional Fora do
        // prazo notes and summary column.
        if (m_dados.PrazoDias)
            criterio +=
                QStringLiteral(" · Prazo de pagamento da entidade: %1 dias após a liquidação").arg(*m_dados.PrazoDias);
        texto(m_pequena, 0, 13, Largura, criterio);
        linha(0, AlturaCabecalho - 1.5, Largura, AlturaCabecalho - 1.5);
        // The queues start just under the rule at 18.5 mm.
        m_y = AlturaCabecalho;
    }

    QString tituloComEntidade(const TFilaPagamentos &fila) const
    {
        return report::tituloComEntidade(fila.Titulo(), fila.Empresa, fila.NomeEmpresa, m_dados.Entidade);
    }

    void tituloFila(const TFilaPagamentos &fila, bool continuacao = false)
    {
        QString titulo = tituloComEntidade(fila);
        if (continuacao)
            titulo += QStringLiteral(" (continuação)");
        // Title at m_y + 1, headings at m_y + 5.5, and the closing rule at m_y + 9.5, which is
        // AlturaTituloFila.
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

    // What paying the item today does to the order, who passed it over, its justification and its deadline.
    std::vector<Nota> notas(const TFilaPagamentos &fila, const TItemNaFila &item) const
    {
        std::vector<Nota> saida;
        const TSituacaoNaFila situacao = item.Situacao();
        if (situacao == TSituacaoNaFila::QuebraAOrdem) {
            // PrimeiroAnterior is used only when it indexes a real item of this queue; otherwise
            // the name of the first passed item is left empty.
            const QString primeiro = item.PrimeiroAnterior >= 0 && size_t(item.PrimeiroAnterior) < fila.Itens.size()
                                         ? fila.Itens[size_t(item.PrimeiroAnterior)].Identificacao()
                                         : QString();
            const QString passa =
                item.AnterioresAguardando == 1
                    ? QStringLiteral("Pagar hoje passa à frente de 1 item anterior ainda aguardando: %1.").arg(primeiro)
                    : QStringLiteral("Pagar hoje passa à frente de %1 itens anteriores ainda aguardando, o primeiro "
                                     "%2.")
                          .arg(item.AnterioresAguardando)
                          .arg(primeiro);
            saida.push_back(
                {passa + QStringLiteral(" Exige justificativa prévia (art. 141, § 1º, da Lei 14.133/2021)."), true});
        }
        // The closing wording differs when the item's own situation is Ultrapassado, since paying
        // it then puts the order back.
        if (item.Ultrapassado)
            saida.push_back(
                {QStringLiteral("Ultrapassado por ") + item.UltrapassadoPor
                 + (situacao == TSituacaoNaFila::Ultrapassado ? QStringLiteral(": pagá-lo restabelece a ordem.")
                                                              : QStringLiteral("."))});
        if (item.Item.Justificado) {
            QString j = QStringLiteral("Justificativa");
            if (item.Item.DataJustificativa.isSet())
                j += QStringLiteral(" de ") + data(item.Item.DataJustificativa);
            const QString t = item.Item.Justificativa.trimmed();
            // A justification that is blank after trimming is still reported, as registered
            // without text.
            saida.push_back({j + (t.isEmpty() ? QStringLiteral(" registrada, sem texto.") : QStringLiteral(": ") + t)});
        }
        // Shown only when a deadline is known; the note is highlighted because it calls for the
        // treasurer's attention.
        if (item.ForaDoPrazo && m_dados.PrazoDias)
            saida.push_back({QStringLiteral("Fora do prazo: aguarda há %1 dias desde a liquidação, além dos %2 dias "
                                            "de prazo da entidade.")
                                 .arg(item.DiasAguardando)
                                 .arg(*m_dados.PrazoDias),
                             true});
        return saida;
    }

    // Each note is measured in the font it is drawn in (bold when highlighted) and across the same
    // width, so the total equals what detalhe paints.
    double alturaNotas(const std::vector<Nota> &n) const
    {
        double altura = 0;
        for (const Nota &nota : n)
            altura +=
                m_tela.altura(nota.destaque ? m_detalheNegrito : m_detalhe, Largura - RecuoNota, nota.texto, true);
        return altura;
    }

    double alturaItem(const std::vector<Nota> &n) const
    {
        // A 4 mm row, plus the notes and a 0.8 mm gap when there are any. Example: two notes of
        // 2.5 mm give 4 + 5 + 0.8 = 9.8 mm.
        return AlturaLinha + (n.empty() ? 0.0 : alturaNotas(n) + 0.8);
    }

    void detalhe(const TItemNaFila &item, const std::vector<Nota> &n, double altura)
    {
        // While measuring nothing is painted, but m_y still advances below, so breaks fall in the
        // same places in both passes.
        if (!medindo()) {
            const bool quebra = item.Situacao() == TSituacaoNaFila::QuebraAOrdem;
            double x = 0;
            for (const Coluna &c : colunas()) {
                const double w = c.largura - 2 * Recuo;
                // Only the last column, Situação, turns bold for an item that breaks the order.
                // Comparing addresses works because colunas() always returns the same static
                // vector.
                const QFont &f = quebra && &c == &colunas().back() ? m_detalheNegrito : m_detalhe;
                // Each cell is shortened to fit its width on one line, so rows keep the fixed 4 mm
                // height.
                texto(f, x + Recuo, m_y + Recuo, w, m_tela.encurtado(f, w, c.texto(item)), c.alinhamento);
                x += c.largura;
            }
            double y = m_y + AlturaLinha;
            for (const Nota &nota : n) {
                const QFont &f = nota.destaque ? m_detalheNegrito : m_detalhe;
                // Notes wrap across the width left after RecuoNota and stack one under another by
                // their measured heights.
                texto(f, RecuoNota, y, Largura - RecuoNota, nota.texto, Qt::AlignLeft, true);
                y += m_tela.altura(f, Largura - RecuoNota, nota.texto, true);
            }
        }
        // Advances by the height measured before the break test, not by the y the notes reached.
        m_y += altura;
    }

    void resumo()
    {
        const double linhaResumo = 4.2;
        // A heading of about 14 mm plus one 4.2 mm line for the column titles and for each queue.
        // It is capped at 30 mm, so a long summary starts on the current page and breaks row by
        // row later. Example: three queues need 14 + 4 × 4.2 = 30.8, so 30 is used.
        const double necessario = 14 + linhaResumo * double(m_dados.Filas.size() + 1);
        if (m_y + std::min(necessario, 30.0) > limite())
            novaPagina();
        m_y += 2;
        texto(m_fila, 0, m_y, Largura, QStringLiteral("Resumo por fila"));
        m_y += 5.5;
        struct ColunaResumo
        {
            const char16_t *titulo;
            double largura;
            std::function<QString(const TFilaPagamentos::Resumo &)> texto;
        };
        std::vector<ColunaResumo> titulos = {
            {u"Itens aguardando", 28, [](const auto &r) { return QString::number(r.Aguardando); }},
            {u"Mais antigo (dias)", 28, [](const auto &r) { return QString::number(r.MaisAntigoDias); }},
            {u"Ultrapassados", 24, [](const auto &r) { return QString::number(r.Ultrapassados); }},
        };
        // The Fora do prazo column exists only with a deadline, so x, and with it the table's
        // width, depends on PrazoDias.
        if (m_dados.PrazoDias)
            titulos.push_back({u"Fora do prazo", 24, [](const auto &r) { return QString::number(r.ForaDoPrazo); }});
        titulos.push_back({u"Valor total", 30, [](const auto &r) { return valor(r.ValorTotal); }});
        const double larguraFila = 130;
        texto(m_cabecalhoColuna, Recuo, m_y, larguraFila - 2 * Recuo, QStringLiteral("Fila"));
        double x = larguraFila;
        for (const ColunaResumo &c : titulos) {
            texto(m_cabecalhoColuna, x + Recuo, m_y, c.largura - 2 * Recuo, QString::fromUtf16(c.titulo),
                  Qt::AlignRight);
            x += c.largura;
        }
        m_y += 3.8;
        // The rules span from 0 to the right edge of the last summary column.
        linha(0, m_y, x, m_y);
        for (const TFilaPagamentos &fila : m_dados.Filas) {
            // Rows break one at a time; column titles are drawn only once, above the first row.
            if (m_y + linhaResumo > limite())
                novaPagina();
            const TFilaPagamentos::Resumo r = fila.Totais();
            texto(m_detalhe, Recuo, m_y + Recuo, larguraFila - 2 * Recuo,
                  m_tela.encurtado(m_detalhe, larguraFila - 2 * Recuo, tituloComEntidade(fila)));
            x = larguraFila;
            for (const ColunaResumo &c : titulos) {
                texto(m_detalhe, x + Recuo, m_y + Recuo, c.largura - 2 * Recuo, c.texto(r), Qt::AlignRight);
                x += c.largura;
            }
            m_y += linhaResumo;
        }
        linha(0, m_y, x, m_y);
        m_y += 2;
    }

    // Where any payment of the day would pass earlier items: what the law asks before it, in full.
    void justificativaPrevia()
    {
        // The section is printed only if at least one item in any queue breaks the order.
        const bool algumaQuebra = std::any_of(m_dados.Filas.begin(), m_dados.Filas.end(), [](const TFilaPagamentos &f) {
            return std::any_of(f.Itens.begin(), f.Itens.end(),
                               [](const TItemNaFila &i) { return i.Situacao() == TSituacaoNaFila::QuebraAOrdem; });
        });
        if (!algumaQuebra)
            return;
        const QStringList linhas = FilaDoDia::TextoJustificativaPrevia();
        // The first line is set in bold and the rest in the plain font.
        const auto fonte = [this](qsizetype i) -> const QFont & { return i == 0 ? m_textoNegrito : m_texto; };
        // Kept on one page where a page holds it.
        double bloco = 7.5;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            bloco += m_tela.altura(fonte(i), Largura, linhas[i], true) + 0.8;
        if (m_y + bloco > limite())
            novaPagina();
        m_y += 2;
        texto(m_fila, 0, m_y, Largura, QStringLiteral("Justificativa prévia"));
        m_y += 5.5;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const double altura = m_tela.altura(fonte(i), Largura, linhas[i], true);
            // The per-line check still breaks the page when the block is taller than one page.
            if (m_y + altura > limite())
                novaPagina();
            texto(fonte(i), 0, m_y, Largura, linhas[i], Qt::AlignLeft, true);
            m_y += altura + 0.8;
        }
    }

    const ordemcronologica::TFilasDoDia &m_dados;
    const QFont m_entidade;
    const QFont m_titulo;
    const QFont m_pequena;
    const QFont m_fila;
    const QFont m_cabecalhoColuna;
    const QFont m_detalhe;
    const QFont m_detalheNegrito;
    const QFont m_texto;
    const QFont m_textoNegrito;
};

} // namespace

FilaPagamentosRelatorio::FilaPagamentosRelatorio(const ordemcronologica::TFilasDoDia &dados) : m_dados(dados) { }

// The date prints empty if dia is unset.
QString FilaPagamentosRelatorio::TextoDiaVazio(Date dia)
{
    return QStringLiteral("Nenhum item aguardando pagamento em %1.").arg(data(dia));
}

QPageLayout FilaPagamentosRelatorio::layoutDaPagina()
{
    // A4 landscape with equal margins, matching Largura and Altura above.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(Margem, Margem, Margem, Margem),
                       QPageLayout::Millimeter);
}

QString FilaPagamentosRelatorio::titulo() const
{
    return m_dados.Titulo();
}

QString FilaPagamentosRelatorio::textoSemPagina() const
{
    return QStringLiteral("Não foi possível preparar a página do relatório da fila de pagamentos.");
}

int FilaPagamentosRelatorio::paginar(QPainter &painter, QPagedPaintDevice &device, const AoFimDaPagina &aoFimDaPagina,
                                     int totalPaginas) const
{
    // A new Desenho for each pass, so fonts, pen and m_y start fresh every time.
    return Desenho(painter, device, m_dados, aoFimDaPagina, totalPaginas).executar();
}

void FilaPagamentosRelatorio::salvarPdf(const ordemcronologica::TFilasDoDia &dados, const QString &caminho)
{
    // The temporary report lives until salvarComoPdf returns, which covers its reference to dados.
    FilaPagamentosRelatorio(dados).salvarComoPdf(caminho);
}

} // namespace vediv::report

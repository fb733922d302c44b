// The month's chronological order of payments as the clerk posts it: rendered to PDF with the real
// painter and read back with pdftotext.
#include "PdfWords.h"

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "report/OrdemCronologicaRelatorio.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::report;
using namespace vediv::report::testing;
using namespace vediv::ordemcronologica;

namespace {

// Builds a line at position `posicao` with liquidation 1 and subempenho 1, liquidated on
// 01/03/2026 and due on the (10 + posicao)th of March, so position 1 falls due on 11/03 and
// position 3 on 13/03. The value is 1.234,56. A `diaPagamento` of 0 leaves the item pending; any
// other day marks it paid in full on that day of March.
TOrdemCronoItemPublicado item(int posicao, int nempg, const char *credor, const char *documento, int diaPagamento)
{
    TOrdemCronoItemPublicado i;
    i.Posicao = posicao;
    i.Nempg = nempg;
    i.NumLiq = QStringLiteral("1");
    i.NumSub = 1;
    i.Credor = QString::fromUtf8(credor);
    i.Documento = QString::fromUtf8(documento);
    i.DtLiq = DateTime(Date::fromYmd(2026, 3, 1));
    i.Venci = DateTime(Date::fromYmd(2026, 3, 10 + posicao));
    i.Valor = Money::fromScaled(123456, -2);
    i.TipoLista = QStringLiteral("Menor Limite");
    if (diaPagamento > 0) {
        i.DtPag = DateTime(Date::fromYmd(2026, 3, diaPagamento));
        i.ValorPago = i.Valor;
        i.Pago = true;
    }
    return i;
}

// March 2026 with criterion "V", which the first test expects to read "Critério: Data de
// vencimento". It has two queues of entity 1. The works queue under source 02.100.1 holds a
// pending item and a justified out-of-order payment. The services queue under 1500 holds
// `itensNaFila` items, all paid on the 20th. With 80 items the services queue runs past one page.
// With 0 the works queue is still there, which is why the empty-month test clears `Filas` itself.
TOrdemCronologicaMes mes(int itensNaFila)
{
    TOrdemCronologicaMes m;
    m.Entidade = QStringLiteral("Prefeitura Municipal de São Tomé");
    m.Ano = 2026;
    m.Mes = 3;
    m.Criterio = QStringLiteral("V");
    TOrdemCronoFila obras;
    obras.Fonte = QStringLiteral("02.100.1");
    obras.Tipo = TTipoContrato::Obras;
    obras.Empresa = 1;
    obras.Itens.push_back(item(1, 201, "Maria da Conceição", "***.456.789-**", 0));
    // Paid on the 12th, ahead of 200/1/1, which is what the first test finds as "Emp: 200/1/1".
    TOrdemCronoItemPublicado quebra = item(2, 202, "Construtora Ipê S/A", "98.765.432/0001-10", 12);
    quebra.Quebra = TOrdemCronologicaService::QuebraDaLinha(1, QStringLiteral("200"), QStringLiteral("1"),
                                                            QStringLiteral("1"), Date());
    // Justified with a date, so its line reads "Justificativa de 11/03/2026:" followed by the
    // text.
    quebra.Justificado = true;
    quebra.DataJustificativa = Date::fromYmd(2026, 3, 11);
    quebra.Justificativa = QStringLiteral("Medição paga antes: risco de paralisação.");
    obras.Itens.push_back(quebra);
    m.Filas.push_back(obras);

    TOrdemCronoFila servicos;
    servicos.Fonte = QStringLiteral("1500");
    servicos.Tipo = TTipoContrato::Servicos;
    servicos.Empresa = 1;
    for (int i = 1; i <= itensNaFila; ++i) {
        TOrdemCronoItemPublicado s = item(i, 1000 + i, "Papelaria Central Ltda", "12.345.678/0001-95", 20);
        // Only reached when the queue has at least three items, so `mes(1)` and `mes(0)` have no
        // break in services.
        if (i == 3) {
            // Passed by 1004, and itself ahead of an earlier item: its payment needs the justification.
            s.Quebra = TOrdemCronologicaService::QuebraDaLinha(2, QStringLiteral("1004"), QStringLiteral("1"),
                                                               QStringLiteral("1"), Date::fromYmd(2026, 3, 15));
            // Left without a justification, this is what makes the page say "SEM JUSTIFICATIVA"
            // and count "1 pagamento(s) fora da ordem sem justificativa". The works queue's break
            // is justified and is not counted there.
            s.PassouAFrente = true;
        }
        servicos.Itens.push_back(s);
    }
    m.Filas.push_back(servicos);
    return m;
}

// Pages are joined with a newline, so a phrase that has no newline in it is only matched inside a
// single page.
QString texto(const std::vector<PdfPage> &paginas)
{
    QStringList t;
    for (const PdfPage &p : paginas)
        t << pageText(p);
    return t.join(QLatin1Char('\n'));
}

} // namespace

TEST(OrdemCronologicaRelatorio, ShowsTheQueuesTheBreaksAndTheSummary)
{
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("ordem.pdf"));
    OrdemCronologicaRelatorio::salvarPdf(mes(5), pdf);
    const std::vector<PdfPage> paginas = readPdfWords(pdf, OrdemCronologicaRelatorio::Margem);
    // With five services items both queues, the summary and the header fit on one page.
    ASSERT_EQ(paginas.size(), 1u);
    const QString t = texto(paginas);
    for (const char *esperado :
         {"Prefeitura Municipal de São Tomé", "Ordem cronológica de pagamentos — Março/2026", "Página 1",
          "Critério: Data de vencimento", "Fonte 02.100.1 — Obras", "Fonte 1500 — Prestação de serviços",
          "***.456.789-**", "98.765.432/0001-10", "Pendente", "Emp: 200/1/1",
          "Justificativa de 11/03/2026:", "risco de paralisação.", "DataPg: 15/03/2026 — SEM JUSTIFICATIVA",
          "Resumo por fila", "1 pagamento(s) fora da ordem sem justificativa"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The value 1.234,56 is formatted with the active separators, so the check holds whichever
    // separators `formatSettings()` gives.
    EXPECT_TRUE(t.contains(Money::fromScaled(123456, -2)
                               .toGrouped2(formatSettings().decimalSeparator, formatSettings().thousandSeparator)));
}

// The preview keeps the window's events going between pages: each page's number is handed on once
// that page is painted, in order and once each, the measuring pass handing on nothing.
TEST(OrdemCronologicaRelatorio, EachPageIsHandedOnOnceItIsPainted)
{
    // Painted into an in-memory buffer, because only the page numbers the callback receives are
    // checked here, not the file.
    const TOrdemCronologicaMes dados = mes(80);
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&saida);
    pdf.setPageLayout(OrdemCronologicaRelatorio::layoutDaPagina());
    std::vector<int> entregues;
    const int paginas =
        OrdemCronologicaRelatorio(dados).desenhar(pdf, [&entregues](int pagina) { entregues.push_back(pagina); });
    ASSERT_GE(paginas, 2);
    // Builds 1, 2, …, paginas, so any repeat, gap, reordering or extra call from a measuring pass
    // makes the vectors differ.
    std::vector<int> esperadas(size_t(paginas), 0);
    for (int i = 0; i < paginas; ++i)
        esperadas[size_t(i)] = i + 1;
    EXPECT_EQ(entregues, esperadas);
}

TEST(OrdemCronologicaRelatorio, LongQueuesGoOnToNumberedPages)
{
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("ordem.pdf"));
    // Eighty services items force the services queue onto later pages.
    OrdemCronologicaRelatorio::salvarPdf(mes(80), pdf);
    const std::vector<PdfPage> paginas = readPdfWords(pdf, OrdemCronologicaRelatorio::Margem);
    ASSERT_GE(paginas.size(), 2u);
    for (size_t i = 0; i < paginas.size(); ++i) {
        EXPECT_TRUE(pageText(paginas[i]).contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size())))
            << pageText(paginas[i]).left(200).toStdString();
        EXPECT_TRUE(pageText(paginas[i]).contains(QStringLiteral("Ordem cronológica de pagamentos — Março/2026")));
    }
    // The second page opens by continuing a queue begun on the first.
    EXPECT_TRUE(pageText(paginas[1]).contains(QStringLiteral("(continuação)")));
    EXPECT_TRUE(pageText(paginas.back()).contains(QStringLiteral("Resumo por fila")));
}

TEST(OrdemCronologicaRelatorio, AJustificationShowsUnderItsItemAlsoWhereNothingBroke)
{
    // The services queue holds indexes 0–3, and index 2 is position 3, the item with the break.
    TOrdemCronologicaMes m = mes(4);
    struct Caso
    {
        size_t item;
        bool pago;
        const char *texto;
        Date data;
    };
    // Three shapes are covered. An unpaid item with a date gives "Justificativa de 09/03/2026: …".
    // A paid item without a date gives just "Justificativa: …". An empty text with a date gives
    // "Justificativa de 19/03/2026 registrada, sem texto."
    const Caso casos[] = {
        {0, false, "Aguardando o atesto da fiscalização do contrato.", Date::fromYmd(2026, 3, 9)},
        {1, true, "Pago na data por decisão judicial.", Date()},
        {3, true, "", Date::fromYmd(2026, 3, 19)},
    };
    for (const Caso &c : casos) {
        TOrdemCronoItemPublicado &i = m.Filas[1].Itens[c.item];
        // Undoes the payment `item` made on the 20th, so index 0 really is waiting.
        if (!c.pago) {
            i.Pago = false;
            i.DtPag = DateTime();
        }
        i.Justificado = true;
        i.Justificativa = QString::fromUtf8(c.texto);
        i.DataJustificativa = c.data;
    }
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("ordem.pdf"));
    OrdemCronologicaRelatorio::salvarPdf(m, pdf);
    const QString t = texto(readPdfWords(pdf, OrdemCronologicaRelatorio::Margem));
    for (const char *esperado :
         {"Justificativa de 09/03/2026: Aguardando o atesto da fiscalização do contrato.",
          "Justificativa: Pago na data por decisão judicial.", "Justificativa de 19/03/2026 registrada, sem texto."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST(OrdemCronologicaRelatorio, QueuesNameTheirEntity)
{
    TOrdemCronologicaMes m = mes(1);
    // A different entity with a name: its queue title carries that name instead of "Entidade 2".
    m.Filas[0].Empresa = 2;
    m.Filas[0].NomeEmpresa = QStringLiteral("Câmara Municipal de São Tomé");
    // Same name as the page's entity apart from case, so the test expects the name left out of the
    // title and no "Entidade 1" shown either.
    m.Filas[1].NomeEmpresa = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TOMÉ"); // the page's own entity
    // A third queue without a name has only its code 3 to show.
    TOrdemCronoFila semNome = m.Filas[1];
    semNome.Empresa = 3;
    semNome.NomeEmpresa.clear();
    m.Filas.push_back(semNome);
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("ordem.pdf"));
    OrdemCronologicaRelatorio::salvarPdf(m, pdf);
    const QString t = texto(readPdfWords(pdf, OrdemCronologicaRelatorio::Margem));
    EXPECT_TRUE(t.contains(QStringLiteral("Fonte 02.100.1 — Obras · Câmara Municipal de São Tomé"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Entidade 1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Entidade 2"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TOMÉ"))) << t.toStdString();
    // Without a name in the entity table the code is all there is to show.
    EXPECT_TRUE(t.contains(QStringLiteral("Fonte 1500 — Prestação de serviços · Entidade 3"))) << t.toStdString();
}

TEST(OrdemCronologicaRelatorio, ALegendOnTheFirstPageSaysWhatTheColumnsMean)
{
    TOrdemCronologicaMes m = mes(80);
    // The limit shows in the legend as "R$ 80.000,00".
    m.Limite = Money::fromUnits(80000);
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("ordem.pdf"));
    OrdemCronologicaRelatorio::salvarPdf(m, pdf);
    const std::vector<PdfPage> paginas = readPdfWords(pdf, OrdemCronologicaRelatorio::Margem);
    ASSERT_GE(paginas.size(), 2u);
    const QString primeira = pageText(paginas[0]);
    for (const char *esperado :
         {"Liq.: número da liquidação", "Sub.: número do subempenho", "RP: restos a pagar",
          "\"Maior Limite\" quando o valor total do empenho passa de R$ 80.000,00 ou a modalidade é concorrência",
          "decide o empenho, não o valor da linha", "\"Emp: empenho/liquidação/subempenho\""})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(esperado))) << esperado << "\n" << primeira.toStdString();
    // Once: the legend comes before the first queue and is not repeated on the pages that follow.
    const QString legenda = QStringLiteral("Liq.: número da liquidação");
    // The legend must come before the first queue's title on the first page.
    EXPECT_LT(primeira.indexOf(legenda), primeira.indexOf(QStringLiteral("Fonte 02.100.1")));
    for (size_t i = 1; i < paginas.size(); ++i)
        EXPECT_FALSE(pageText(paginas[i]).contains(legenda)) << i;
}

TEST(OrdemCronologicaRelatorio, ACreditorWithoutCpfOrCnpjSaysNotInformed)
{
    TOrdemCronologicaMes m = mes(1);
    // Clears the document of the works queue's pending creditor, Maria da Conceição. That queue's
    // other creditor and the services creditor keep theirs, hence exactly one "não informado".
    m.Filas[0].Itens[0].Documento.clear();
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("ordem.pdf"));
    OrdemCronologicaRelatorio::salvarPdf(m, pdf);
    const std::vector<PdfPage> paginas = readPdfWords(pdf, OrdemCronologicaRelatorio::Margem);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(pageText(paginas[0]).count(QStringLiteral("não informado")), 1) << pageText(paginas[0]).toStdString();
    // In the CPF/CNPJ column, on the line of the creditor without one.
    const auto palavra = [&paginas](const char *texto) {
        for (const PdfWord &w : paginas[0])
            if (w.text == QString::fromUtf8(texto))
                return w;
        return PdfWord{};
    };
    const PdfWord coluna = palavra("CPF/CNPJ");
    const PdfWord informado = palavra("informado");
    const PdfWord credor = palavra("Conceição");
    ASSERT_FALSE(coluna.text.isEmpty());
    ASSERT_FALSE(informado.text.isEmpty());
    // "informado" has to start right of the CPF/CNPJ header's left edge and end within 30 units of
    // it. Together with sharing the creditor's top within 1 unit, that places it in that column on
    // that line.
    EXPECT_GT(informado.left, coluna.left);
    EXPECT_LT(informado.right, coluna.left + 30);
    EXPECT_NEAR(informado.top, credor.top, 1.0);
}

TEST(OrdemCronologicaRelatorio, AMonthWithoutItemsSaysSo)
{
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("vazio.pdf"));
    // `mes(0)` still has the works queue, so the queues are cleared to get a month with no items
    // at all.
    TOrdemCronologicaMes vazio = mes(0);
    vazio.Filas.clear();
    OrdemCronologicaRelatorio::salvarPdf(vazio, pdf);
    const std::vector<PdfPage> paginas = readPdfWords(pdf, OrdemCronologicaRelatorio::Margem);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(pageText(paginas[0]).contains(OrdemCronologicaRelatorio::TextoMesVazio()));
}

TEST(OrdemCronologicaRelatorio, AFileThatCannotBeWrittenIsLeftAsItWas)
{
    // The folder does not exist, so writing fails and `salvarPdf` must throw `Exception`.
    EXPECT_THROW(OrdemCronologicaRelatorio::salvarPdf(mes(1), QStringLiteral("/nao-existe/pasta/ordem.pdf")),
                 Exception);
}

// A payment that was only passed by another shows who passed it and asks for nothing: the break, and
// the justification it lacks, are the other payment's.
TEST(OrdemCronologicaRelatorio, APaymentOnlyPassedByAnotherNeedsNoJustification)
{
    TOrdemCronologicaMes m = mes(5);
    // Position 3 is still passed by 1004 but is no longer marked as having gone ahead. Its line
    // then reads "não requer justificativa", and no unjustified break is reported.
    m.Filas[1].Itens[2].PassouAFrente = false;
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("ordem.pdf"));
    OrdemCronologicaRelatorio::salvarPdf(m, pdf);
    const QString t = texto(readPdfWords(pdf, OrdemCronologicaRelatorio::Margem));
    EXPECT_TRUE(t.contains(QStringLiteral("Emp: 1004/1/1 DataPg: 15/03/2026 — não requer justificativa")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("SEM JUSTIFICATIVA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("fora da ordem sem justificativa"))) << t.toStdString();
    // `Totais()` still counts position 3's break, but counts it as needing no justification
    // because it only went ahead when `PassouAFrente` was set.
    EXPECT_EQ(m.Filas[1].Totais().Quebras, 1);
    EXPECT_EQ(m.Filas[1].Totais().QuebrasSemJustificativa, 0);
}

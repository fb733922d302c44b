// The day's payment queues as the treasurer reads them before paying: the queues of an embedded
// Firebird fixture on a day, rendered to PDF with the real painter and read back with pdftotext.
#include "PdfWords.h"

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "ordemcronologica/FilaPagamentosFixture.h"
#include "report/FilaPagamentosRelatorio.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::report;
using namespace vediv::report::testing;
using namespace vediv::ordemcronologica;
using vediv::ordemcronologica::test::FilaFixture;

namespace {

Date dia(int mes, int d)
{
    return Date::fromYmd(2026, mes, d);
}

// The fixture's company 1 on a day, named as the window names it.
TFilasDoDia doDia(FilaFixture &fixture, Date d, std::optional<int> prazo)
{
    TFilasDoDia filas = ordemcronologica::test::filas(fixture.db.database(), d, prazo);
    filas.Entidade = QStringLiteral("Prefeitura Municipal de São Tomé");
    return filas;
}

std::vector<PdfPage> paginasDe(const TFilasDoDia &filas)
{
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("fila.pdf"));
    FilaPagamentosRelatorio::salvarPdf(filas, pdf);
    return readPdfWords(pdf, FilaPagamentosRelatorio::Margem);
}

QString texto(const std::vector<PdfPage> &paginas)
{
    QStringList t;
    for (const PdfPage &p : paginas)
        t << pageText(p);
    return t.join(QLatin1Char(' '));
}

QString valor(Money m)
{
    return m.toGrouped2(formatSettings().decimalSeparator, formatSettings().thousandSeparator);
}

// The lines of the pages below their headers, each as its words from left to right: a word starts a
// new line when its top is more than 1 mm below the line's.
QStringList linhas(const std::vector<PdfPage> &paginas)
{
    QStringList saida;
    for (PdfPage pagina : paginas) {
        std::stable_sort(pagina.begin(), pagina.end(),
                         [](const PdfWord &a, const PdfWord &b) { return a.top < b.top; });
        std::vector<std::vector<PdfWord>> grupos;
        for (const PdfWord &w : pagina) {
            if (w.top < 19.0) // the page's header
                continue;
            if (grupos.empty() || w.top - grupos.back().front().top > 1.0)
                grupos.emplace_back();
            grupos.back().push_back(w);
        }
        for (std::vector<PdfWord> &g : grupos) {
            std::sort(g.begin(), g.end(), [](const PdfWord &a, const PdfWord &b) { return a.left < b.left; });
            saida << texts(g).join(QLatin1Char(' '));
        }
    }
    return saida;
}

// The lines from the one starting with `de` up to the one before the next starting with `ate`.
QStringList trecho(const QStringList &l, const QString &de, const QString &ate)
{
    qsizetype inicio = 0;
    while (inicio < l.size() && !l[inicio].startsWith(de))
        ++inicio;
    qsizetype fim = inicio + 1;
    while (fim < l.size() && !l[fim].startsWith(ate))
        ++fim;
    return l.mid(inicio, fim - inicio);
}

} // namespace

// 20/03 with a deadline of 15 days: the three queues in order, each item's line and what paying it
// today does under it, the summary and the text of the prior justification.
TEST(FilaPagamentosRelatorio, TheDaysQueuesWithWhatEachPaymentWouldDo)
{
    FilaFixture fixture;
    const std::vector<PdfPage> paginas = paginasDe(doDia(fixture, dia(3, 20), 15));
    ASSERT_GE(paginas.size(), 1u);
    const QString t = texto(paginas);

    for (const char *esperado :
         {"Prefeitura Municipal de São Tomé", "Página 1 de ", "Fila de pagamentos em 20/03/2026",
          "Critério: Data de vencimento", "Prazo de pagamento da entidade: 15 dias após a liquidação"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();

    // One section per queue, in the order of the queues; the fixture has no name for its entity 1.
    const QStringList l = linhas(paginas);
    const QStringList secoes = {QStringLiteral("Fonte 1500 — Fornecimento de bens · Entidade 1"),
                                QStringLiteral("Fonte 1500 — Locações · Entidade 1"),
                                QStringLiteral("Fonte 1500 — Prestação de serviços · Entidade 1"),
                                QStringLiteral("Resumo por fila"), QStringLiteral("Justificativa prévia")};
    qsizetype anterior = -1;
    for (const QString &secao : secoes) {
        const qsizetype aqui = l.indexOf(secao, anterior + 1);
        EXPECT_GT(aqui, anterior) << secao.toStdString() << "\n" << l.join(QLatin1Char('\n')).toStdString();
        anterior = aqui;
    }

    // Each item's line, and under it what paying it today does.
    const QString colunas = QStringLiteral("Pos. Emp./Liq./Sub. Credor CPF/CNPJ Liquidação Vencimento Dias aguard. "
                                           "Dias após venc. Valor Situação");
    const QString mil = valor(Money::fromUnits(1000));
    const QString prazo =
        QStringLiteral("Fora do prazo: aguarda há %1 dias desde a liquidação, além dos 15 dias de prazo da entidade.");
    const QString quebra = QStringLiteral(" Exige justificativa prévia (art. 141, § 1º, da Lei 14.133/2021).");
    const QString ultrapassado = QStringLiteral("Ultrapassado por 604/1/1 pago em 15/03/2026");
    EXPECT_EQ(trecho(l, QStringLiteral("Fonte 1500 — Locações"), QStringLiteral("Fonte 1500 — Prestação")),
              (QStringList{
                  QStringLiteral("Fonte 1500 — Locações · Entidade 1"),
                  colunas,
                  QStringLiteral("1 801/1/1 Imobiliária D'Ávila; Filhos 11.222.333/0001-81 01/03/2026 15/03/2026 19 5 ")
                      + mil + QStringLiteral(" Pode ser pago"),
                  prazo.arg(19),
                  QStringLiteral("2 801/2/1 Imobiliária D'Ávila; Filhos 11.222.333/0001-81 01/03/2026 16/03/2026 19 4 ")
                      + mil + QStringLiteral(" Pagar antes quebra a ordem"),
                  QStringLiteral("Pagar hoje passa à frente de 1 item anterior ainda aguardando: 801/1/1.") + quebra,
                  prazo.arg(19),
              }));
    const QString papelaria = QStringLiteral(" Papelaria Central Ltda 12.345.678/0001-95 ");
    EXPECT_EQ(
        trecho(l, QStringLiteral("Fonte 1500 — Prestação"), QStringLiteral("Resumo por fila")),
        (QStringList{
            QStringLiteral("Fonte 1500 — Prestação de serviços · Entidade 1"),
            colunas,
            QStringLiteral("1 601/1/1") + papelaria + QStringLiteral("01/03/2026 05/03/2026 19 15 ") + mil
                + QStringLiteral(" Ultrapassado"),
            ultrapassado + QStringLiteral(": pagá-lo restabelece a ordem."),
            prazo.arg(19),
            QStringLiteral("2 602/1/1") + papelaria + QStringLiteral("02/03/2026 08/03/2026 18 12 ") + mil
                + QStringLiteral(" Ultrapassado"),
            ultrapassado + QStringLiteral(": pagá-lo restabelece a ordem."),
            QStringLiteral("Justificativa de 19/03/2026: Fornecedor em recuperação judicial (art. 141, § 1º, IV)."),
            prazo.arg(18),
            QStringLiteral("3 603/1/1") + papelaria + QStringLiteral("03/03/2026 10/03/2026 17 10 ") + mil
                + QStringLiteral(" Pagar antes quebra a ordem"),
            QStringLiteral("Pagar hoje passa à frente de 1 item anterior ainda aguardando: 601/1/1.") + quebra,
            ultrapassado + QStringLiteral("."),
            prazo.arg(17),
            QStringLiteral("4 606/1/1") + papelaria + QStringLiteral("05/03/2026 28/03/2026 15 0 ")
                + valor(Money::fromScaled(250075, -2)) + QStringLiteral(" Pagar antes quebra a ordem"),
            QStringLiteral("Pagar hoje passa à frente de 2 itens anteriores ainda aguardando, o primeiro 601/1/1.")
                + quebra,
        }));

    // The summary: waiting, oldest, passed over, past the deadline, total.
    EXPECT_EQ(
        trecho(l, QStringLiteral("Resumo por fila"), QStringLiteral("Justificativa prévia")),
        (QStringList{QStringLiteral("Resumo por fila"),
                     QStringLiteral("Fila Itens aguardando Mais antigo (dias) Ultrapassados Fora do prazo "
                                    "Valor total"),
                     QStringLiteral("Fonte 1500 — Fornecimento de bens · Entidade 1 2 10 0 0 ")
                         + valor(Money::fromUnits(2000)),
                     QStringLiteral("Fonte 1500 — Locações · Entidade 1 2 19 0 2 ") + valor(Money::fromUnits(2000)),
                     QStringLiteral("Fonte 1500 — Prestação de serviços · Entidade 1 4 19 3 3 ")
                         + valor(Money::fromScaled(550075, -2))}));

    // Some payment would break the order: the prior justification, every line of it, on one page.
    const QStringList justificativa = trecho(l, QStringLiteral("Justificativa prévia"), QStringLiteral("@@"));
    EXPECT_EQ(justificativa.mid(1).join(QLatin1Char(' ')),
              FilaDoDia::TextoJustificativaPrevia().join(QLatin1Char(' ')));
    EXPECT_TRUE(pageText(paginas.back()).contains(FilaDoDia::TextoJustificativaPrevia().first().left(60)));
}

// Without the entity's deadline nothing is past it: no deadline in the header, under an item or in the summary.
// A day where every item can be paid asks for no justification.
TEST(FilaPagamentosRelatorio, NoDeadlineNoBreakNothingToSayOfThem)
{
    FilaFixture fixture;
    TFilasDoDia filas = doDia(fixture, dia(3, 20), std::nullopt);
    const QString semPrazo = texto(paginasDe(filas));
    for (const char *ausente : {"Prazo de pagamento", "Fora do prazo"})
        EXPECT_FALSE(semPrazo.contains(QString::fromUtf8(ausente))) << ausente << "\n" << semPrazo.toStdString();
    EXPECT_TRUE(semPrazo.contains(QStringLiteral("Justificativa prévia")));

    // The goods' queue alone: both due the same day, both payable.
    filas.Filas.resize(1);
    const QString semQuebra = texto(paginasDe(filas));
    EXPECT_TRUE(semQuebra.contains(QStringLiteral("2 702/1/1"))) << semQuebra.toStdString();
    EXPECT_EQ(semQuebra.count(QStringLiteral("Pode ser pago")), 2) << semQuebra.toStdString();
    for (const char *ausente : {"Justificativa prévia", "Pagar hoje", "Ultrapassado por"})
        EXPECT_FALSE(semQuebra.contains(QString::fromUtf8(ausente))) << ausente << "\n" << semQuebra.toStdString();
}

// A long queue goes on to pages numbered "N de M", each with the title; the queue's title again with
// "(continuação)", its entity's name where not the page's; the justification at the end.
TEST(FilaPagamentosRelatorio, LongQueuesGoOnToNumberedPages)
{
    FilaFixture fixture;
    TFilasDoDia filas = doDia(fixture, dia(3, 20), 15);
    TFilaPagamentos &servicos = filas.Filas.back();
    servicos.NomeEmpresa = QStringLiteral("Câmara Municipal de São Tomé");
    const std::vector<TItemNaFila> quatro = servicos.Itens;
    for (int i = 0; i < 20; ++i)
        servicos.Itens.insert(servicos.Itens.end(), quatro.begin(), quatro.end());
    const std::vector<PdfPage> paginas = paginasDe(filas);
    ASSERT_GE(paginas.size(), 2u);
    for (size_t i = 0; i < paginas.size(); ++i) {
        const QString p = pageText(paginas[i]);
        EXPECT_TRUE(p.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size()))) << i;
        EXPECT_TRUE(p.contains(QStringLiteral("Fila de pagamentos em 20/03/2026"))) << i;
        EXPECT_TRUE(p.contains(QStringLiteral("Prefeitura Municipal de São Tomé"))) << i;
    }
    EXPECT_TRUE(pageText(paginas[1])
                    .contains(QStringLiteral(
                        "Fonte 1500 — Prestação de serviços · Câmara Municipal de São Tomé (continuação)")))
        << pageText(paginas[1]).toStdString();
    const QString ultima = pageText(paginas.back());
    EXPECT_TRUE(ultima.contains(FilaDoDia::TextoJustificativaPrevia().last())) << ultima.toStdString();
}

TEST(FilaPagamentosRelatorio, ADayWithoutWaitingItemsSaysSo)
{
    FilaFixture fixture;
    const TFilasDoDia vazio = doDia(fixture, dia(2, 28), 15);
    ASSERT_TRUE(vazio.Vazio());
    const std::vector<PdfPage> paginas = paginasDe(vazio);
    ASSERT_EQ(paginas.size(), 1u);
    const QString t = pageText(paginas[0]);
    for (const char *esperado : {"Nenhum item aguardando pagamento em 28/02/2026.", "Fila de pagamentos em 28/02/2026",
                                 "Página 1 de 1", "Prefeitura Municipal de São Tomé"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Resumo por fila")));
}

TEST(FilaPagamentosRelatorio, AFileThatCannotBeWrittenIsLeftAsItWas)
{
    TFilasDoDia filas;
    filas.Dia = dia(3, 20);
    EXPECT_THROW(FilaPagamentosRelatorio::salvarPdf(filas, QStringLiteral("/nao-existe/pasta/fila.pdf")), Exception);
}

// The "Verificar" buttons of the SisOCP and SisADI pages: the same refusals as the generation, then
// the check's list in a sortable table that saves as CSV through the file pickers.
#include "ShellTestFixture.h"

#include "FixtureDatabase.h"
#include "db/firebird/Query.h"
#include "shell/PendenciasModel.h"
#include "shell/TFrmPendencias.h"
#include "sisadi/AdvanceFixture.h"
#include "sisadi/VerificacaoSisADI.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;
using vediv::sisadi::test::AdvanceFixture;
using vediv::test::FixtureDatabase;

namespace {

// Adds two readers for the check's result list. The list is looked up among the main window's
// children, so it can still be found after the button's run has returned.
class VerificarTest : public ShellTest
{
protected:
    // Returns nullptr when no list was opened, which the refusal test checks.
    TFrmPendencias *listOf(const QWidget &window) { return window.findChild<TFrmPendencias *>(); }

    // Reads one column's display texts in the model's current row order. The sort checks depend on
    // this order following the header changes.
    static QStringList column(const TFrmPendencias &list, int column)
    {
        QStringList out;
        const QAbstractItemModel *model = list.table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, column).data().toString();
        return out;
    }
};

// Without a chosen semester, the check refuses with the generation's message. The fake service is
// never called, which runs stays at 0 to show, and no list opens.
TEST_F(VerificarTest, SisOCPWithoutASemesterIsRefusedLikeTheGeneration)
{
    int runs = 0;
    MainWindowServices s = services();
    s.verificarSisOCP = [&runs](const sisocp::TSisOCPParametros &) {
        ++runs;
        return vediv::Pendencias{};
    };
    const auto window = openWindow(std::move(s));
    // Switches to the page that holds btnVerificarSisOCP. The semester combo is not touched, so no
    // semester is chosen.
    child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();

    child<QPushButton>(*window, QStringLiteral("btnVerificarSisOCP"))->click();

    // The check runs away from the window's thread, so the test waits for the run to end before it
    // reads the messages.
    waitForRun(*window);

    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Informe o semestre de Referência !"));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(listOf(*window), nullptr);
}

TEST_F(VerificarTest, SisOCPListsTheSemestersProblemsInASortableTableAndSavesThemAsShown)
{
    // Captures the parameters the window built, so the test can check the dates derived from the
    // semester.
    std::optional<sisocp::TSisOCPParametros> asked;
    MainWindowServices s = services();
    s.verificarSisOCP = [&asked](const sisocp::TSisOCPParametros &params) {
        asked = params;
        using vediv::Gravidade;
        // One finding of each severity, in an order that no sort below keeps, so each sort visibly
        // reorders the rows.
        return vediv::Pendencias{
            {Gravidade::Aviso, QStringLiteral("Sem número de processo no cadastro: o arquivo leva 9."),
             QStringLiteral("9"), QStringLiteral("Beta"), Money::fromUnits(900)},
            {Gravidade::ForaDoArquivo,
             QStringLiteral("Modalidade de licitação vazia: o pagamento fica fora do arquivo."), QStringLiteral("10"),
             QStringLiteral("Alfa"), Money::fromUnits(50)},
            {Gravidade::Rejeitado, QStringLiteral("CPF/CNPJ 1 inválido (dígitos verificadores ou tamanho errados)."),
             QStringLiteral("10/2"), QStringLiteral("Gama"), Money::fromUnits(10000)}};
    };
    const auto window = openWindow(std::move(s));
    child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();
    // Index 1 is the second semester: the parameters must run from 1 July to 31 December.
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(1);

    child<QPushButton>(*window, QStringLiteral("btnVerificarSisOCP"))->click();

    waitForRun(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->Exercicio, 2024); // the status bar's year
    EXPECT_EQ(asked->DataInicial, Date::fromYmd(2024, 7, 1));
    EXPECT_EQ(asked->DataFinal, Date::fromYmd(2024, 12, 31));
    EXPECT_EQ(asked->ValorCorte, Money::fromUnits(80000));
    TFrmPendencias *list = listOf(*window);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Verificação do SisOCP"));
    // The summary counts each severity separately; here there is one of each, out of three.
    EXPECT_EQ(list->summary()->text(),
              QStringLiteral("3 pendência(s): 1 fora do arquivo, 1 que o TCE rejeita, 1 aviso(s)."));
    // Before any sort, rows keep the order the service returned.
    EXPECT_EQ(column(*list, PendenciasModel::Empenho),
              (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("10/2")}));

    // A click on a header sorts by it: amounts as numbers, not as texts.
    list->table()->horizontalHeader()->setSortIndicator(PendenciasModel::Valor, Qt::DescendingOrder);
    // Sorted as texts, "900,00" would come before "50,00" and "10.000,00" would come last. The
    // descending numeric order is 10000, 900, 50.
    EXPECT_EQ(column(*list, PendenciasModel::Valor),
              (QStringList{QStringLiteral("10.000,00"), QStringLiteral("900,00"), QStringLiteral("50,00")}));
    // Ascending puts "Fora do arquivo" first and "Aviso" last. That is not the alphabetical order
    // of the shown texts, so the column sorts by something other than its text.
    list->table()->sortByColumn(PendenciasModel::Situacao, Qt::AscendingOrder);
    EXPECT_EQ(column(*list, PendenciasModel::Situacao),
              (QStringList{QStringLiteral("Fora do arquivo"), QStringLiteral("Rejeitado pelo TCE"),
                           QStringLiteral("Aviso")}));

    // The recording picker answers the save request with this path instead of showing a dialog.
    pickers->saveFile = temp.filePath(QStringLiteral("lista.csv"));
    QTest::mouseClick(list->saveButton(), Qt::LeftButton);
    ASSERT_EQ(pickers->saveRequests.size(), 1u);
    EXPECT_EQ(pickers->saveRequests[0].filter, QStringLiteral("Planilha CSV (*.csv)"));
    // The file keeps the last sort (by situation), separates fields with semicolons and ends lines
    // with CRLF. Amounts have no thousands separator: "10000,00" where the table shows
    // "10.000,00".
    EXPECT_EQ(readBytes(*pickers->saveFile),
              QByteArray("\xEF\xBB\xBFSitua\xC3\xA7\xC3\xA3o;Motivo;Empenho;Fornecedor;Valor\r\n"
                         "Fora do arquivo;Modalidade de licita\xC3\xA7\xC3\xA3o vazia: o pagamento fica fora do "
                         "arquivo.;10;Alfa;50,00\r\n"
                         "Rejeitado pelo TCE;CPF/CNPJ 1 inv\xC3\xA1lido (d\xC3\xADgitos verificadores ou tamanho "
                         "errados).;10/2;Gama;10000,00\r\n"
                         "Aviso;Sem n\xC3\xBamero de processo no cadastro: o arquivo leva 9.;9;Beta;900,00\r\n"));
    // A successful save ends with a message captioned "Sucesso".
    EXPECT_EQ(boxes->messages.back().caption, QStringLiteral("Sucesso"));
    list->close();
}

// Runs the real SisADI check on a fixture database, so only the commitment with a faulty supplier
// in the entity's year is listed.
TEST_F(VerificarTest, SisADIChecksTheEntitysYearOnTheDatabase)
{
    FixtureDatabase db;
    AdvanceFixture rows(db);
    // The entity's year (MEXER) is 2025, and readEntity below passes it to the window.
    db.insert("CADCLI", {{"EMPRESA", 1}, {"MEXER", "2025"}, {"CLNT1", "Prefeitura Municipal de Salto"}});
    // Commitment 10 is a regular advance whose supplier has a CPF, paid in 2025; it is not
    // expected in the list.
    rows.advance(10, 500, AdvanceFixture::at(2025, 3, 4));
    // Supplier 2 has an empty INSMF, and its commitment 20 is paid 99.9 in July 2025. This is the
    // one row expected.
    rows.supplier(2, QStringLiteral("Sem CPF"), QString());
    rows.commitment(20, 2, QStringLiteral("3.3.90.39"));
    rows.payment({20, 0, 99.9, AdvanceFixture::at(2025, 7, 1)});
    // Supplier 3 is like supplier 2, but its commitment 30 is paid in 2024, outside the entity's
    // year.
    rows.supplier(3, QStringLiteral("Outro ano"), QString());
    rows.commitment(30, 3);
    rows.payment({30, 0, 10, AdvanceFixture::at(2024, 7, 1)});

    MainWindowServices s = services();
    // Reads CADCLI from the fixture database and fills only the name and year fields of the entity
    // values.
    s.readEntity = [&db] {
        firebird::Query cadcli(db.database(), QStringLiteral("select * from cadcli"));
        cadcli.open();
        return db::EntityValues{QString(), cadcli.field(u"CLNT1").asText(), QString(), cadcli.field(u"MEXER").asText()};
    };
    s.verificarSisADI = [&db](const sisadi::TSisADIParametros &params) {
        return sisadi::VerificacaoSisADI::Verificar(db.database(), params);
    };
    const auto window = openWindow(std::move(s));
    // Switches to the page that holds btnVerificarSisADI.
    child<QPushButton>(*window, QStringLiteral("SpeedButton7"))->click();

    child<QPushButton>(*window, QStringLiteral("btnVerificarSisADI"))->click();

    waitForRun(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    TFrmPendencias *list = listOf(*window);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Verificação do SisADI"));
    EXPECT_EQ(column(*list, PendenciasModel::Empenho), QStringList{QStringLiteral("20")});
    EXPECT_EQ(column(*list, PendenciasModel::Fornecedor), QStringList{QStringLiteral("Sem CPF")});
    // The 99.9 paid shows with two decimals and a decimal comma.
    EXPECT_EQ(column(*list, PendenciasModel::Valor), QStringList{QStringLiteral("99,90")});
    // The wait cursor set for the run has been removed again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    list->close();
}

// What the page shows while a check runs, read on the window's thread from the check's own.
struct RunFeedback
{
    // True when the bar's range is 0 to 0, which QProgressBar draws as a busy indicator. It stays
    // false when the bar is not found.
    bool barBusy = false;
    // The text of the first label inside the waiting panel; it stays empty if the panel or the
    // label is missing.
    QString waitText;
};

// Called from the check's thread. The blocking queued call runs the lambda on the window's thread
// and waits for it, so seen is filled before it is returned. Calling it from the window's own
// thread would block forever.
RunFeedback feedbackOf(QWidget &window, const QString &bar, const QString &panel)
{
    RunFeedback seen;
    QMetaObject::invokeMethod(
        &window,
        [&] {
            const auto *progress = window.findChild<QProgressBar *>(bar);
            seen.barBusy = progress && progress->minimum() == 0 && progress->maximum() == 0;
            if (const auto *waiting = window.findChild<QWidget *>(panel))
                if (const auto *label = waiting->findChild<QLabel *>())
                    seen.waitText = label->text();
        },
        Qt::BlockingQueuedConnection);
    return seen;
}

// A check is one long query on a large year: the page shows it busy (the moving bar, and what it
// waits for) rather than an empty bar that could pass for a stopped window.
TEST_F(VerificarTest, TheChecksShowTheirQueryBusyWhileItRuns)
{
    // The service lambdas are built before the window exists, so they read the window through this
    // pointer, which is set just after opening.
    QWidget *windowSeen = nullptr;
    RunFeedback sisocp;
    RunFeedback sisadi;
    MainWindowServices s = services();
    s.verificarSisOCP = [&](const sisocp::TSisOCPParametros &) {
        sisocp = feedbackOf(*windowSeen, QStringLiteral("ProgressBar1"), QStringLiteral("GA1"));
        return vediv::Pendencias{};
    };
    // Only the year field is filled; the other entity fields stay empty.
    s.readEntity = [] { return db::EntityValues{QString(), QString(), QString(), QStringLiteral("2025")}; };
    s.verificarSisADI = [&](const sisadi::TSisADIParametros &) {
        sisadi = feedbackOf(*windowSeen, QStringLiteral("ProgressBar2"), QStringLiteral("GA2"));
        return vediv::Pendencias{};
    };
    const auto window = openWindow(std::move(s));
    windowSeen = window.get();

    child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();
    // Index 0 chooses a semester, so the SisOCP check is not refused.
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QPushButton>(*window, QStringLiteral("btnVerificarSisOCP"))->click();
    waitForRun(*window);
    child<QPushButton>(*window, QStringLiteral("SpeedButton7"))->click();
    child<QPushButton>(*window, QStringLiteral("btnVerificarSisADI"))->click();
    waitForRun(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // Each run saw the moving bar and the "Executando consulta…" label while its fake query ran.
    for (const RunFeedback &seen : {sisocp, sisadi}) {
        EXPECT_TRUE(seen.barBusy);
        EXPECT_EQ(seen.waitText, QStringLiteral("Executando consulta…"));
    }
    // After the run the SisADI bar has a non-zero maximum again, so it no longer shows as busy.
    EXPECT_NE(child<QProgressBar>(*window, QStringLiteral("ProgressBar2"))->maximum(), 0); // at rest again
}

} // namespace

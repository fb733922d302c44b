/*
 * Drives the SisOCP page of the main window end to end with scripted services, clicking its
 * buttons and typing into its fields, then checking the boxes shown, the failures reported, the
 * file written and the parameters the service received. RunScript is the shared state: each test
 * fills its inputs, sisocpServices hands it by reference to ScriptedRules and ScriptedSisOCP, and
 * those write back what the window looked like at fixed points of the run. The window is opened
 * first and its pointer kept in the script before any click, because the scripted service reads
 * the widgets through it. Each test starts the command, waits with waitForRun, and only then
 * checks.
 */
#include "ShellTestFixture.h"

#include "controls/TEvNumEdit.h"
#include "core/Cancellation.h"
#include "ordemcronologica/IOrdemCronologicaService.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/ISisOCPService.h"
#include "sisocp/SisOCPArquivo.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;
using namespace vediv::ordemcronologica;
using namespace vediv::sisocp;

namespace {

// What the run's feedback said at a moment: the bar busy (no range) and the wait panel's text.
struct ShownStep
{
    // True when minimum and maximum are both 0, which is how a QProgressBar shows an undetermined,
    // busy state instead of a fraction.
    bool busyBar = false;
    QString text;
};

// Read on the window's thread.
ShownStep stepShown(const QWidget &window)
{
    // Looks the widgets up by object name on each call. The text is that of the first QLabel found
    // under GA1, so it is whatever that label holds at the moment of the call.
    const auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    return {bar->minimum() == 0 && bar->maximum() == 0,
            window.findChild<QWidget *>(QStringLiteral("GA1"))->findChild<QLabel *>()->text()};
}

// The database side of one SisOCP run, as the services would answer it, and what the window
// looked like while the service worked.
struct RunScript
{
    // Returned by ObterCronoOrdem and expected to reach the parameters unchanged as CronoOrdem.
    QString cronoOrdem = QStringLiteral("I");
    // When false, ValidarFiltros refuses with a fixed message, which the window is expected to
    // show after its prefix about the Ordem Cronológica parameters.
    bool valid = true;
    // Copied into the result. When false the result carries an error message and the window is
    // expected to show it and write no file.
    bool sucesso = true;
    // Put in the result's QtdFallbackProcesso. A non-zero count is expected to add a second line,
    // with the count, to the success box.
    int qtdFallback = 0;
    // Payments of the result that the file leaves out (no CPF/CNPJ).
    int foraDoArquivo = 0;
    // Number of progress reports the scripted loop sends after the query step. With 0 it sends
    // none, and duringRows never fires.
    int rows = 0;
    // Makes Processar throw a database error after the rows are reported, so the error path is
    // taken with the busy feedback still up.
    bool throwInProcessar = false;
    // Given to the result as the file's content. The tests compare the bytes on disk against these
    // two lines.
    QStringList linhas{QStringLiteral("1HEADER"), QStringLiteral("3ITEM ÚNICO")};

    // Stay empty until the scripted services are reached. Tests reset params between cases and
    // read an empty value as proof that the command stopped before calling Processar.
    std::optional<TSisOCPParametros> params;
    std::optional<TOrdemCronoFiltros> filtros;
    // Set by openSisOCPPage. Processar and SalvarArquivo dereference it, so it must be set before
    // any run starts and is stale once its window is destroyed.
    QWidget *window = nullptr;
    // These three are taken on the window's thread as Processar is entered, before its first
    // progress report.
    bool waitPanelShown = false;
    bool buttonCovered = false;
    bool busyCursor = false;
    // After the last row, and while the file is written.
    std::optional<ShownStep> afterRows;
    std::optional<ShownStep> atSave;
    // Rows whose progress report returned after "Cancelar" was pressed: the run read on.
    int rowsAfterStop = 0;
    // Taken right after the (0, 0) query report and before any row.
    bool busyBarAtQuery = false;
    QString waitTextAtQuery;
    // The thread Processar ran on, compared with the window's thread to show the work left it.
    QThread *serviceThread = nullptr;
    // Called on the run's thread halfway through the rows.
    std::function<void()> duringRows;
};

// Rules service that answers with fixed empty values except for the order and the filter check,
// which come from and go into the script. Because it holds a reference, every instance the window
// creates shares the fixture's script.
class ScriptedRules : public IOrdemCronologicaService
{
public:
    explicit ScriptedRules(RunScript &script) : m_script(script) { }
    QString ObterLimiteCrono() override { return QString(); }
    QString ObterCronoOrdem() override { return m_script.cronoOrdem; }
    TFichaConfig ObterFichaConfig(const QString &) override { return {}; }
    std::vector<TConfigFonteCronoItem> ObterConfiguracoesFonteCrono() override { return {}; }
    // Records the filters the window built, so the tests can check the period and the threshold
    // the page passed, and then answers according to the script's valid flag.
    bool ValidarFiltros(const TOrdemCronoFiltros &AFiltros, QString &AMsgErro) override
    {
        m_script.filtros = AFiltros;
        AMsgErro = m_script.valid ? QString() : QStringLiteral("Data final menor que a inicial.");
        return m_script.valid;
    }
    QString MontarSQL(const TOrdemCronoFiltros &, const QString &) override { return QString(); }
    // Always answers CriarSemQuebra, whatever the dates and number given.
    TQuebraResultado VerificarQuebraItem(Date, Date, std::int64_t) override
    {
        return TQuebraResultado::CriarSemQuebra();
    }

private:
    RunScript &m_script;
};

// Service that plays a run: it records the parameters, samples the window at fixed points, sends
// progress reports as the script asks and returns a result built from the script. Line generation
// and saving are handed to TSisOCPArquivo, so the bytes on disk come from that writer.
class ScriptedSisOCP : public ISisOCPService
{
public:
    explicit ScriptedSisOCP(RunScript &script) : m_script(script) { }

    std::unique_ptr<TSisOCPResultado> Processar(const TSisOCPParametros &AParams,
                                                const TProgressoSisOCPEvent &AOnProgresso) override
    {
        // Stored first, so a run that throws or stops later still shows which parameters reached
        // the service.
        m_script.params = AParams;
        // The service runs off the window's thread: the window is looked at on its own.
        const QWidget &window = *m_script.window;
        m_script.serviceThread = QThread::currentThread();
        // The window must already show its feedback when the service is entered. Whether the panel
        // covers the button is only decided for siblings, since geometry() is in parent
        // coordinates and rectangles of widgets with different parents cannot be compared.
        onWindowThread(window, [&] {
            const auto *waitPanel = window.findChild<QWidget *>(QStringLiteral("GA1"));
            const auto *button = window.findChild<QWidget *>(QStringLiteral("SpeedButton6"));
            m_script.waitPanelShown = !waitPanel->isHidden();
            m_script.buttonCovered = waitPanel->geometry().contains(button->geometry())
                                     && waitPanel->parentWidget() == button->parentWidget();
            // overrideCursor() is null when no cursor was pushed, so it is tested before its shape
            // is read.
            m_script.busyCursor = QApplication::overrideCursor()
                                  && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });

        // (0, 0) marks the query step. The test expects the window to turn the bar busy and to
        // show these words ending in a single ellipsis character, not the three dots sent here.
        AOnProgresso(0, 0, QStringLiteral("Executando consulta..."));
        onWindowThread(window, [&] {
            const auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
            m_script.busyBarAtQuery = bar->minimum() == 0 && bar->maximum() == 0;
            m_script.waitTextAtQuery =
                window.findChild<QWidget *>(QStringLiteral("GA1"))->findChild<QLabel *>()->text();
        });
        // With rows = 10, duringRows runs once, before the report of row 5 (10 / 2). With rows
        // below 2 it never runs, since row starts at 1 and rows / 2 is 0.
        for (int row = 1; row <= m_script.rows; ++row) {
            if (m_script.duringRows && row == m_script.rows / 2)
                m_script.duringRows();
            // A report that returns while cancellation is requested counts in rowsAfterStop. The
            // cancel test expects none, so after Cancelar this call must not return normally.
            AOnProgresso(row, m_script.rows, QStringLiteral("Processando..."));
            if (Cancellation::requested())
                ++m_script.rowsAfterStop;
        }
        // The service would now classify the rows and check their lines.
        onWindowThread(window, [&] { m_script.afterRows = stepShown(window); });

        // Thrown after afterRows is taken, so the handler is reached while the busy bar and panel
        // are up. Its text must reach the fixture's failures.
        if (m_script.throwInProcessar)
            throw EIBInterBaseError(QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nDESSUB"),
                                    335544580);
        // Built only when the loop ran through and nothing was thrown.
        auto result = std::make_unique<TSisOCPResultado>();
        result->Sucesso = m_script.sucesso;
        result->MensagemErro = m_script.sucesso ? QString() : QStringLiteral("Fornecedor sem CNPJ na linha 3.");
        result->QtdFallbackProcesso = m_script.qtdFallback;
        result->LinhasArquivo() = m_script.linhas;
        // Each item stands for a payment left out of the file. With 2 such items the window is
        // expected to show one error list.
        for (int i = 0; i < m_script.foraDoArquivo; ++i) {
            auto item = std::make_unique<TSisOCPItem>();
            item->Nome = QStringLiteral("FORNECEDOR SEM CNPJ");
            item->Licit = QStringLiteral("PREGÃO");
            item->Nempg = 100 + i;
            result->Itens().push_back(std::move(item));
        }
        return result;
    }

    void GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                            QStringList &ADestino) override
    {
        TSisOCPArquivo::GerarLinhasArquivo(AItens, AParams, ADestino);
    }

    // Samples the panel just before the write, so the test can see the saving step named on a busy
    // bar. The write itself goes to TSisOCPArquivo.
    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override
    {
        onWindowThread(*m_script.window, [&] { m_script.atSave = stepShown(*m_script.window); });
        TSisOCPArquivo::SalvarArquivo(ALinhas, ACaminhoArquivo);
    }

private:
    RunScript &m_script;
};

// The script field lives for the whole test body, so tests that loop over cases reset the fields
// they depend on before each one.
class SisOCPRunTest : public ShellTest
{
protected:
    RunScript script;

    // Starts from the fixture's default services and swaps in the two scripted factories. The
    // lambdas capture this, so every service made reads and writes this test's script. Tests that
    // pass services() unchanged get whatever the defaults hold, which the last service test
    // expects to report the SisOCP service missing.
    MainWindowServices sisocpServices()
    {
        MainWindowServices s = services();
        s.createRulesService = [this] { return std::make_unique<ScriptedRules>(script); };
        s.createSisOCPService = [this] { return std::make_unique<ScriptedSisOCP>(script); };
        return s;
    }

    // The window is put in the script before SpeedButton5 is clicked to reach the page. The
    // returned pointer owns the window, so when a loop reopens it, script.window must be replaced,
    // and openSisOCPPage does that.
    std::unique_ptr<TFrmPrincipalSP> openSisOCPPage(MainWindowServices s)
    {
        auto window = openWindow(std::move(s));
        script.window = window.get();
        child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();
        return window;
    }

    // Points into a saida folder under the temporary directory. That folder does not exist unless
    // a test makes it, which is why some runs first meet the folder question.
    QString outputFile() const { return temp.path() + QStringLiteral("/saida/Imp_QALO.txt"); }

    // The state every run must leave behind: panel hidden, bar back at 0 and no override cursor. A
    // cursor pushed by the run and never popped fails here.
    void expectFeedbackAtRest(const QWidget &window)
    {
        EXPECT_TRUE(child<QWidget>(window, QStringLiteral("GA1"))->isHidden());
        EXPECT_EQ(child<QProgressBar>(window, QStringLiteral("ProgressBar1"))->value(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

// 2500 rows give the bar many steps before its last one. Semester index 1 is the second half of
// the year. The missing folder makes two boxes: the question and then the success.
TEST_F(SisOCPRunTest, GeneratesTheFileFromThePage)
{
    script.rows = 2500;
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(1);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());

    // What the bar showed, as (position, maximum).
    std::vector<std::pair<int, int>> barShown;
    auto *bar = child<QProgressBar>(*window, QStringLiteral("ProgressBar1"));
    // Connected with the bar as context, so the lambda runs on the bar's thread and barShown is
    // touched only there. Each change records the maximum in force at that moment.
    QObject::connect(bar, &QProgressBar::valueChanged, bar,
                     [&barShown, bar](int value) { barShown.emplace_back(value, bar->maximum()); });

    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("SpeedButton6")), Qt::LeftButton);

    waitForRun(*window);

    // The folder did not exist: the clerk was asked and said yes.
    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes->messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes->messages[1].text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
    EXPECT_EQ(boxes->messages[1].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(boxes->messages[1].icon, MessageIcon::Information);
    EXPECT_TRUE(failures.isEmpty());

    // Lines end in CR LF and the Ú of the scripted line comes out as one byte, so the writer is
    // checked for encoding as well as content.
    EXPECT_EQ(readBytes(outputFile()), QByteArrayLiteral("1HEADER\r\n3ITEM \xdaNICO\r\n"));

    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->Exercicio, 2024);
    EXPECT_EQ(script.params->Semestre, 1);
    EXPECT_EQ(script.params->DataInicial, Date::fromYmd(2024, 7, 1));
    EXPECT_EQ(script.params->DataFinal, Date::fromYmd(2024, 12, 31));
    // Raw 800000000 is the field's default of 80000 at four decimal places. The later cases show
    // the scale: 80000,01 gives 800000100.
    EXPECT_EQ(script.params->ValorCorte.raw(), 800000000);
    EXPECT_EQ(script.params->CaminhoArquivo, outputFile());
    EXPECT_EQ(script.params->OrgaoNome, QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA"));
    EXPECT_EQ(script.params->PrefeitoNome, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(script.params->CronoOrdem, QStringLiteral("I"));
    ASSERT_TRUE(script.filtros.has_value());
    // The rules service gets the same period as text in day/month/year form.
    EXPECT_EQ(script.filtros->DataInicialV, QStringLiteral("01/07/2024"));
    EXPECT_EQ(script.filtros->DataFinalLq, QStringLiteral("31/12/2024"));

    // While the service ran: the wait panel over the button, the busy cursor, the bar moving.
    EXPECT_TRUE(script.waitPanelShown);
    EXPECT_TRUE(script.buttonCovered);
    EXPECT_TRUE(script.busyCursor);
    // The pair (2500, 2500) shows that the last row was drawn against the right maximum before the
    // bar turned busy for the next step.
    EXPECT_NE(std::find(barShown.begin(), barShown.end(), std::pair(2500, 2500)), barShown.end())
        << "the bar never showed the last row";
    // After the last row the bar does not stand full: it is busy, and the panel names the step.
    ASSERT_TRUE(script.afterRows.has_value());
    EXPECT_TRUE(script.afterRows->busyBar);
    EXPECT_EQ(script.afterRows->text, QStringLiteral("Classificando os pagamentos…"));
    ASSERT_TRUE(script.atSave.has_value());
    EXPECT_TRUE(script.atSave->busyBar);
    EXPECT_EQ(script.atSave->text, QStringLiteral("Gravando o arquivo…"));
    // The query: a busy bar and what the run waits for; the work on a thread of its own.
    EXPECT_TRUE(script.busyBarAtQuery);
    EXPECT_EQ(script.waitTextAtQuery, QStringLiteral("Executando consulta…"));
    EXPECT_NE(script.serviceThread, nullptr);
    // Processar must run off the window's thread. The events test below relies on this.
    EXPECT_NE(script.serviceThread, window->thread());
    expectFeedbackAtRest(*window);
    EXPECT_FALSE(window->commandRunning());
}

// A comma before the cents: 1234,56 at four decimals is raw 12345600, and that same value must
// reach both the parameters and the filters. Index 0 is the first half of the year.
TEST_F(SisOCPRunTest, ThresholdTypedByTheClerkIsTheMoneyValue)
{
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
    // Selecting first makes the typed keys replace the default value instead of adding to it.
    threshold->selectAll();
    QTest::keyClicks(threshold, QStringLiteral("1234,56"));
    EXPECT_EQ(threshold->text(), QStringLiteral("1234,56"));

    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();

    waitForRun(*window);
    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->ValorCorte.raw(), 12345600);
    EXPECT_EQ(script.filtros->AcimaLimite.raw(), 12345600);
    EXPECT_EQ(script.params->DataInicial, Date::fromYmd(2024, 1, 1));
}

// Comma and point before the cents read alike. 0,07 gives raw 700. The largest case,
// 123456789012,99, checks that twelve integer digits and the cents still come through exactly, as
// raw 1234567890129900.
TEST_F(SisOCPRunTest, ThresholdReachesTheCommandExactlyAsTyped)
{
    const struct
    {
        const char16_t *typed;
        std::int64_t raw;
    } cases[] = {
        {u"80000,01", 800000100}, {u"80000.01", 800000100}, {u"0,07", 700}, {u"123456789012,99", 1234567890129900}};
    for (const auto &c : cases) {
        // Reset so that a case which stops early cannot pass on the parameters of the case before
        // it.
        script.params.reset();
        const auto window = openSisOCPPage(sisocpServices());
        child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
        child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
        auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
        threshold->selectAll();
        QTest::keyClicks(threshold, QString::fromUtf16(c.typed));
        child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
        waitForRun(*window);
        ASSERT_TRUE(script.params.has_value()) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(script.params->ValorCorte.raw(), c.raw) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(script.filtros->AcimaLimite.raw(), c.raw) << QString::fromUtf16(c.typed).toStdString();
    }
}

// "80.000" is eighty thousand to a Brazilian clerk and 80,00 to the field's key rules: the command
// does not run on a guess, whether the clerk clicks the button or leaves the field first.
TEST_F(SisOCPRunTest, AnAmbiguousThresholdIsRefusedWithTheWaysToWriteIt)
{
    const QString expected = QStringLiteral(
        "Valor de \"Acima de\" ambíguo: \"80.000\". Um ponto seguido de três algarismos pode ser milhar ou centavos; "
        "escreva o valor sem separador de milhar, com vírgula ou ponto antes dos centavos: 80000, 80000,50 ou "
        "80000.50.");
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
    // The focus is placed in the field first, so the later move to the path is a real leave that
    // triggers the field's own check.
    threshold->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(threshold->hasFocus());
    QTest::keyClicks(threshold, QStringLiteral("80.000"));

    // As Enter would: the default button runs while the field still has the focus.
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    // No params means the refusal came before the service was reached.
    EXPECT_FALSE(script.params.has_value());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, expected);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);

    // Leaving the field with it is refused with the same words.
    boxes->messages.clear();
    // Moving the focus away triggers the field's check. It refuses with the same message and keeps
    // the focus in the threshold.
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, expected);
    EXPECT_TRUE(threshold->hasFocus());

    // Written without the doubt, it runs.
    boxes->messages.clear();
    // Replacing the text with plain digits removes the doubt, and the default threshold of raw
    // 800000000 comes back as typed.
    threshold->selectAll();
    QTest::keyClicks(threshold, QStringLiteral("80000"));
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->ValorCorte.raw(), 800000000);
}

// A pasted text whose point separates no thousands would be read as ten times its amount ("12.5" as 125): the
// field keeps its value and the clerk is told, in the words of the ambiguous "80.000".
TEST_F(SisOCPRunTest, APastedPointThatSeparatesNoThousandsIsRefusedWithTheWaysToWriteIt)
{
    // The first text has a point followed by one digit inside noise, and the second is the bare
    // ambiguous value. Both must be refused whole.
    for (const char16_t *c : {u"ABC xyz -12.5 lixo", u"80.000"}) {
        const QString pasted = QString::fromUtf16(c);
        SCOPED_TRACE(pasted.toStdString());
        boxes->messages.clear();
        const auto window = openSisOCPPage(sisocpServices());
        auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
        threshold->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(threshold->hasFocus());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(threshold, Qt::Key_V, Qt::ControlModifier);
        // The value stays at the default 80000, showing the paste changed nothing.
        EXPECT_EQ(threshold->Value(), 80000.0);
        ASSERT_EQ(boxes->messages.size(), 1u);
        EXPECT_EQ(boxes->messages[0].text,
                  QStringLiteral("Valor de \"Acima de\" ambíguo: \"") + pasted
                      + QStringLiteral("\". Um ponto seguido de três algarismos pode ser milhar ou centavos; escreva o "
                                       "valor sem separador de milhar, com vírgula ou ponto antes dos centavos: 80000, "
                                       "80000,50 ou 80000.50."));
        EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
    }
}

TEST_F(SisOCPRunTest, AThresholdBeyondWhatAnAmountHoldsIsRefused)
{
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
    // setText bypasses the keys, so this twenty-digit value is refused by the check at click time.
    // It is above the 999999999999,99 that the message names.
    threshold->setText(QStringLiteral("99999999999999999999"));
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    EXPECT_FALSE(script.params.has_value());
    ASSERT_EQ(boxes->messages.size(), 1u);
    // The same rule and message as vediv-cli's --acima.
    EXPECT_EQ(boxes->messages[0].text,
              QStringLiteral("Valor de \"Acima de\" inválido: \"99999999999999999999\". Informe um valor de 0 a "
                             "999999999999,99, com vírgula ou ponto antes dos centavos."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
    // No file and no params: the refusal comes before any service or file work.
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
}

// Typed text counts only when it matches an item's text, with case ignored. So "1º semestre" in
// lower case still picks index 0, while "3º Semestre" and empty text are refused with the semester
// message.
TEST_F(SisOCPRunTest, TypedSemesterCountsWhenItNamesAnItem)
{
    const struct
    {
        const char16_t *typed;
        bool runs;
        int semester;
    } cases[] = {
        {u"2º Semestre", true, 1},
        {u"1º semestre", true, 0},
        {u"3º Semestre", false, -1},
        {u"", false, -1},
    };
    for (const auto &c : cases) {
        boxes->messages.clear();
        script.params.reset();
        const auto window = openSisOCPPage(sisocpServices());
        auto *semester = child<QComboBox>(*window, QStringLiteral("cbSemestre"));
        child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
        semester->setEditText(QString::fromUtf16(c.typed));
        child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
        waitForRun(*window);
        // A refusal opens the list, as the next test shows, so the list is closed before the
        // window goes away.
        semester->hidePopup();
        EXPECT_EQ(script.params.has_value(), c.runs) << QString::fromUtf16(c.typed).toStdString();
        if (c.runs)
            EXPECT_EQ(script.params->Semestre, c.semester);
        else
            EXPECT_EQ(boxes->messages.front().text, QStringLiteral("Informe o semestre de Referência !"));
    }
}

TEST_F(SisOCPRunTest, NoSemesterAsksForItAndOpensTheList)
{
    const auto window = openSisOCPPage(sisocpServices());
    auto *semester = child<QComboBox>(*window, QStringLiteral("cbSemestre"));
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);

    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Informe o semestre de Referência !"));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
    // A refusal is expected to open the semester list for the clerk, not only to show the box.
    EXPECT_TRUE(semester->view()->isVisible());
    semester->hidePopup();
    EXPECT_FALSE(script.params.has_value());
    expectFeedbackAtRest(*window);
}

TEST_F(SisOCPRunTest, DecliningTheFolderLeavesTheFocusInThePathAndWritesNothing)
{
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    auto *path = child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"));
    path->setText(outputFile());
    // No is queued for the folder question. The second box names the folder with a trailing slash,
    // and nothing is created.
    boxes->answers.push_back(MessageAnswer::No);
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);

    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_EQ(boxes->messages[1].text, QStringLiteral("Você optou por não criar a Pasta \"") + temp.path()
                                           + QStringLiteral("/saida/\". Selecione uma pasta existente."));
    // The focus goes back to the path so the clerk can type another folder.
    EXPECT_EQ(window->focusWidget(), path);
    EXPECT_FALSE(QFileInfo::exists(temp.path() + QStringLiteral("/saida")));
    EXPECT_FALSE(script.params.has_value());
}

TEST_F(SisOCPRunTest, FallbackCountGivesTheTwoLineBox)
{
    // Three fallback items must appear in the second line of the success box.
    script.qtdFallback = 3;
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    ASSERT_FALSE(boxes->messages.empty());
    EXPECT_EQ(boxes->messages.back().text,
              QStringLiteral("Arquivo SisOCP criado com sucesso!\r\nAviso: 3 item(ns) sem processo no cadastro foram "
                             "saneados automaticamente para atender à obrigatoriedade do TCE-SP."));
}

TEST_F(SisOCPRunTest, FailedResultIsShownAndNoFileIsWritten)
{
    script.sucesso = false;
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    // The folder is made beforehand, so no question is asked and the one box is the error.
    QDir().mkpath(temp.path() + QStringLiteral("/saida"));
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Erro ao gerar SisOCP: Fornecedor sem CNPJ na linha 3."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
    expectFeedbackAtRest(*window);
}

// The outcome is told with the run's feedback gone: no wait panel with "Cancelar" and no busy cursor
// behind the box, nor behind the list of the payments left out of the file.
TEST_F(SisOCPRunTest, TheWaitPanelIsGoneBeforeTheOutcomeIsTold)
{
    // Each case ends in a different way of telling the outcome. Each one checks that the outcome
    // is told only after the panel and the cursor are gone.
    const struct
    {
        const char *name;
        bool valid;
        bool sucesso;
        int foraDoArquivo;
        const char16_t *told; // how the first box begins
        std::size_t lists;
    } cases[] = {
        {"sucesso", true, true, 0, u"Arquivo SisOCP criado com sucesso!", 0},
        {"pagamentos fora do arquivo", true, true, 2, u"Arquivo SisOCP criado com sucesso!", 1},
        {"resultado com erro", true, false, 0, u"Erro ao gerar SisOCP: ", 0},
        {"período inválido", false, true, 0, u"Inconsistência nos parâmetros de Ordem Cronológica: ", 0},
    };
    QDir().mkpath(temp.path() + QStringLiteral("/saida"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.valid = c.valid;
        script.sucesso = c.sucesso;
        script.foraDoArquivo = c.foraDoArquivo;
        script.rows = 10;
        boxes->messages.clear();
        boxes->errorLists.clear();
        const auto window = openSisOCPPage(sisocpServices());
        child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
        child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
        QStringList behind;
        // Called by the recorder as each box or list is shown. Anything added to behind means the
        // feedback was still up when the outcome was told.
        const auto look = [&](const QString &shown) {
            if (child<QWidget>(*window, QStringLiteral("GA1"))->isVisible())
                behind << QStringLiteral("o painel de espera atrás de: ") + shown;
            if (QApplication::overrideCursor())
                behind << QStringLiteral("o cursor de espera sobre: ") + shown;
        };
        boxes->onMessage = [&](const RecordingCommandHost::Message &message) { look(message.text); };
        boxes->onErrorList = [&](const QStringList &) { look(QStringLiteral("a lista")); };

        child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
        waitForRun(*window);
        // Cleared so that these lambdas, which capture this case's window and list, are not called
        // after the case ends.
        boxes->onMessage = {};
        boxes->onErrorList = {};

        ASSERT_FALSE(boxes->messages.empty());
        EXPECT_TRUE(boxes->messages[0].text.startsWith(QString::fromUtf16(c.told)))
            << boxes->messages[0].text.toStdString();
        EXPECT_EQ(boxes->errorLists.size(), c.lists);
        EXPECT_TRUE(behind.isEmpty()) << behind.join(u'\n').toStdString();
        expectFeedbackAtRest(*window);
    }
}

TEST_F(SisOCPRunTest, DatabaseErrorReachesTheHandlerAfterTheFeedbackIsUndone)
{
    // With 10 rows the exception comes after a few progress reports, with the busy state fully set
    // up.
    script.throwInProcessar = true;
    script.rows = 10;
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);

    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Table unknown")));
    // Only the folder question is shown. The database error goes to failures and not to a box.
    EXPECT_EQ(boxes->messages.size(), 1u); // only the folder question
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->commandRunning());
    expectFeedbackAtRest(*window);

    // The window goes on: the next run works.
    script.throwInProcessar = false;
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    EXPECT_EQ(boxes->messages.back().text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
}

TEST_F(SisOCPRunTest, SiopsButtonRunsTheSameCommandOnTheSisOCPInputs)
{
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    // ComboBox1 is set to index 1 while cbSemestre is 0. Semestre 0 in the parameters shows that
    // this run took the SisOCP semester.
    child<QComboBox>(*window, QStringLiteral("ComboBox1"))->setCurrentIndex(1);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton10"))->click();
    waitForRun(*window);
    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->Semestre, 0);
    EXPECT_EQ(readBytes(outputFile()), QByteArrayLiteral("1HEADER\r\n3ITEM \xdaNICO\r\n"));
}

TEST_F(SisOCPRunTest, WithoutServicesTheClerkIsToldTheServiceIsMissing)
{
    // services() without the scripted factories. The failure is reported through failures, and the
    // feedback must still be undone.
    const auto window = openSisOCPPage(services());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("Serviço do SisOCP não disponível")));
    expectFeedbackAtRest(*window);
}

// The run's thread waits until the window's thread has done `what`; a wait that the window never
// ends fails the test instead of holding the run.
void waitOnRunThread(const std::function<bool()> &what)
{
    // Polls every millisecond until the bound of RunBoundMs. When the bound runs out, it records a
    // failure and returns, so the run goes on and the test ends instead of hanging.
    const QDeadlineTimer bound(RunBoundMs);
    while (!what()) {
        // The failure is added from the run's thread, and the wait then returns as if it had been
        // met.
        if (bound.hasExpired()) {
            ADD_FAILURE() << "the window did not do what the run waited for within " << RunBoundMs / 1000 << " s";
            return;
        }
        QThread::msleep(1);
    }
}

TEST_F(SisOCPRunTest, TheWindowHandlesItsEventsWhileTheRunWorks)
{
    script.rows = 10;
    // Atomic because the run's thread reads it while the window's thread increments it.
    std::atomic<int> ticks{0};
    QTimer timer;
    // A 1 ms timer on the window's thread. Its ticks only advance while that thread's event loop
    // turns.
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    int ticksSeen = 0;
    // Blocks the run's thread mid-rows until 5 more ticks are seen. That can only happen if the
    // window's event loop keeps turning while the service works. Otherwise waitOnRunThread fails
    // the test at its bound.
    script.duringRows = [&] {
        // The service is busy; the window's loop turns meanwhile.
        const int first = ticks.load();
        waitOnRunThread([&] { return ticks.load() >= first + 5; });
        ticksSeen = ticks.load() - first;
    };
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    // The click has returned while the run goes on.
    EXPECT_TRUE(window->commandRunning());
    waitForRun(*window);
    EXPECT_GE(ticksSeen, 5);
    EXPECT_EQ(boxes->messages.back().text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
}

TEST_F(SisOCPRunTest, OnlyCancelarAndTheWindowStayUsableWhileTheRunWorks)
{
    script.rows = 10;
    // Every listed control must be disabled at the midpoint of the rows and enabled again
    // afterwards.
    const QStringList disabled{
        QStringLiteral("btnVerificarSisOCP"), QStringLiteral("SpeedButton8"), QStringLiteral("btnVerificarSisADI"),
        QStringLiteral("SpeedButton10"),      QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton4"),
        QStringLiteral("SpeedButton5"),       QStringLiteral("SpeedButton7"), QStringLiteral("ListView1")};
    QStringList enabledDuringRun;
    bool cancelEnabled = false;
    bool waitTextWhole = false;
    script.duringRows = [&] {
        onWindowThread(*script.window, [&] {
            for (const QString &name : disabled)
                if (script.window->findChild<QWidget *>(name)->isEnabled())
                    enabledDuringRun << name;
            const auto *cancel = script.window->findChild<QPushButton *>(QStringLiteral("GA1Cancelar"));
            // Cancelar must be both enabled and visible to be usable during the run.
            cancelEnabled = cancel->isEnabled() && cancel->isVisible();
            // The panel's longest text, beside "Cancelar", is read whole, not cut at its ends.
            const auto *label = script.window->findChild<QFrame *>(QStringLiteral("GA1"))->findChild<QLabel *>();
            // Builds the same flags the label draws with. The text's bounding rectangle at the
            // label's width then fits inside its contents only if nothing is clipped.
            const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            waitTextWhole = label->contentsRect().contains(label->fontMetrics().boundingRect(
                label->contentsRect(), flags, QStringLiteral("Aguarde Gerando Informações ....")));
        });
    };
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    // A second press meanwhile starts nothing.
    child<QPushButton>(*window, QStringLiteral("SpeedButton10"))->click();
    waitForRun(*window);
    EXPECT_TRUE(enabledDuringRun.isEmpty()) << enabledDuringRun.join(u' ').toStdString();
    EXPECT_TRUE(cancelEnabled);
    EXPECT_TRUE(waitTextWhole);
    for (const QString &name : disabled)
        EXPECT_TRUE(child<QWidget>(*window, name)->isEnabled()) << name.toStdString();
    // The hidden SIOPS entry stays as it was.
    EXPECT_FALSE(child<QWidget>(*window, QStringLiteral("SpeedButton11"))->isEnabled());
    EXPECT_EQ(boxes->messages.size(), 2u); // the folder question and one success
}

TEST_F(SisOCPRunTest, CancelarDuringTheRowsWritesNothingAndTheNextRunWorks)
{
    script.rows = 10;
    QDir().mkpath(temp.path() + QStringLiteral("/saida"));
    // The earlier file content must survive a cancelled run byte for byte.
    const QByteArray earlier = QByteArrayLiteral("ARQUIVO ANTERIOR\r\n");
    writeBytes(outputFile(), earlier);
    script.duringRows = [&] {
        // The clerk presses "Cancelar" on the wait panel while the rows are read.
        QMetaObject::invokeMethod(
            script.window, [this] { child<QPushButton>(*script.window, QStringLiteral("GA1Cancelar"))->click(); },
            Qt::QueuedConnection);
        waitOnRunThread([] { return Cancellation::requested(); });
    };
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // The run stopped at its next progress point: no row was read after the stop, nothing was left for
    // the file's own last check to catch.
    EXPECT_EQ(script.rowsAfterStop, 0) << "the run read on after Cancelar";
    // afterRows is set only when Processar gets past its loop, so an empty value shows the run
    // ended inside the rows.
    EXPECT_FALSE(script.afterRows.has_value()) << "the run reached its end after Cancelar";
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Execução interrompida; nenhum arquivo foi gravado."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(readBytes(outputFile()), earlier);
    expectFeedbackAtRest(*window);
    // The flag must be down once the run is over. The second run below succeeds with it down.
    EXPECT_FALSE(Cancellation::requested());

    boxes->messages.clear();
    script.duringRows = {};
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    waitForRun(*window);
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
    EXPECT_EQ(readBytes(outputFile()), QByteArrayLiteral("1HEADER\r\n3ITEM \xdaNICO\r\n"));
}

TEST_F(SisOCPRunTest, ClosingDuringARunAsksAndEitherStopsOrGoesOn)
{
    const struct
    {
        MessageAnswer answer;
        bool closed;
    } cases[] = {{MessageAnswer::No, false}, {MessageAnswer::Yes, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.closed ? "Sim" : "Não");
        boxes->messages.clear();
        QFile::remove(outputFile());
        script.rows = 10;
        std::atomic<bool> asked{false};
        // Sets asked when the exit question is shown. It is atomic because the run's thread polls
        // it.
        boxes->onMessage = [&asked](const RecordingCommandHost::Message &message) {
            if (message.text == TFrmPrincipalSP::MensagemSairDuranteExecucao())
                asked = true;
        };
        const bool stops = c.closed;
        // The run's thread waits for the question, so the close is asked mid-rows. On Yes it also
        // waits for the cancellation flag, which shows that the close requests the stop before the
        // rows go on.
        script.duringRows = [&asked, stops, this] {
            // The clerk presses "Sair" while the rows are read.
            QMetaObject::invokeMethod(
                script.window, [this] { child<QPushButton>(*script.window, QStringLiteral("spfechar"))->click(); },
                Qt::QueuedConnection);
            waitOnRunThread([&asked] { return asked.load(); });
            if (stops)
                waitOnRunThread([] { return Cancellation::requested(); });
        };
        const auto window = openSisOCPPage(sisocpServices());
        child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
        child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
        // The folder exists, so the only question is the exit one, and the file exists only if the
        // run went on to the end.
        QDir().mkpath(temp.path() + QStringLiteral("/saida"));
        // The single queued answer is the reply to the exit question.
        boxes->answers = {c.answer};
        child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
        waitForRun(*window);
        // Handles pending events once more before the window's visibility is read.
        QCoreApplication::processEvents();

        ASSERT_GE(boxes->messages.size(), 1u);
        EXPECT_EQ(boxes->messages[0].text,
                  QStringLiteral("Uma exportação está em andamento. Deseja interrompê-la e sair?"));
        EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(boxes->messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(window->isVisible(), !c.closed);
        EXPECT_EQ(QFileInfo::exists(outputFile()), !c.closed);
        if (c.closed) {
            // Once the window has closed, no outcome box may follow.
            EXPECT_EQ(boxes->messages.size(), 1u); // nothing told after the window went
        } else {
            ASSERT_EQ(boxes->messages.size(), 2u);
            EXPECT_EQ(boxes->messages[1].text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
            // With no run going, the close must now succeed without a question.
            EXPECT_TRUE(window->close());
        }
        boxes->onMessage = {};
        expectFeedbackAtRest(*window);
    }
}

} // namespace

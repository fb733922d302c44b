#include "ShellTestFixture.h"

#include "controls/TEvNumEdit.h"
#include "sisocp/IOrdemCronologicaService.h"
#include "sisocp/ISisOCPService.h"
#include "sisocp/SisOCPArquivo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;
using namespace vediv::sisocp;

namespace {

// The database side of one SisOCP run, as the services would answer it, and what the window
// looked like while the service worked.
struct RunScript
{
    QString cronoOrdem = QStringLiteral("I");
    bool valid = true;
    bool sucesso = true;
    int qtdFallback = 0;
    int rows = 0;
    bool throwInProcessar = false;
    QStringList linhas{QStringLiteral("1HEADER"), QStringLiteral("3ITEM ÚNICO")};

    std::optional<TSisOCPParametros> params;
    std::optional<TOrdemCronoFiltros> filtros;
    QWidget *window = nullptr;
    bool waitPanelShown = false;
    bool buttonCovered = false;
    bool busyCursor = false;
    int barMaximum = -1;
    int barValue = -1;
};

class ScriptedRules : public IOrdemCronologicaService
{
public:
    explicit ScriptedRules(RunScript &script) : m_script(script) { }
    QString ObterLimiteCrono() override { return QString(); }
    QString ObterCronoOrdem() override { return m_script.cronoOrdem; }
    TFichaConfig ObterFichaConfig(const QString &) override { return {}; }
    std::vector<TConfigFonteCronoItem> ObterConfiguracoesFonteCrono() override { return {}; }
    bool ValidarFiltros(const TOrdemCronoFiltros &AFiltros, QString &AMsgErro) override
    {
        m_script.filtros = AFiltros;
        AMsgErro = m_script.valid ? QString() : QStringLiteral("Data final menor que a inicial.");
        return m_script.valid;
    }
    QString MontarSQL(const TOrdemCronoFiltros &, const QString &) override { return QString(); }
    TQuebraResultado VerificarQuebraItem(Date, Date, std::int64_t) override
    {
        return TQuebraResultado::CriarSemQuebra();
    }

private:
    RunScript &m_script;
};

class ScriptedSisOCP : public ISisOCPService
{
public:
    explicit ScriptedSisOCP(RunScript &script) : m_script(script) { }

    std::unique_ptr<TSisOCPResultado> Processar(const TSisOCPParametros &AParams,
                                                const TProgressoSisOCPEvent &AOnProgresso) override
    {
        m_script.params = AParams;
        const QWidget &window = *m_script.window;
        const auto *waitPanel = window.findChild<QWidget *>(QStringLiteral("GA1"));
        const auto *button = window.findChild<QWidget *>(QStringLiteral("SpeedButton6"));
        m_script.waitPanelShown = !waitPanel->isHidden();
        m_script.buttonCovered = waitPanel->geometry().contains(button->geometry())
                                 && waitPanel->parentWidget() == button->parentWidget();
        m_script.busyCursor = QApplication::overrideCursor()
                              && QApplication::overrideCursor()->shape() == Qt::WaitCursor;

        AOnProgresso(0, 0, QStringLiteral("Executando consulta..."));
        for (int row = 1; row <= m_script.rows; ++row)
            AOnProgresso(row, m_script.rows, QStringLiteral("Processando..."));
        const auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        m_script.barMaximum = bar->maximum();
        m_script.barValue = bar->value();

        if (m_script.throwInProcessar)
            throw EIBInterBaseError(QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nDESSUB"),
                                    335544580);
        auto result = std::make_unique<TSisOCPResultado>();
        result->Sucesso = m_script.sucesso;
        result->MensagemErro = m_script.sucesso ? QString() : QStringLiteral("Fornecedor sem CNPJ na linha 3.");
        result->QtdFallbackProcesso = m_script.qtdFallback;
        result->LinhasArquivo() = m_script.linhas;
        return result;
    }

    void GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                            QStringList &ADestino) override
    {
        TSisOCPArquivo::GerarLinhasArquivo(AItens, AParams, ADestino);
    }

    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override
    {
        TSisOCPArquivo::SalvarArquivo(ALinhas, ACaminhoArquivo);
    }

private:
    RunScript &m_script;
};

class SisOCPRunTest : public ShellTest
{
protected:
    RunScript script;

    MainWindowServices sisocpServices()
    {
        MainWindowServices s = services();
        s.createRulesService = [this] { return std::make_unique<ScriptedRules>(script); };
        s.createSisOCPService = [this] { return std::make_unique<ScriptedSisOCP>(script); };
        return s;
    }

    std::unique_ptr<TFrmPrincipalSP> openSisOCPPage(MainWindowServices s)
    {
        auto window = openWindow(std::move(s));
        script.window = window.get();
        child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();
        return window;
    }

    QString outputFile() const { return temp.path() + QStringLiteral("/saida/Imp_QALO.txt"); }

    void expectFeedbackAtRest(const QWidget &window)
    {
        EXPECT_TRUE(child<QWidget>(window, QStringLiteral("GA1"))->isHidden());
        EXPECT_EQ(child<QProgressBar>(window, QStringLiteral("ProgressBar1"))->value(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

TEST_F(SisOCPRunTest, GeneratesTheFileFromThePage)
{
    script.rows = 2500;
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(1);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());

    QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("SpeedButton6")), Qt::LeftButton);

    // The folder did not exist: the clerk was asked and said yes.
    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes->messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes->messages[1].text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
    EXPECT_EQ(boxes->messages[1].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(boxes->messages[1].icon, MessageIcon::Information);
    EXPECT_TRUE(failures.isEmpty());

    EXPECT_EQ(readBytes(outputFile()), QByteArrayLiteral("1HEADER\r\n3ITEM \xdaNICO\r\n"));

    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->Exercicio, 2024);
    EXPECT_EQ(script.params->Semestre, 1);
    EXPECT_EQ(script.params->DataInicial, Date::fromYmd(2024, 7, 1));
    EXPECT_EQ(script.params->DataFinal, Date::fromYmd(2024, 12, 31));
    EXPECT_EQ(script.params->ValorCorte.raw(), 800000000);
    EXPECT_EQ(script.params->CaminhoArquivo, outputFile());
    EXPECT_EQ(script.params->OrgaoNome, QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA"));
    EXPECT_EQ(script.params->PrefeitoNome, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(script.params->CronoOrdem, QStringLiteral("I"));
    ASSERT_TRUE(script.filtros.has_value());
    EXPECT_EQ(script.filtros->DataInicialV, QStringLiteral("01/07/2024"));
    EXPECT_EQ(script.filtros->DataFinalLq, QStringLiteral("31/12/2024"));

    // While the service ran: the wait panel over the button, the busy cursor, the bar moving.
    EXPECT_TRUE(script.waitPanelShown);
    EXPECT_TRUE(script.buttonCovered);
    EXPECT_TRUE(script.busyCursor);
    EXPECT_EQ(script.barMaximum, 2500);
    EXPECT_EQ(script.barValue, 2500);
    expectFeedbackAtRest(*window);
    EXPECT_FALSE(window->commandRunning());
}

TEST_F(SisOCPRunTest, ThresholdTypedByTheClerkIsTheMoneyValue)
{
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
    threshold->selectAll();
    QTest::keyClicks(threshold, QStringLiteral("1234,56"));
    EXPECT_EQ(threshold->text(), QStringLiteral("1234,56"));

    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->ValorCorte.raw(), 12345600);
    EXPECT_EQ(script.filtros->AcimaLimite.raw(), 12345600);
    EXPECT_EQ(script.params->DataInicial, Date::fromYmd(2024, 1, 1));
}

TEST_F(SisOCPRunTest, ThresholdReachesTheCommandExactlyAsTyped)
{
    const struct
    {
        const char16_t *typed;
        std::int64_t raw;
    } cases[] = {
        {u"80000,01", 800000100}, {u"80000.01", 800000100}, {u"0,07", 700}, {u"123456789012,99", 1234567890129900}};
    for (const auto &c : cases) {
        script.params.reset();
        const auto window = openSisOCPPage(sisocpServices());
        child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
        child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
        auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
        threshold->selectAll();
        QTest::keyClicks(threshold, QString::fromUtf16(c.typed));
        child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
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
    threshold->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(threshold->hasFocus());
    QTest::keyClicks(threshold, QStringLiteral("80.000"));

    // As Enter would: the default button runs while the field still has the focus.
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    EXPECT_FALSE(script.params.has_value());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, expected);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);

    // Leaving the field with it is refused with the same words.
    boxes->messages.clear();
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, expected);
    EXPECT_TRUE(threshold->hasFocus());

    // Written without the doubt, it runs.
    boxes->messages.clear();
    threshold->selectAll();
    QTest::keyClicks(threshold, QStringLiteral("80000"));
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->ValorCorte.raw(), 800000000);
}

TEST_F(SisOCPRunTest, AThresholdBeyondWhatAnAmountHoldsIsRefused)
{
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
    threshold->setText(QStringLiteral("99999999999999999999"));
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    EXPECT_FALSE(script.params.has_value());
    ASSERT_EQ(boxes->messages.size(), 1u);
    // The same rule and message as vediv-cli's --acima.
    EXPECT_EQ(boxes->messages[0].text,
              QStringLiteral("Valor de \"Acima de\" inválido: \"99999999999999999999\". Informe um valor de 0 a "
                             "999999999999,99, com vírgula ou ponto antes dos centavos."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
}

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

    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Informe o semestre de Referência !"));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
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
    boxes->answers.push_back(MessageAnswer::No);
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();

    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_EQ(boxes->messages[1].text, QStringLiteral("Você optou por não criar a Pasta \"") + temp.path()
                                           + QStringLiteral("/saida/\". Selecione uma pasta existente."));
    EXPECT_EQ(window->focusWidget(), path);
    EXPECT_FALSE(QFileInfo::exists(temp.path() + QStringLiteral("/saida")));
    EXPECT_FALSE(script.params.has_value());
}

TEST_F(SisOCPRunTest, FallbackCountGivesTheTwoLineBox)
{
    script.qtdFallback = 3;
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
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
    QDir().mkpath(temp.path() + QStringLiteral("/saida"));
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Erro ao gerar SisOCP: Fornecedor sem CNPJ na linha 3."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
    expectFeedbackAtRest(*window);
}

TEST_F(SisOCPRunTest, DatabaseErrorReachesTheHandlerAfterTheFeedbackIsUndone)
{
    script.throwInProcessar = true;
    script.rows = 10;
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();

    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Table unknown")));
    EXPECT_EQ(boxes->messages.size(), 1u); // only the folder question
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->commandRunning());
    expectFeedbackAtRest(*window);

    // The window goes on: the next run works.
    script.throwInProcessar = false;
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    EXPECT_EQ(boxes->messages.back().text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
}

TEST_F(SisOCPRunTest, SiopsButtonRunsTheSameCommandOnTheSisOCPInputs)
{
    const auto window = openSisOCPPage(sisocpServices());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QComboBox>(*window, QStringLiteral("ComboBox1"))->setCurrentIndex(1);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton10"))->click();
    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->Semestre, 0);
    EXPECT_EQ(readBytes(outputFile()), QByteArrayLiteral("1HEADER\r\n3ITEM \xdaNICO\r\n"));
}

TEST_F(SisOCPRunTest, WithoutServicesTheClerkIsToldTheServiceIsMissing)
{
    const auto window = openSisOCPPage(services());
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("Serviço do SisOCP não disponível")));
    expectFeedbackAtRest(*window);
}

TEST_F(SisOCPRunTest, WindowDoesNotCloseWhileTheCommandRuns)
{
    script.rows = 3;
    MainWindowServices s = sisocpServices();
    bool closedDuringRun = true;
    s.createSisOCPService = [this, &closedDuringRun] {
        // The clerk presses "Sair" while the service works.
        child<QPushButton>(*script.window, QStringLiteral("spfechar"))->click();
        closedDuringRun = !script.window->isVisible();
        return std::make_unique<ScriptedSisOCP>(script);
    };
    const auto window = openSisOCPPage(std::move(s));
    child<QComboBox>(*window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->setText(outputFile());
    child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->click();
    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(QFileInfo::exists(outputFile()));
    EXPECT_TRUE(window->close());
}

} // namespace

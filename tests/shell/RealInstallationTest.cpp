// The main window as main() builds it: the database services of makeDatabaseServices on a demo
// installation in a temporary folder (embedded Firebird, the generator's own local-mode Qalo.ini
// given the way "--ini" gives it), with only the clerk's boxes and pickers recorded.
#include "ShellTestFixture.h"

#include "CliProcess.h"
#include "DemoGenerator.h"
#include "ProcessFiles.h"
#include "RecordingCommandHost.h"
#include "controls/TEvNumEdit.h"
#include "db/IniFile.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "db/firebird/ConnectionParams.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "services/YearDatabase.h"
#include "shell/DatabaseServices.h"
#include "shell/RadioGroup.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/SisOCPService.h"

#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#endif

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

const QString sisadiErrorHeading =
    QStringLiteral("Os Empenhos abaixo possuem CPF do Fornecedor vazio e devem ser inseridos manualmente no SisAdi:");

// A window and the connection it works on; the connection is declared first so that it outlives
// the window, as main() keeps it.
struct RealWindow
{
    std::unique_ptr<db::TConexao> conexao;
    std::unique_ptr<TFrmPrincipalSP> window;
};

// The lines of a file written for the TCE-SP programs: each must end with CR LF, the last too.
QList<QByteArray> crlfLines(const QByteArray &bytes, bool &wellEnded)
{
    wellEnded = bytes.endsWith("\r\n");
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (!line.endsWith('\r') || line.count('\r') != 1)
            wellEnded = false;
        line.chop(1);
    }
    return lines;
}

class RealInstallationTest : public ShellTest
{
protected:
    // One demo installation for the suite: generating it is the slow part. Tests that change it
    // (Param.ini, the entity's CGC) put it back.
    static void SetUpTestSuite()
    {
        installationDir = new QTemporaryDir;
        demo::DemoGenerator::Options options;
        options.folder = installationDir->path();
        options.year = 2026;
        // The same data the batch tool's tests use: among it advances of suppliers without CPF.
        options.payments = 400;
        summary = demo::DemoGenerator::generate(options);
    }
    static void TearDownTestSuite()
    {
        delete installationDir;
        installationDir = nullptr;
    }

    static inline QTemporaryDir *installationDir = nullptr;
    static inline demo::DemoGenerator::Summary summary;

    db::PathEnvironment savedEnvironment;
    int endRequests = 0;

    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NE(installationDir, nullptr);
        ASSERT_TRUE(QFileInfo::exists(summary.yearlyDatabase));
        QFile::remove(paramIni());
        savedEnvironment = db::PathEnvironment::current();
        useSettingsFile(summary.settingsFile);
    }

    void TearDown() override
    {
        db::PathEnvironment::setCurrent(savedEnvironment);
        db::SettingsPaths::resetProfileMemory();
        QFile::remove(paramIni());
        ShellTest::TearDown();
    }

    static QString installationRoot() { return installationDir->path() + QStringLiteral("/QALO_8/"); }
    static QString paramIni() { return installationRoot() + QStringLiteral("Param.ini"); }

    // The program lives in its own folder; the settings come from the given file, as with
    // "vediv --ini <file>". The connections read the same environment as the window.
    db::PathEnvironment installationEnvironment(const QString &settingsFile) const
    {
        db::PathEnvironment env = environment();
        env.userConfigFolder = temp.path() + QStringLiteral("/home/.config");
        env.settingsFileOverride = settingsFile;
        return env;
    }
    void useSettingsFile(const QString &settingsFile)
    {
        db::SettingsPaths::resetProfileMemory();
        db::PathEnvironment::setCurrent(installationEnvironment(settingsFile));
    }

    // main()'s window: makeDatabaseServices on the connection the caller keeps. Only the end
    // request is recorded: the real one would end this test program.
    std::unique_ptr<RealWindow> buildWindow(bool show = true)
    {
        auto real = std::make_unique<RealWindow>();
        MainWindowServices services = makeDatabaseServices(real->conexao);
        services.endApplication = [this] { ++endRequests; };
        real->window =
            std::make_unique<TFrmPrincipalSP>(std::move(services), db::PathEnvironment::current(), desktop());
        if (show && real->window->startedUp()) {
            real->window->show();
            QCoreApplication::processEvents();
        }
        return real;
    }

    // Closes the window the way "Sair" does (Param.ini written), then lets it and its connection go.
    static void closeWindow(std::unique_ptr<RealWindow> &real)
    {
        EXPECT_TRUE(real->window->close());
        real.reset();
    }

    // A separate attachment to the year's database, for what a test must see or change behind
    // the window.
    static std::unique_ptr<firebird::Database> attachYearly()
    {
        firebird::ConnectionParams params;
        params.database = summary.yearlyDatabase;
        params.userName = QStringLiteral("QALOADM8");
        auto database = std::make_unique<firebird::Database>(params);
        database->attach();
        return database;
    }
    static QString cadcliField(firebird::Database &database, const QString &column)
    {
        firebird::Query query(database, QStringLiteral("select * from cadcli"));
        query.open();
        return query.isEmpty() ? QString() : query.field(column).asText();
    }
    static void setCgc(const QString &cgc)
    {
        const auto database = attachYearly();
        firebird::Statement update(*database, QStringLiteral("UPDATE CADCLI SET CGC = :CGC"));
        update.setText(u"CGC", cgc);
        update.execute();
        database->detach();
    }

    // vediv-cli on the installation's settings, as a process of its own with this test's home; it must succeed.
    void runBatchTool(const QStringList &arguments)
    {
        const vediv::testing::ProcessResult batch =
            vediv::testing::runCli(QStringList{QStringLiteral("--ini"), summary.settingsFile} + arguments, temp.path());
        ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    }

    QString lineText(const QWidget &window, const char16_t *name)
    {
        return child<QLineEdit>(window, QString::fromUtf16(name))->text();
    }
    void setLineText(const QWidget &window, const char16_t *name, const QString &value)
    {
        child<QLineEdit>(window, QString::fromUtf16(name))->setText(value);
    }
};

TEST_F(RealInstallationTest, StartsUpOnTheInstallationAndOpensTheWindowsConnection)
{
    // The updater beside the program gives the caption its date and the version.
    const QString updater = programFolder + QStringLiteral("varelo8.exe");
    writeBytes(updater, QByteArrayLiteral("MZ"));
    const QDateTime changed(QDate(2026, 3, 9), QTime(14, 5, 7));
    {
        QFile file(updater);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }

    const auto real = buildWindow();
    const TFrmPrincipalSP &window = *real->window;

    ASSERT_TRUE(window.startedUp());
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("QALO 8.0 - MODULO TCE-SP - Atualizado dia 09/03/2026 14:05:07 - Vrs. ")
                  + TFrmPrincipalSP::GetBuildInfo());
    EXPECT_EQ(window.statusPanelText(0), QStringLiteral("2026"));
    EXPECT_FALSE(window.statusPanelText(1).isEmpty());
    EXPECT_EQ(window.monthNames().size(), 12);
    EXPECT_EQ(window.serverFolder(), installationRoot());
    EXPECT_EQ(window.paramIniPath(), paramIni());

    // Conexao is open on the year's database of the installation, and serves the entity query.
    ASSERT_NE(real->conexao, nullptr);
    EXPECT_TRUE(real->conexao->Connected());
    EXPECT_EQ(QFileInfo(real->conexao->database().params().database).canonicalFilePath(),
              QFileInfo(summary.yearlyDatabase).canonicalFilePath());
    EXPECT_EQ(db::readEntityValues(real->conexao->database()).clnt1,
              QStringLiteral("PREFEITURA MUNICIPAL DE SANTA AURORA DO OESTE"));

    // Shown: a Param.ini that does not exist leaves the layout's paths; the "Anexos" page is up.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(lineText(window, u"edDirSISOCP"), QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
    EXPECT_FALSE(child<QWidget>(window, QStringLiteral("tsAnexos"))->isHidden());
}

TEST_F(RealInstallationTest, SisOCPPageWritesTheFileOfTheFirstSemester)
{
    const auto real = buildWindow();
    const TFrmPrincipalSP &window = *real->window;
    ASSERT_TRUE(window.startedUp());
    child<QPushButton>(window, QStringLiteral("SpeedButton5"))->click();
    auto *semester = child<QComboBox>(window, QStringLiteral("cbSemestre"));
    semester->setCurrentIndex(semester->findText(QStringLiteral("1º Semestre")));
    ASSERT_EQ(semester->currentText(), QStringLiteral("1º Semestre"));
    const QString output = temp.path() + QStringLiteral("/sisocp/Imp_QALO.txt");
    setLineText(window, u"edDirSISOCP", output);

    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("SpeedButton6")), Qt::LeftButton);

    waitForRun(window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // The folder did not exist: the clerk was asked, said yes, and was told of the file.
    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("A Pasta \"") + temp.path()
                                           + QStringLiteral("/sisocp/\" não foi encontrada ! Deseja Criá-la ?"));
    const QString done = boxes->messages[1].text;
    EXPECT_TRUE(done == QStringLiteral("Arquivo SisOCP criado com sucesso!")
                || done.startsWith(QStringLiteral("Arquivo SisOCP criado com sucesso!\r\nAviso: ")))
        << done.toStdString();
    EXPECT_EQ(boxes->messages[1].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(boxes->messages[1].icon, MessageIcon::Information);
    EXPECT_FALSE(window.commandRunning());

    const QByteArray bytes = readBytes(output);
    bool wellEnded = false;
    const QList<QByteArray> lines = crlfLines(bytes, wellEnded);
    EXPECT_TRUE(wellEnded) << "every line, the last too, must end with CR LF";
    ASSERT_GE(lines.size(), 3) << bytes.left(400).toStdString();
    EXPECT_EQ(lines[0], QByteArray("10000000000")
                            + QByteArray("PREFEITURA MUNICIPAL DE SANTA AURORA DO OESTE").leftJustified(60, ' '));
    int groups = 0;
    int items = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        SCOPED_TRACE(line.toStdString());
        ASSERT_FALSE(line.isEmpty());
        if (line.at(0) == '2') {
            ++groups;
            EXPECT_EQ(line.size(), 57);
            // First semester of 2026.
            EXPECT_TRUE(line.startsWith("212026"));
        } else {
            ++items;
            EXPECT_EQ(line.at(0), '3');
            EXPECT_EQ(line.size(), 260);
        }
    }
    EXPECT_GT(groups, 0);
    EXPECT_GT(items, groups);
    EXPECT_EQ(lines[1].at(0), '2');

    // The window gave the command what the clerk sees: the status bar's year, the page's 80000,00
    // and the entity of CADCLI; the same command run directly on that database writes the same bytes.
    vediv::testing::RecordingCommandHost host;
    db::TConexao &conexao = *real->conexao;
    sisocp::GerarSisOCPCommand command(
        host, [&conexao] { return services::YearDatabase::sisocpEntity(db::readEntityValues(conexao.database())); },
        [&conexao] { return std::make_unique<ordemcronologica::TOrdemCronologicaService>(&conexao.database()); },
        [&conexao] { return std::make_unique<sisocp::TSisOCPService>(&conexao.database()); });
    const QString direct = temp.path() + QStringLiteral("/sisocp/direto.txt");
    const sisocp::GerarSisOCPCommand::Inputs inputs{
        sisocp::Semestre::Primeiro, vediv::Exercicio(QStringLiteral("2026")), Money::fromUnits(80000), direct};
    ASSERT_EQ(command.run(inputs), sisocp::GerarSisOCPCommand::Outcome::Created);
    EXPECT_EQ(readBytes(direct), bytes);
    EXPECT_EQ(host.messages.back().text, done);
}

TEST_F(RealInstallationTest, SisADIPageWritesTheFileAndListsTheAdvancesWithoutCpf)
{
    const auto real = buildWindow();
    const TFrmPrincipalSP &window = *real->window;
    ASSERT_TRUE(window.startedUp());
    child<QPushButton>(window, QStringLiteral("SpeedButton7"))->click();
    const QString output = temp.path() + QStringLiteral("/SisAdi/SisAdi_QALO.txt");
    setLineText(window, u"edDirSisadi", output);
    setLineText(window, u"edElaborador", QStringLiteral("José Conceição"));
    setLineText(window, u"edResponsavel", QStringLiteral("Maria Antônia"));

    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("SpeedButton8")), Qt::LeftButton);

    waitForRun(window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo SisAdi criado com sucesso!"));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Sucesso"));
    // The list comes after the success box, headed by the court's instruction, one commitment a line.
    ASSERT_EQ(boxes->errorLists.size(), 1u);
    const QStringList &errors = boxes->errorLists[0];
    ASSERT_GE(errors.size(), 3);
    EXPECT_EQ(errors[0], sisadiErrorHeading);
    EXPECT_EQ(errors[1], QString());
    for (const QString &line : errors.mid(2))
        EXPECT_TRUE(line.startsWith(QStringLiteral("Empenho: "))) << line.toStdString();
    EXPECT_FALSE(window.commandRunning());

    const QByteArray bytes = readBytes(output);
    bool wellEnded = false;
    const QList<QByteArray> lines = crlfLines(bytes, wellEnded);
    EXPECT_TRUE(wellEnded);
    ASSERT_GE(lines.size(), 2) << bytes.left(400).toStdString();
    // Header: the entity, MEXER's year, the two names in code page 1252, the count of advances.
    EXPECT_TRUE(lines[0].startsWith("PREFEITURA MUNICIPAL DE SANTA AURORA DO OESTE,2026,Jos\xe9 Concei\xe7\xe3o,"
                                    "Maria Ant\xf4nia,"))
        << lines[0].toStdString();
    // The header counts every advance of the year, those left out for their CPF too.
    EXPECT_EQ(lines[0].split(',').value(4).toInt(), (lines.size() - 1) + (errors.size() - 2)) << lines[0].toStdString();
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].count(','), 7) << lines[i].toStdString();
}

TEST_F(RealInstallationTest, PathsAreRememberedPerEntityAcrossRuns)
{
    const QString cgc = [] {
        const auto database = attachYearly();
        return cadcliField(*database, QStringLiteral("CGC"));
    }();
    ASSERT_FALSE(cgc.isEmpty());
    const QString section = QStringLiteral("VEDIV-") + cgc;

    // First run: the clerk types the paths and names, then leaves.
    auto first = buildWindow();
    ASSERT_TRUE(first->window->startedUp());
    setLineText(*first->window, u"edPlanAD", QStringLiteral("/dados/Planilha Adiantamentos.xls"));
    child<RadioGroup>(*first->window, QStringLiteral("rgLimpar"))->setItemIndex(1);
    setLineText(*first->window, u"edDirSISOCP", QStringLiteral("/dados/sisocp/Imp_QALO.txt"));
    setLineText(*first->window, u"edDirSisadi", QStringLiteral("/dados/sisadi/SisAdi_QALO.txt"));
    setLineText(*first->window, u"edElaborador", QStringLiteral("José Conceição"));
    setLineText(*first->window, u"edResponsavel", QStringLiteral("Maria Antônia"));
    closeWindow(first);

    const db::IniFile written(paramIni());
    EXPECT_TRUE(written.sectionExists(section)) << readBytes(paramIni()).toStdString();
    EXPECT_EQ(written.readString(section, u"SISOCP_Diretorio"), QStringLiteral("/dados/sisocp/Imp_QALO.txt"));
    EXPECT_EQ(written.readString(section, u"Limpar_Planilha"), QStringLiteral("1"));

    // Second run on the same installation: everything is back.
    auto second = buildWindow();
    ASSERT_TRUE(second->window->startedUp());
    EXPECT_EQ(lineText(*second->window, u"edPlanAD"), QStringLiteral("/dados/Planilha Adiantamentos.xls"));
    EXPECT_EQ(child<RadioGroup>(*second->window, QStringLiteral("rgLimpar"))->itemIndex(), 1);
    EXPECT_EQ(lineText(*second->window, u"edDirSISOCP"), QStringLiteral("/dados/sisocp/Imp_QALO.txt"));
    EXPECT_EQ(lineText(*second->window, u"edDirSisadi"), QStringLiteral("/dados/sisadi/SisAdi_QALO.txt"));
    EXPECT_EQ(lineText(*second->window, u"edElaborador"), QStringLiteral("José Conceição"));
    EXPECT_EQ(lineText(*second->window, u"edResponsavel"), QStringLiteral("Maria Antônia"));
    closeWindow(second);

    // Another entity on the same server folder: its own section, starting from the layout.
    const QString otherCgc = QStringLiteral("12.345.678/0001-95");
    setCgc(otherCgc);
    auto other = buildWindow();
    ASSERT_TRUE(other->window->startedUp());
    EXPECT_EQ(lineText(*other->window, u"edPlanAD"), QString());
    EXPECT_EQ(child<RadioGroup>(*other->window, QStringLiteral("rgLimpar"))->itemIndex(), 0);
    EXPECT_EQ(lineText(*other->window, u"edDirSISOCP"),
              QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
    EXPECT_EQ(lineText(*other->window, u"edElaborador"), QString());
    setLineText(*other->window, u"edDirSISOCP", QStringLiteral("/camara/Imp_QALO.txt"));
    setLineText(*other->window, u"edElaborador", QStringLiteral("Outro Elaborador"));
    closeWindow(other);

    // Back to the first entity: its paths, untouched by the other's run.
    setCgc(cgc);
    auto again = buildWindow();
    ASSERT_TRUE(again->window->startedUp());
    EXPECT_EQ(lineText(*again->window, u"edDirSISOCP"), QStringLiteral("/dados/sisocp/Imp_QALO.txt"));
    EXPECT_EQ(lineText(*again->window, u"edElaborador"), QStringLiteral("José Conceição"));
    closeWindow(again);

    const db::IniFile both(paramIni());
    EXPECT_EQ(both.readString(QStringLiteral("VEDIV-") + otherCgc, u"SISOCP_Diretorio"),
              QStringLiteral("/camara/Imp_QALO.txt"));
    EXPECT_EQ(both.readString(QStringLiteral("VEDIV-") + otherCgc, u"SISADI_Elaborador"),
              QStringLiteral("Outro Elaborador"));
    EXPECT_EQ(both.readString(section, u"SISOCP_Diretorio"), QStringLiteral("/dados/sisocp/Imp_QALO.txt"));
    EXPECT_EQ(both.readString(section, u"SISADI_Elaborador"), QStringLiteral("José Conceição"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RealInstallationTest, MissingYearDatabaseShowsTheBoxAndAsksTheApplicationToEnd)
{
    // The installation's own settings, but a year that has no database there.
    const QString settingsFile = temp.path() + QStringLiteral("/outro-ano/Qalo.ini");
    QByteArray ini = readBytes(summary.settingsFile);
    ASSERT_TRUE(ini.contains("ano=2026\r\n"));
    ini.replace("ano=2026\r\n", "ano=2031\r\n");
    writeBytes(settingsFile, ini);
    useSettingsFile(settingsFile);
    ASSERT_FALSE(QFileInfo::exists(installationRoot() + QStringLiteral("ARQ2031/QALO2031.FDB")));

    const auto real = buildWindow();

    EXPECT_FALSE(real->window->startedUp());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text,
              QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(endRequests, 1);
    EXPECT_FALSE(real->window->isVisible());
    // Nothing was connected, nothing created in its place, and no settings were written.
    EXPECT_EQ(real->conexao, nullptr);
    EXPECT_FALSE(QFileInfo::exists(installationRoot() + QStringLiteral("ARQ2031/QALO2031.FDB")));
    EXPECT_FALSE(QFileInfo::exists(paramIni()));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// The day's payment queues on the installation: the entity's deadline comes from its section of
// Param.ini; a deadline that is no number of days is the clerk's to mend, told in a box, and nothing
// is shown. Once mended, the same row shows the day.
TEST_F(RealInstallationTest, FilaDePagamentosTellsAWrongParamIniDeadlineInABox)
{
    const QString cgc = [] {
        const auto database = attachYearly();
        return cadcliField(*database, QStringLiteral("CGC"));
    }();
    ASSERT_FALSE(cgc.isEmpty());
    const auto writeDeadline = [&cgc](const QByteArray &value) {
        writeBytes(paramIni(), QByteArrayLiteral("[VEDIV-") + cgc.toUtf8()
                                   + QByteArrayLiteral("]\r\nOrdemCronologica_PrazoPagamento=") + value
                                   + QByteArrayLiteral("\r\n"));
    };
    QStringList previews;
    QTimer closePreviews;
    closePreviews.setInterval(10);
    QObject::connect(&closePreviews, &QTimer::timeout, &closePreviews, [&previews] {
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            previews << dialog->windowTitle();
            dialog->reject();
        }
    });
    closePreviews.start();

    writeDeadline("quinze");
    auto real = buildWindow();
    ASSERT_TRUE(real->window->startedUp());
    auto *view = child<QTreeWidget>(*real->window, QStringLiteral("ListView1"));
    child<QLineEdit>(*real->window, QStringLiteral("edDiaFila"))->setText(QStringLiteral("30/06/2026"));
    boxes->messages.clear();
    const QRect row = view->visualItemRect(view->topLevelItem(3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 40, row.center().y()));
    waitForRun(*real->window);

    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text,
              QStringLiteral("Param.ini: prazo de pagamento inválido em OrdemCronologica_PrazoPagamento: \"quinze\".\r"
                             "Informe o número de dias após a liquidação (por exemplo 30)."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    real.reset();

    writeDeadline("30");
    real = buildWindow();
    ASSERT_TRUE(real->window->startedUp());
    view = child<QTreeWidget>(*real->window, QStringLiteral("ListView1"));
    child<QLineEdit>(*real->window, QStringLiteral("edDiaFila"))->setText(QStringLiteral("30/06/2026"));
    boxes->messages.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 40, row.center().y()));
    waitForRun(*real->window);
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_EQ(previews, QStringList{QStringLiteral("Fila de pagamentos em 30/06/2026")});
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

#ifdef Q_OS_LINUX
using vediv::test::processHasFileOpen;

// The program itself, as the clerk starts it: "vediv --ini <Qalo.ini>" opens the window on the
// year's database and stays up; a termination signal ends it through its event loop (a Firebird
// client left to handle the signal would shut its engine down and keep the window open).
TEST_F(RealInstallationTest, ProgramStartsOnTheInstallationAndEndsOnTermination)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), temp.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.path() + QStringLiteral("/home/.config"));
    env.remove(QStringLiteral("APPDATA"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(temp.path());
    program.start(QStringLiteral(VEDIV_PROGRAM_PATH), {QStringLiteral("--ini"), summary.settingsFile});
    ASSERT_TRUE(program.waitForStarted());

    // Up once Conexao holds the year's database: open on ten looks in a row, longer than the
    // start-up test's attach-and-detach lasts. A not-found box would hold nothing open.
    int openLooks = 0;
    const QDeadlineTimer patience(60000);
    while (openLooks < 10 && program.state() == QProcess::Running && !patience.hasExpired()) {
        QThread::msleep(20);
        openLooks = processHasFileOpen(program.processId(), summary.yearlyDatabase) ? openLooks + 1 : 0;
    }
    const bool attached = openLooks == 10;
    ASSERT_TRUE(attached) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000)) << "SIGTERM did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
}
#endif

// The threshold typed through the page's numeric field reaches the SisOCP command exactly: the
// window writes the same file as the batch tool given the same amount.
TEST_F(RealInstallationTest, ThresholdTypedInTheFieldGivesTheBatchToolsFile)
{
    auto real = buildWindow();
    const TFrmPrincipalSP &window = *real->window;
    ASSERT_TRUE(window.startedUp());
    child<QPushButton>(window, QStringLiteral("SpeedButton5"))->click();
    child<QComboBox>(window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    const QString fromWindow = temp.path() + QStringLiteral("/janela/Imp_QALO.txt");
    QDir().mkpath(temp.path() + QStringLiteral("/janela"));
    setLineText(window, u"edDirSISOCP", fromWindow);
    auto *threshold = child<controls::TEvNumEdit>(window, QStringLiteral("edtAcima"));
    threshold->selectAll();
    QTest::keyClicks(threshold, QStringLiteral("1500.01"));
    EXPECT_EQ(threshold->text(), QStringLiteral("1500,01"));

    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("SpeedButton6")), Qt::LeftButton);

    waitForRun(window);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_TRUE(boxes->messages[0].text.startsWith(QStringLiteral("Arquivo SisOCP criado com sucesso!")));
    const QByteArray windowFile = readBytes(fromWindow);
    ASSERT_TRUE(windowFile.startsWith("1"));
    // The window lets the embedded database go before the batch tool opens it.
    closeWindow(real);

    const QString fromBatch = temp.path() + QStringLiteral("/lote/Imp_QALO.txt");
    runBatchTool({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                  QStringLiteral("--acima"), QStringLiteral("1500,01"), QStringLiteral("--saida"), fromBatch});
    EXPECT_EQ(readBytes(fromBatch), windowFile);
}

TEST_F(RealInstallationTest, WindowAndBatchToolWriteTheSameSisOCPAndSisADIFiles)
{
    const QString elaborador = QStringLiteral("José Conceição");
    const QString responsavel = QStringLiteral("Maria Antônia");

    // The clerk's way: the SisOCP page with what it shows (first semester, 80000,00), then the SisADI page.
    auto real = buildWindow();
    const TFrmPrincipalSP &window = *real->window;
    ASSERT_TRUE(window.startedUp());
    QDir().mkpath(temp.path() + QStringLiteral("/janela"));
    const QString sisocpFromWindow = temp.path() + QStringLiteral("/janela/Imp_QALO.txt");
    const QString sisadiFromWindow = temp.path() + QStringLiteral("/janela/SisAdi_QALO.txt");
    child<QPushButton>(window, QStringLiteral("SpeedButton5"))->click();
    child<QComboBox>(window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    setLineText(window, u"edDirSISOCP", sisocpFromWindow);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("SpeedButton6")), Qt::LeftButton);
    waitForRun(window);
    child<QPushButton>(window, QStringLiteral("SpeedButton7"))->click();
    setLineText(window, u"edDirSisadi", sisadiFromWindow);
    setLineText(window, u"edElaborador", elaborador);
    setLineText(window, u"edResponsavel", responsavel);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("SpeedButton8")), Qt::LeftButton);
    waitForRun(window);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_TRUE(boxes->messages[0].text.startsWith(QStringLiteral("Arquivo SisOCP criado com sucesso!")));
    EXPECT_EQ(boxes->messages[1].text, QStringLiteral("Arquivo SisAdi criado com sucesso!"));
    const QByteArray sisocpWindow = readBytes(sisocpFromWindow);
    const QByteArray sisadiWindow = readBytes(sisadiFromWindow);
    ASSERT_TRUE(sisocpWindow.startsWith("1")) << sisocpWindow.left(200).toStdString();
    ASSERT_TRUE(sisadiWindow.contains("\r\n")) << sisadiWindow.left(200).toStdString();
    closeWindow(real);

    // The batch tool's way, with its defaults for what the window showed.
    const QString sisocpFromBatch = temp.path() + QStringLiteral("/lote/Imp_QALO.txt");
    const QString sisadiFromBatch = temp.path() + QStringLiteral("/lote/SisAdi_QALO.txt");
    runBatchTool({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                  QStringLiteral("--saida"), sisocpFromBatch});
    // Advances without CPF are listed and the tool still succeeds, as the window does.
    runBatchTool({QStringLiteral("sisadi"), QStringLiteral("--saida"), sisadiFromBatch, QStringLiteral("--elaborador"),
                  elaborador, QStringLiteral("--responsavel"), responsavel});
    EXPECT_EQ(readBytes(sisocpFromBatch), sisocpWindow);
    EXPECT_EQ(readBytes(sisadiFromBatch), sisadiWindow);
}

} // namespace

// The error handler end to end, on the private Firebird server that CTest starts: the window as
// main() builds it (handler, window, data module), a demo installation in server mode, and
// attachments ended behind the program's back as a dropped network or a server shut-down would.
#include "ShellTestFixture.h"

#include "SilentRelay.h"
#include "TestServer.h"
#include "db/ConnectionTestSupport.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "db/TDM.h"
#include "db/firebird/Database.h"
#include "db/firebird/Statement.h"
#include "shell/ApplicationErrorHandler.h"
#include "shell/CommandRunner.h"
#include "shell/DatabaseServices.h"
#include "shell/MainWindowCommandHost.h"
#include "sisocp/ISisOCPService.h"
#include "sisocp/SisOCPService.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <atomic>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

const QString Connection = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

class ErrorHandlerServerTest : public ShellTest
{
protected:
    static void SetUpTestSuite()
    {
        // Made by the demo program, so that this process never holds the files in embedded mode
        // while the server opens them.
        installationDir = new QTemporaryDir;
        demoErrors = makeInstallation(installationDir->path());
        demoFinished = demoErrors.isEmpty();
    }
    // The demo's installation for the year 2026 in `folder`; the demo program's errors when it failed.
    static QString makeInstallation(const QString &folder)
    {
        QProcess demo;
        demo.start(QStringLiteral(VEDIV_DEMO_PATH), {folder, QStringLiteral("--pagamentos"), QStringLiteral("600"),
                                                     QStringLiteral("--ano"), QStringLiteral("2026")});
        if (demo.waitForFinished(vediv::testing::ProgramBoundMs) && demo.exitStatus() == QProcess::NormalExit
            && demo.exitCode() == 0)
            return QString();
        return QStringLiteral("the demo program failed: ") + QString::fromUtf8(demo.readAllStandardError());
    }
    static void TearDownTestSuite()
    {
        delete installationDir;
        installationDir = nullptr;
    }
    static inline QTemporaryDir *installationDir = nullptr;
    static inline bool demoFinished = false;
    static inline QString demoErrors;

    test::TestServer server;
    db::PathEnvironment savedEnvironment;
    QString settingsFile;
    int endRequests = 0;

    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(demoFinished) << demoErrors.toStdString();
        QString reason;
        const std::optional<test::TestServer> found =
            test::TestServer::find(QStringLiteral(VEDIV_FB_SERVER_STATE), &reason);
        ASSERT_TRUE(found.has_value()) << reason.toStdString();
        server = *found;

        settingsFile = temp.path() + QStringLiteral("/Qalo.ini");
        reachInstallationThrough(server.hostAndPort);
        savedEnvironment = db::PathEnvironment::current();
        db::SettingsPaths::resetProfileMemory();
        db::PathEnvironment::setCurrent(installationEnvironment());
    }

    void TearDown() override
    {
        db::PathEnvironment::setCurrent(savedEnvironment);
        db::SettingsPaths::resetProfileMemory();
        ShellTest::TearDown();
    }

    db::PathEnvironment installationEnvironment() const
    {
        db::PathEnvironment env = environment();
        env.userConfigFolder = temp.path() + QStringLiteral("/home/.config");
        env.settingsFileOverride = settingsFile;
        // The server's user, as the suite's test server was set up.
        env.environment = [](const QString &name) -> std::optional<QString> {
            if (!qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
                return std::nullopt;
            return qEnvironmentVariable(name.toLocal8Bit().constData());
        };
        return env;
    }

    // The demo's installation (the suite's, or the one made in `folder`), reached through the server
    // at `hostAndPort` ("127.0.0.1/<port>").
    void reachInstallationThrough(const QString &hostAndPort, const QString &folder = QString())
    {
        const QString installation = (folder.isEmpty() ? installationDir->path() : folder) + QStringLiteral("/QALO_8");
        writeBytes(settingsFile, QStringLiteral("[QALO]\r\nano=2026\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                                "Caminho_Base_Dados=%2/\r\nDiretorio_Servidor=%2/\r\n")
                                     .arg(hostAndPort, installation)
                                     .toUtf8());
        db::SettingsPaths::resetProfileMemory();
    }

    // The window's SisOCP service, in small parts, whose attachments are lost as the first row is
    // reported (see LosingMidRows): the run then reads the database again.
    static std::unique_ptr<sisocp::ISisOCPService> losingMidRows(std::unique_ptr<sisocp::ISisOCPService> service,
                                                                 std::function<void()> lose);

    // The next SisOCP run of the window, without restarting it, ends with the success box.
    void expectTheNextRunWritesItsFile(TFrmPrincipalSP &window)
    {
        boxes->messages.clear();
        child<QPushButton>(window, QStringLiteral("SpeedButton6"))->click();
        waitForRun(window);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(boxes->messages.empty());
        EXPECT_TRUE(boxes->messages.back().text.startsWith(QStringLiteral("Arquivo SisOCP criado com sucesso!")))
            << boxes->messages.back().text.toStdString();
    }

    // The window and the data module as main() makes them after the handler: the window on `services`,
    // the data module reporting through the window, both known to the handler until they go.
    struct AsMainBuildsIt
    {
        AsMainBuildsIt(ErrorHandlerServerTest &test, ApplicationErrorHandler &handler, MainWindowServices services)
            : handler(handler), window(std::move(services), db::PathEnvironment::current(), test.desktop()),
              dataModuleHost(window, *window.boxes(), nullptr, nullptr),
              dm({.paths = db::SettingsPaths(), .host = &dataModuleHost, .endApplication = [&test] {
                      ++test.endRequests;
                  }})
        {
            handler.setBoxes(window.boxes());
            handler.setDataModule(&dm);
        }
        ~AsMainBuildsIt() { handler.setDataModule(nullptr); }

        ApplicationErrorHandler &handler;
        TFrmPrincipalSP window;
        MainWindowCommandHost dataModuleHost;
        db::TDM dm;
    };

    // The clerk asks the window for the first semester's SisOCP file in the test's folder; the path.
    QString startSisOCPRun(TFrmPrincipalSP &window)
    {
        child<QPushButton>(window, QStringLiteral("SpeedButton5"))->click();
        const QString output = temp.path() + QStringLiteral("/Imp_QALO.txt");
        child<QLineEdit>(window, QStringLiteral("edDirSISOCP"))->setText(output);
        child<QComboBox>(window, QStringLiteral("cbSemestre"))->setCurrentIndex(0);
        boxes->messages.clear();
        child<QPushButton>(window, QStringLiteral("SpeedButton6"))->click();
        return output;
    }

    // A separate attachment to the year's database, to end the program's attachments from.
    std::unique_ptr<firebird::Database> attachKiller(const db::TConexao &conexao)
    {
        auto killer = std::make_unique<firebird::Database>(conexao.Params().toClientParams());
        killer->attach();
        return killer;
    }
};

// Where the run is when its attachments end.
enum class Loss { BeforeThePayments, WhileTheRowsAreCompleted };

// The window's SisOCP service, but the attachments end as the first row is reported: the run is
// then completing its rows, and its next reading of the database fails.
class LosingMidRows : public sisocp::ISisOCPService
{
public:
    LosingMidRows(std::unique_ptr<sisocp::ISisOCPService> inner, std::function<void()> lose)
        : m_inner(std::move(inner)), m_lose(std::move(lose))
    {
    }

    std::unique_ptr<sisocp::TSisOCPResultado> Processar(const sisocp::TSisOCPParametros &params,
                                                        const sisocp::TProgressoSisOCPEvent &progress) override
    {
        return m_inner->Processar(params, [&](int position, int total, const QString &message) {
            if (total > 0 && m_lose)
                std::exchange(m_lose, nullptr)();
            if (progress)
                progress(position, total, message);
        });
    }
    void GerarLinhasArquivo(const sisocp::TSisOCPItemList &items, const sisocp::TSisOCPParametros &params,
                            QStringList &lines) override
    {
        m_inner->GerarLinhasArquivo(items, params, lines);
    }
    void SalvarArquivo(const QStringList &lines, const QString &path) override { m_inner->SalvarArquivo(lines, path); }
    void SalvarResultado(const sisocp::TSisOCPResultado &result, const QString &path) override
    {
        m_inner->SalvarResultado(result, path);
    }

private:
    std::unique_ptr<sisocp::ISisOCPService> m_inner;
    std::function<void()> m_lose;
};

std::unique_ptr<sisocp::ISisOCPService> ErrorHandlerServerTest::losingMidRows(
    std::unique_ptr<sisocp::ISisOCPService> service, std::function<void()> lose)
{
    // Small parts: the run reads the database again after its first row is reported.
    if (auto *sisocp = dynamic_cast<sisocp::TSisOCPService *>(service.get()))
        sisocp->setCommitmentsPerPart(4);
    return std::make_unique<LosingMidRows>(std::move(service), std::move(lose));
}

class LostConnectionTest : public ErrorHandlerServerTest, public ::testing::WithParamInterface<Loss>
{ };

// Before the payments are read or while their rows are completed (a database failure inside the
// rows): the clerk meets the suite's connection box, not a failed export quoting the engine.
TEST_P(LostConnectionTest, DuringASisOCPRunIsShownAndTheNextRunSucceeds)
{
    const Loss loss = GetParam();
    // As main() does: the handler, the window, then the data module.
    ApplicationErrorHandler handler(boxes, db::PathEnvironment::current());
    std::unique_ptr<db::TConexao> conexao;
    MainWindowServices services = makeDatabaseServices(conexao);
    services.endApplication = [this] { ++endRequests; };
    // The attachments end once the run has read the entity and is about to read the payments.
    std::function<void()> duringRun;
    const auto createService = services.createSisOCPService;
    services.createSisOCPService = [&]() {
        // Made first: making a service may open the connection again, which would heal the loss.
        auto service = createService();
        if (duringRun && loss == Loss::WhileTheRowsAreCompleted) {
            return losingMidRows(std::move(service), std::exchange(duringRun, nullptr));
        }
        if (duringRun)
            std::exchange(duringRun, nullptr)();
        return service;
    };
    AsMainBuildsIt program(*this, handler, std::move(services));
    TFrmPrincipalSP &window = program.window;
    db::TDM &dm = program.dm;
    ASSERT_TRUE(window.startedUp()) << failures.join(QLatin1Char('\n')).toStdString();
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(conexao, nullptr);

    dm.Conexao.Open();
    const qint64 dataModuleFirst = connections_test::attachmentId(dm.Conexao.database());
    const qint64 windowFirst = connections_test::attachmentId(conexao->database());
    const auto killer = attachKiller(dm.Conexao);
    duringRun = [&] {
        connections_test::killAttachment(*killer, windowFirst);
        connections_test::killAttachment(*killer, dataModuleFirst);
    };

    const QString output = startSisOCPRun(window);
    waitForRun(window);

    // The clerk sees the connection box and nothing of Firebird's own path; no partial file.
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_TRUE(boxes->messages[0].text.startsWith(Connection)) << boxes->messages[0].text.toStdString();
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_FALSE(window.commandRunning());
    // DM.Conexao was reconnected with tag 1, without the program ending.
    EXPECT_EQ(dm.Conexao.Tag(), 1);
    EXPECT_TRUE(dm.Conexao.Connected());
    EXPECT_NE(connections_test::attachmentId(dm.Conexao.database()), dataModuleFirst);
    EXPECT_EQ(endRequests, 0);

    // The next run, without restarting: the window's connection connects again at its next use.
    expectTheNextRunWritesItsFile(window);
    EXPECT_TRUE(QFileInfo::exists(output));
    killer->detach();
}

INSTANTIATE_TEST_SUITE_P(ErrorHandlerServerTest, LostConnectionTest,
                         ::testing::Values(Loss::BeforeThePayments, Loss::WhileTheRowsAreCompleted),
                         [](const ::testing::TestParamInfo<Loss> &info) {
                             return info.param == Loss::BeforeThePayments ? "BeforeThePayments"
                                                                          : "WhileTheRowsAreCompleted";
                         });

// The server stops answering while a SisOCP run completes its rows (the window's connection reaches
// it through a line that falls silent): "Cancelar" cannot be taken up by the server, so after a
// while the run's connection is given up on our side; the run ends with the stop's box, nothing is
// written, and the next run connects again and succeeds.
TEST_F(ErrorHandlerServerTest, CancelarEndsARunWhoseServerStoppedAnswering)
{
    test::SilentRelay relay(server.port);
    reachInstallationThrough(QStringLiteral("127.0.0.1/%1").arg(relay.port()));

    std::unique_ptr<db::TConexao> conexao;
    MainWindowServices services = makeDatabaseServices(conexao);
    services.endApplication = [this] { ++endRequests; };
    // Asked on the run's thread.
    std::atomic<bool> silenceNextRun{true};
    std::atomic<bool> silenced{false};
    const auto createService = services.createSisOCPService;
    services.createSisOCPService = [&]() {
        auto service = createService();
        if (!silenceNextRun.exchange(false))
            return service;
        return losingMidRows(std::move(service), [&] {
            relay.silence();
            silenced = true;
        });
    };
    TFrmPrincipalSP window(std::move(services), db::PathEnvironment::current(), desktop());
    ASSERT_TRUE(window.startedUp()) << failures.join(QLatin1Char('\n')).toStdString();
    window.show();
    QCoreApplication::processEvents();

    const QString output = temp.path() + QStringLiteral("/Imp_QALO.txt");
    writeBytes(output, "the file of an earlier run\r\n");
    ASSERT_EQ(startSisOCPRun(window), output);
    // The clerk presses "Cancelar" once the run waits for the silent line: its thread is inside a
    // database call, whose request the line held back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silenced.load() && relay.heldRequests() > 0; }, RunBoundMs))
        << "the run sent nothing more after the line fell silent";
    ASSERT_TRUE(window.commandRunning());
    QElapsedTimer sinceCancelar;
    sinceCancelar.start();
    child<QPushButton>(window, QStringLiteral("GA1Cancelar"))->click();
    // The promise: the run ends once the stop has been given its time, not whenever the server answers.
    const bool ended = QTest::qWaitFor([&] { return !window.commandRunning(); }, RunBoundMs);
    if (!ended)
        relay.cut(); // lets the run end, so that the window can go
    ASSERT_TRUE(ended) << "Cancelar did not end a run whose server stopped answering";
    EXPECT_GE(sinceCancelar.elapsed(), CommandRunner::AbortAfterMs - 100);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, CommandRunner::MensagemInterrompida());
    EXPECT_EQ(readBytes(output), QByteArray("the file of an earlier run\r\n"));

    // The next run connects again through the line, which passes new connections.
    expectTheNextRunWritesItsFile(window);
    EXPECT_NE(readBytes(output), QByteArray("the file of an earlier run\r\n"));
    EXPECT_EQ(endRequests, 0);
}

// The server process is killed while a SisOCP run completes its rows and started again later, as a
// clerk or an administrator would: the run ends with the connection box and writes nothing, and
// the next run of the same window, once the server is back, connects again and writes its file.
// A server of this test's own (the shared one serves the other tests meanwhile), on a demo
// installation of its own (no other server ever opened its files).
TEST_F(ErrorHandlerServerTest, AServerKilledDuringARunAndStartedAgainServesTheNextRun)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const auto serverScript = [&](const QString &action) {
        QProcess script;
        // Ports of its own: no other test's server takes this one while it is down.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VEDIV_FB_TEST_FIRST_PORT"), QStringLiteral("3150"));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral(VEDIV_FB_SERVER_SCRIPT), {action, state.path()});
        const bool finished = script.waitForFinished(60000);
        return finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0
                   ? QString()
                   : action + QStringLiteral(": ") + QString::fromUtf8(script.readAllStandardError());
    };
    ASSERT_EQ(serverScript(QStringLiteral("start")), QString());
    struct StopServer
    {
        std::function<QString(const QString &)> script;
        ~StopServer() { script(QStringLiteral("stop")); }
    } stopServer{serverScript};
    const std::optional<test::TestServer> own = test::TestServer::find(state.path());
    ASSERT_TRUE(own.has_value());
    QTemporaryDir installation;
    ASSERT_EQ(makeInstallation(installation.path()), QString());
    reachInstallationThrough(own->hostAndPort, installation.path());

    // As main() does: the handler, the window, then the data module, whose connection opens on its
    // first use.
    ApplicationErrorHandler handler(boxes, db::PathEnvironment::current());
    std::unique_ptr<db::TConexao> conexao;
    MainWindowServices services = makeDatabaseServices(conexao);
    services.endApplication = [this] { ++endRequests; };
    // Asked on the run's thread.
    std::atomic<bool> killDuringNextRun{true};
    QString killed;
    const auto createService = services.createSisOCPService;
    services.createSisOCPService = [&]() {
        auto service = createService();
        if (!killDuringNextRun.exchange(false))
            return service;
        return losingMidRows(std::move(service), [&] { killed = serverScript(QStringLiteral("kill")); });
    };
    AsMainBuildsIt program(*this, handler, std::move(services));
    TFrmPrincipalSP &window = program.window;
    db::TDM &dm = program.dm;
    ASSERT_TRUE(window.startedUp()) << failures.join(QLatin1Char('\n')).toStdString();
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();

    const QString output = startSisOCPRun(window);
    waitForRun(window);
    ASSERT_EQ(killed, QString());

    // The connection box, then the handler's reconnection of DM.Conexao meets the server still
    // down and says so; the program goes on (nothing asks it to end), nothing is written.
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_TRUE(boxes->messages[0].text.startsWith(Connection)) << boxes->messages[0].text.toStdString();
    EXPECT_EQ(boxes->messages[1].text,
              QStringLiteral("O seguinte erro ocorreu...\rErro:O servidor de banco de dados recusou a conexão: %1. "
                             "Verifique se o Firebird está no ar nesse servidor.")
                  .arg(own->hostAndPort));
    EXPECT_EQ(endRequests, 0);
    EXPECT_FALSE(dm.Conexao.Connected());
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_FALSE(window.commandRunning());

    // The server is started again; the window goes on, and so does the data module's connection.
    ASSERT_EQ(serverScript(QStringLiteral("restart")), QString());
    expectTheNextRunWritesItsFile(window);
    EXPECT_TRUE(QFileInfo::exists(output));
    dm.Conexao.Open();
    EXPECT_TRUE(dm.Conexao.Connected());
    EXPECT_EQ(endRequests, 0);
}

TEST_F(ErrorHandlerServerTest, AFailureWhileReconnectingIsShownNotLost)
{
    ApplicationErrorHandler handler(boxes, db::PathEnvironment::current());
    db::TDM dm({.paths = db::SettingsPaths(), .host = nullptr, .endApplication = [this] { ++endRequests; }});
    handler.setDataModule(&dm);
    db::SettingsPaths(db::PathEnvironment::current()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    // A server that does not answer: the before-connect step goes ahead with tag 33 and the
    // connect itself fails; that failure is shown as the second box, not lost.
    writeBytes(settingsFile, QStringLiteral("[QALO]\r\nano=2026\r\nServidor=127.0.0.1/1\r\nSO_Servidor=LINUX\r\n"
                                            "Caminho_Base_Dados=/nao/existe/\r\n")
                                 .toUtf8());
    UnhandledFailures::report(std::make_exception_ptr(Exception(QStringLiteral("Unable to complete network request"))));

    ASSERT_EQ(boxes->messages.size(), 3u);
    EXPECT_EQ(boxes->messages[0].text, Connection + QStringLiteral("Unable to complete network request"));
    // The parameter list, user name and password hidden.
    EXPECT_TRUE(boxes->messages[1].text.contains(QStringLiteral("User_Name=***********\r\n")))
        << boxes->messages[1].text.toStdString();
    EXPECT_TRUE(boxes->messages[1].text.contains(QStringLiteral("Password=***********\r\n")));
    EXPECT_FALSE(boxes->messages[1].text.contains(QStringLiteral("hvbn")));
    EXPECT_TRUE(boxes->messages[2].text.startsWith(Connection)) << boxes->messages[2].text.toStdString();
    EXPECT_EQ(dm.Conexao.Tag(), 33);
    EXPECT_FALSE(dm.Conexao.Connected());
    EXPECT_EQ(endRequests, 0);
}

TEST_F(ErrorHandlerServerTest, AMissingTableOrColumnReachesTheStructureMessagesWithItsName)
{
    ApplicationErrorHandler handler(boxes, db::PathEnvironment::current());
    db::TDM dm({.paths = db::SettingsPaths(), .host = nullptr, .endApplication = [this] { ++endRequests; }});
    handler.setDataModule(&dm);
    db::SettingsPaths(db::PathEnvironment::current()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));

    for (const QString &sql :
         {QStringLiteral("SELECT * FROM CRONO_ORDEM_NOVA"), QStringLiteral("SELECT VALOR_NOVO FROM CADCLI")}) {
        try {
            dm.qrAux.setSql(sql);
            dm.qrAux.open();
            ADD_FAILURE() << "opened " << sql.toStdString();
        } catch (...) {
            UnhandledFailures::report(std::current_exception());
        }
    }
    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_TRUE(boxes->messages[0].text.startsWith(
        QStringLiteral("A Tabela \"CRONO_ORDEM_NOVA\" não foi encontrada no banco de dados !! \r")))
        << boxes->messages[0].text.toStdString();
    EXPECT_EQ(boxes->messages[1].caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_TRUE(
        boxes->messages[1].text.startsWith(QStringLiteral("O Campo \"VALOR_NOVO\" não foi encontrado na tabela !! \r")))
        << boxes->messages[1].text.toStdString();
    EXPECT_TRUE(failures.isEmpty());
}

} // namespace

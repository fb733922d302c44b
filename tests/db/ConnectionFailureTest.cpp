// Why a database could not be opened, told apart: a missing file keeps the suite's text, every
// other cause says what happened, with the path or the server.
#include "db/ConnectionFailure.h"
#include "CliProcess.h"
#include "TestInstallation.h"
#include "db/firebird/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vediv;
using connections_test::TestInstallation;
using vediv::testing::runCli;
using Kind = db::ConnectionFailure::Kind;

namespace {

// A TCP port on this machine that accepts connections and never says a word: a server that hangs.
class SilentServer
{
public:
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
        ::listen(m_socket, 8); // the kernel completes the handshakes; nobody ever reads or writes
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_socket); }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A port that nothing listens on: bound once and released.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A local installation of 2026 whose yearly database is 64 KiB of one byte: a file, but no database.
QString yearlyFileOfBytes(const TestInstallation &installation, char byte)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    const QString path = installation.yearlyPath(QStringLiteral("2026"));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(64 * 1024, byte));
    return path;
}

class ConnectionFailureTest : public ::testing::Test
{
protected:
    void SetUp() override { db::SettingsPaths::resetProfileMemory(); }

    db::ConnectionFailure diagnose() const
    {
        return db::ConnectionFailure::diagnose(QStringLiteral("QALO2026.FDB"), QStringLiteral("D"),
                                               installation.paths(),
                                               {QStringLiteral("QALOADM8"), QStringLiteral("hvbn")});
    }

    TestInstallation installation;
};

TEST_F(ConnectionFailureTest, AnOpenDatabaseIsNoFailure)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    EXPECT_FALSE(diagnose());
}

TEST_F(ConnectionFailureTest, AMissingFileKeepsTheSuitesText)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    const db::ConnectionFailure failure = diagnose();
    EXPECT_EQ(failure.kind, Kind::NotFound);
    EXPECT_EQ(failure.message,
              QStringLiteral("Base de Dados do sistema não encontrada QALO2026.FDB!!! O Sistema será finalizado."));
}

TEST_F(ConnectionFailureTest, AFileThatIsNoDatabaseIsNamed)
{
    const QString path = yearlyFileOfBytes(installation, 'x');

    const db::ConnectionFailure failure = diagnose();
    EXPECT_EQ(failure.kind, Kind::NotADatabase) << failure.message.toStdString();
    EXPECT_EQ(failure.message, QStringLiteral("O arquivo não é um banco de dados Firebird válido: %1.").arg(path));
}

TEST_F(ConnectionFailureTest, AnUnreadableSettingsFileIsSaidSo)
{
    // A folder where the settings file should be: not a missing file, a file that cannot be read.
    ASSERT_TRUE(QDir().mkpath(installation.settingsFile()));
    const db::ConnectionFailure failure = diagnose();
    EXPECT_EQ(failure.kind, Kind::SettingsUnreadable) << failure.message.toStdString();
    EXPECT_EQ(failure.message, QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\": o caminho é uma "
                                              "pasta, não um arquivo. Verifique o arquivo e a permissão de leitura.")
                                   .arg(installation.settingsFile()));
}

TEST_F(ConnectionFailureTest, AServerThatRefusesIsNamed)
{
    const QString server = QStringLiteral("127.0.0.1/%1").arg(closedPort());
    installation.writeServerIni(QStringLiteral("2026"), server);
    const db::ConnectionFailure failure = diagnose();
    EXPECT_EQ(failure.kind, Kind::ServerRefused) << failure.message.toStdString();
    EXPECT_TRUE(
        failure.message.startsWith(QStringLiteral("O servidor de banco de dados recusou a conexão: %1.").arg(server)))
        << failure.message.toStdString();
}

// A server that accepts and never answers holds the attach only as long as the connect timeout
// (a setting, here 2 seconds), then is reported as silent.
TEST_F(ConnectionFailureTest, AServerThatNeverAnswersIsBoundedAndNamed)
{
    const SilentServer silent;
    const QString server = QStringLiteral("127.0.0.1/%1").arg(silent.port());
    installation.writeServerIni(QStringLiteral("2026"), server);
    qputenv("VEDIV_DB_CONNECT_TIMEOUT", "2");
    QElapsedTimer timer;
    timer.start();
    const db::ConnectionFailure failure = diagnose();
    const double seconds = double(timer.elapsed()) / 1000.0;
    qunsetenv("VEDIV_DB_CONNECT_TIMEOUT");
    std::printf("silent server given up after %.1f s\n", seconds);
    EXPECT_LT(seconds, 60.0); // generous: the client's own limit was 180 seconds
    EXPECT_EQ(failure.kind, Kind::ServerSilent) << failure.message.toStdString();
    EXPECT_TRUE(
        failure.message.startsWith(QStringLiteral("O servidor de banco de dados não respondeu: %1.").arg(server)))
        << failure.message.toStdString();
}

TEST(ConnectionFailureClassifyTest, EachCauseHasItsText)
{
    const QString local = QStringLiteral("/dados/QALO_8/ARQ2026/QALO2026.FDB");
    const QString remote = QStringLiteral("servidor/3050:/dados/QALO_8/ARQ2026/QALO2026.FDB");
    struct Case
    {
        const char *name;
        QString path;
        std::vector<long> codes;
        int systemError;
        Kind kind;
        QString start;
    };
    const std::vector<Case> cases = {
        {"login",
         remote,
         {335544472L},
         0,
         Kind::LoginRefused,
         QStringLiteral("Usuário ou senha do banco de dados recusados pelo servidor.")},
        {"refused",
         remote,
         {335544721L, 335544722L},
         0,
         Kind::ServerRefused,
         QStringLiteral("O servidor de banco de dados recusou a conexão: servidor/3050.")},
        {"silent",
         remote,
         {335544421L},
         0,
         Kind::ServerSilent,
         QStringLiteral("O servidor de banco de dados não respondeu: servidor/3050.")},
        {"in use",
         local,
         {335544344L, 335545107L},
         0,
         Kind::InUse,
         QStringLiteral("O banco de dados está em uso exclusivo por outro programa ou fechado para manutenção: %1.")
             .arg(local)},
        {"not a database",
         remote,
         {335544323L},
         0,
         Kind::NotADatabase,
         QStringLiteral("O arquivo não é um banco de dados Firebird válido: /dados/QALO_8/ARQ2026/QALO2026.FDB.")},
        {"missing on the server",
         remote,
         {335544344L, 335544734L},
         0,
         Kind::NotFound,
         QStringLiteral("Base de Dados do sistema não encontrada QALO2026.FDB!!! O Sistema será finalizado.")},
        {"missing here",
         local,
         {335544344L},
         ENOENT,
         Kind::NotFound,
         QStringLiteral("Base de Dados do sistema não encontrada QALO2026.FDB!!! O Sistema será finalizado.")},
        {"no access",
         remote,
         {335544344L},
         EACCES,
         Kind::NoAccess,
         QStringLiteral("Sem permissão para abrir o banco de dados: /dados/QALO_8/ARQ2026/QALO2026.FDB.")},
        {"other",
         local,
         {335544999L},
         0,
         Kind::Other,
         QStringLiteral("Não foi possível abrir o banco de dados %1: texto do cliente").arg(local)},
    };
    for (const Case &c : cases) {
        const db::ConnectionFailure failure = db::ConnectionFailure::classify(
            QStringLiteral("QALO2026.FDB"), c.path, c.codes, c.systemError, QStringLiteral("texto do cliente"));
        EXPECT_EQ(failure.kind, c.kind) << c.name;
        EXPECT_TRUE(failure.message.startsWith(c.start)) << c.name << ": " << failure.message.toStdString();
    }
}

// "conexao" tells the cause, not the not-found text, for a file that is no database.
TEST(ConexaoCommandCauseTest, PrintsTheCause)
{
    TestInstallation installation;
    const QString path = yearlyFileOfBytes(installation, '\0');

    const auto r =
        runCli({QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao")}, installation.root());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(r.err),
              QStringLiteral("O arquivo não é um banco de dados Firebird válido: %1.\n").arg(path));
}

// Two processes on one embedded database: this one keeps it attached while the batch tool opens it.
TEST(SharedEmbeddedDatabaseTest, TheBatchToolOpensADatabaseAnotherProcessHasOpen)
{
    TestInstallation installation;
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));

    firebird::ConnectionParams params;
    params.database = installation.yearlyPath(QStringLiteral("2026"));
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database held(params);
    held.attach();

    const auto r =
        runCli({QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao")}, installation.root());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    held.detach();
}

} // namespace

/*
 * Checks the vediv-cli "sisadi" command against GerarSisADICommand, the command the window runs.
 * On one shared demo installation, the file the batch tool writes must match, byte for byte, the
 * file the window's command writes with the same inputs. Its stdout must be the success line
 * followed by the error list the command hands its host. Other tests pin exit code 2 with a usage
 * message for bad arguments, and exit 1 with an exact message for a missing database or an output
 * folder that cannot be made.
 */
#include "ExportInstallation.h"
#include "RecordingCommandHost.h"

#include "sisadi/GerarSisADICommand.h"
#include "sisadi/SisADIService.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using cli_export_test::CliResult;
using cli_export_test::ExportInstallation;
using vediv::sisadi::GerarSisADICommand;
using vediv::testing::RecordingCommandHost;

namespace {

// One ExportInstallation serves every test of the suite: it is made in SetUpTestSuite and deleted
// in TearDownTestSuite, so files written under it stay there for the tests that follow.
class SisadiCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installation = new ExportInstallation(400); }
    static void TearDownTestSuite()
    {
        delete installation;
        installation = nullptr;
    }

    // The window's command on the same database, with the same inputs.
    static QByteArray windowFile(const QString &elaborador, const QString &responsavel, RecordingCommandHost &host)
    {
        // The database is owned here and outlives the command built below, since both lambdas
        // capture it by reference and the service gets only its raw pointer.
        const std::unique_ptr<vediv::firebird::Database> database = installation->attachYearly();
        const auto loadEntity = [&database] {
            // The entity is built from the CADCLI fields MEXER and CLNT1 of the same database the
            // CLI reads.
            return GerarSisADICommand::Entity{ExportInstallation::cadcliField(*database, QStringLiteral("MEXER")),
                                              ExportInstallation::cadcliField(*database, QStringLiteral("CLNT1"))};
        };
        GerarSisADICommand command(
            host, loadEntity, [&database] { return std::make_unique<vediv::sisadi::TSisADIService>(database.get()); });
        GerarSisADICommand::Inputs inputs;
        inputs.caminhoArquivo = installation->path(QStringLiteral("janela/SisAdi.txt"));
        inputs.elaborador = elaborador;
        inputs.responsavel = responsavel;
        inputs.exercicio = vediv::Exercicio(QStringLiteral("2026"));
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void; after a failed run the test goes on and compares against what read()
        // returns.
        EXPECT_EQ(command.run(inputs), GerarSisADICommand::Outcome::Created);
        database->detach();
        return ExportInstallation::read(inputs.caminhoArquivo);
    }

    static inline ExportInstallation *installation = nullptr;
};

TEST_F(SisadiCommandTest, GivesTheWindowsFileThenTheErrorList)
{
    const QString saida = installation->path(QStringLiteral("saida/SisAdi_QALO.txt"));
    const QString elaborador = QStringLiteral("José Conceição");
    const QString responsavel = QStringLiteral("Maria Antônia");
    // The CLI writes under saida/ and the window's command under janela/, so the second run cannot
    // overwrite the file under comparison.
    const CliResult r =
        installation->cli({QStringLiteral("sisadi"), QStringLiteral("--saida"), saida, QStringLiteral("--elaborador"),
                           elaborador, QStringLiteral("--responsavel"), responsavel});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    RecordingCommandHost host;
    // The window's run comes after the CLI's, and its host records the error list that the CLI's
    // stdout must reproduce.
    const QByteArray expected = windowFile(elaborador, responsavel, host);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ExportInstallation::read(saida), expected);
    // The demo has suppliers without tax number: the list must be there, after the success.
    ASSERT_EQ(host.errorLists.size(), 1u);
    // Expected stdout: the success line, then the error-list lines joined by newlines, with one
    // final newline after the last.
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("Arquivo SisAdi criado com sucesso!\n")
                                            + host.errorLists.front().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The names reach the file in code page 1252.
    EXPECT_TRUE(expected.contains("Jos\xE9 Concei\xE7\xE3o"));
}

TEST_F(SisadiCommandTest, WithoutNamesTheFileStillComes)
{
    const QString saida = installation->path(QStringLiteral("sem-nomes.txt"));
    // Neither --elaborador nor --responsavel is given, and the file must equal the window's with
    // both names empty.
    const CliResult r = installation->cli({QStringLiteral("sisadi"), QStringLiteral("--saida"), saida});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    RecordingCommandHost host;
    EXPECT_EQ(ExportInstallation::read(saida), windowFile(QString(), QString(), host));
}

TEST_F(SisadiCommandTest, WrongUsageExitsWithTwo)
{
    const std::vector<std::pair<QStringList, const char *>> cases = {
        {{}, "Informe o arquivo a gerar com --saida ARQUIVO."},
        {{QStringLiteral("--saida"), QStringLiteral("  ")}, "Informe o arquivo a gerar com --saida ARQUIVO."},
        {{QStringLiteral("--saida")}, "Falta o valor da opção --saida."},
        {{QStringLiteral("--saida"), QStringLiteral("x.txt"), QStringLiteral("extra")},
         "Argumentos a mais para o comando sisadi: extra"},
    };
    // Each case must exit 2, leave stdout empty and start stderr with its message; startsWith lets
    // further usage text follow it.
    for (const auto &[arguments, message] : cases) {
        QStringList all{QStringLiteral("sisadi")};
        all << arguments;
        const CliResult r = installation->cli(all);
        EXPECT_EQ(r.exitCode, 2) << message;
        EXPECT_TRUE(r.out.isEmpty()) << message;
        EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QString::fromUtf8(message))) << r.err.toStdString();
    }
    // The case naming x.txt was refused before anything was written, so no file by that name
    // appears in the installation folder.
    EXPECT_FALSE(QFileInfo::exists(installation->path(QStringLiteral("x.txt"))));
}

TEST_F(SisadiCommandTest, AMissingDatabaseFails)
{
    const QString ini = installation->path(QStringLiteral("outro/Qalo.ini"));
    // QFile does not create folders, so the ini's folder outro/ is made first.
    QDir().mkpath(QFileInfo(ini).absolutePath());
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Caminho_Base_Dados points at a folder with no database; ano=2026 is what turns into
    // QALO2026.FDB in the expected message.
    file.write(QStringLiteral("[QALO]\r\nano=2026\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n")
                   .arg(installation->path(QStringLiteral("vazio")))
                   .toUtf8());
    file.close();

    const QString saida = installation->path(QStringLiteral("nunca.txt"));
    const CliResult r = installation->cli(
        {QStringLiteral("--ini"), ini, QStringLiteral("sisadi"), QStringLiteral("--saida"), saida}, false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(r.err),
              QStringLiteral("Base de Dados do sistema não encontrada QALO2026.FDB!!! O Sistema será finalizado.\n"));
    EXPECT_FALSE(QFileInfo::exists(saida));
}

TEST_F(SisadiCommandTest, AFolderThatCannotBeMadeIsToldBeforeAnythingRuns)
{
    const QString blocker = installation->path(QStringLiteral("um-arquivo"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // um-arquivo is a regular file, so um-arquivo/sub/ can never become a folder; the message
    // names that folder with its trailing slash, with exit 1 and nothing on stdout.
    const QString saida = blocker + QStringLiteral("/sub/SisAdi.txt");
    const CliResult r = installation->cli({QStringLiteral("sisadi"), QStringLiteral("--saida"), saida});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(r.err),
              QStringLiteral("Não foi possível criar a pasta \"%1/sub/\". Verifique o caminho informado e as "
                             "permissões da pasta.\n")
                  .arg(blocker));
}

} // namespace

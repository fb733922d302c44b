#include "cli/ConexaoCommand.h"

#include "cli/CliInvocation.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "db/ConnectionServices.h"
#include "db/DatabaseCredentials.h"
#include "db/IniFile.h"
#include "db/SettingsPaths.h"
#include "db/TestaConexao.h"

namespace vediv::cli {

namespace {
int run(const CliInvocation &invocation)
{
    const db::SettingsPaths paths(invocation.environment);
    // The year as the window's start-up reads it: the program folder's own file, no default.
    const QString ano = db::IniFile(paths.programFolderSettingsFile()).readString(u"QALO", u"ano");
    const QString nomeBanco = QStringLiteral("QALO") + ano + QStringLiteral(".FDB");

    if (!db::TestaConexao(nomeBanco, QStringLiteral("D"), paths,
                          db::DatabaseCredentials::fromEnvironment(invocation.environment))) {
        invocation.console.err(db::ConnectionServices::databaseNotFoundText(nomeBanco) + QLatin1Char('\n'));
        return ExitCode::Failure;
    }
    invocation.console.out(paths.RetornaCaminho(QStringLiteral("B")) + nomeBanco + QLatin1Char('\n'));
    return ExitCode::Success;
}
} // namespace

CliCommand ConexaoCommand::definition()
{
    CliCommand command;
    command.name = QStringLiteral("conexao");
    command.description =
        QStringLiteral("Testa a conexão com a base de dados do exercício (QALO<ano>.FDB) e mostra o seu caminho.");
    command.run = run;
    return command;
}

} // namespace vediv::cli

#include "cli/ConexaoCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

namespace vediv::cli {

namespace {
int run(const CliInvocation &invocation)
{
    const CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;
    invocation.console.out(database.databasePath() + QLatin1Char('\n'));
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

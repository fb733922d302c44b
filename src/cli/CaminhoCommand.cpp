/*
 * Prints the folder or database path that the settings give for one path code.
 */
#include "cli/CaminhoCommand.h"

#include "cli/CliInvocation.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "db/SettingsPaths.h"

namespace vediv::cli {

namespace {
int run(const CliInvocation &invocation)
{
    // at(0) is safe because CliApplication rejects a line with fewer arguments than the required
    // CODIGO. The code is passed through as typed, so its case is handled by RetornaCaminho.
    const QString path = db::SettingsPaths(invocation.environment).RetornaCaminho(invocation.arguments.at(0));
    invocation.console.out(path + QLatin1Char('\n'));
    return ExitCode::Success;
}
} // namespace

CliCommand CaminhoCommand::definition()
{
    CliCommand command;
    command.name = QStringLiteral("caminho");
    command.description = QStringLiteral("Mostra a pasta ou o caminho de banco de dados de um código de caminho.");
    // false marks the argument as required, which is what lets run index it without a check.
    command.arguments = {{QStringLiteral("CODIGO"),
                          QStringLiteral("Código de caminho (B, TB, D, TD, BA2, EXE...), em maiúsculas ou minúsculas."),
                          false}};
    command.run = run;
    return command;
}

} // namespace vediv::cli

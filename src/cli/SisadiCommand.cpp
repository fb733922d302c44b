/*
 * Runs the SisADI file generation for the configured year without the window. Options are checked
 * first, then the year's database must exist, and only then is GerarSisADICommand built and run.
 * The entity and the SisADI service reach the command as lambdas that open the year through the
 * console host whenever the command calls them. Only the Created outcome maps to a success exit;
 * every other outcome maps to failure.
 */
#include "cli/SisadiCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "services/YearDatabase.h"
#include "sisadi/GerarSisADICommand.h"

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("sisadi");
const QString saidaOption = QStringLiteral("saida");
const QString elaboradorOption = QStringLiteral("elaborador");
const QString responsavelOption = QStringLiteral("responsavel");

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    const QString saida = parser.value(saidaOption);
    // Whitespace-only paths are refused here, before any database work.
    if (saida.trimmed().isEmpty())
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o arquivo a gerar com --saida ARQUIVO."));

    CliDatabase database(invocation.environment);
    // existsOrReport prints its own reason, so only the exit code is returned here.
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;

    ConsoleCommandHost host(invocation.console);
    // Gives the command's messages about the output path the option's spelling, --saida.
    host.setOptionName(CommandInput::OutputPath, QStringLiteral("--") + saidaOption);
    // Both lambdas capture run's locals by reference; they stay valid because the command lives
    // only inside run.
    const auto loadEntity = [&database, &host] {
        return services::YearDatabase::sisadiEntity(database.year(host).readEntity());
    };
    const auto createService = [&database, &host] { return database.year(host).createSisADIService(); };
    sisadi::GerarSisADICommand command(host, loadEntity, createService);

    sisadi::GerarSisADICommand::Inputs inputs;
    inputs.caminhoArquivo = saida;
    // QCommandLineParser::value yields an empty string when the option is absent, so both names
    // may be empty.
    inputs.elaborador = parser.value(elaboradorOption);
    inputs.responsavel = parser.value(responsavelOption);
    inputs.exercicio = database.exercicio();
    return command.run(inputs) == sisadi::GerarSisADICommand::Outcome::Created ? ExitCode::Success : ExitCode::Failure;
}

} // namespace

CliCommand SisadiCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description = QStringLiteral("Gera o arquivo do SisADI (adiantamentos) do exercício e lista os empenhos "
                                         "que ficaram de fora.");
    command.options = {
        QCommandLineOption(saidaOption, QStringLiteral("Arquivo a gerar; a pasta é criada se faltar (obrigatório)."),
                           QStringLiteral("ARQUIVO")),
        QCommandLineOption(elaboradorOption, QStringLiteral("Nome de quem elaborou o arquivo."),
                           QStringLiteral("NOME")),
        QCommandLineOption(responsavelOption, QStringLiteral("Nome do responsável pelas informações."),
                           QStringLiteral("NOME")),
    };
    command.run = run;
    return command;
}

} // namespace vediv::cli

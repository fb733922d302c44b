/*
 * Runs the SisOCP file generation for one semester of the configured year without the window.
 * Checks happen in a fixed order: the semester, the optional cutoff, the output path, the
 * database's existence and then the output folder, so that wrong usage is reported before any
 * database or file work begins. GerarSisOCPCommand gets the entity, the rules service and the
 * SisOCP service as lambdas that open the year through the console host when called. Only Created
 * maps to a success exit.
 */
#include "cli/SisocpCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "cli/OutputFolder.h"
#include "services/YearDatabase.h"
#include "sisocp/GerarSisOCPCommand.h"

#include <optional>

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("sisocp");
const QString semestreOption = QStringLiteral("semestre");
const QString acimaOption = QStringLiteral("acima");
const QString saidaOption = QStringLiteral("saida");

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;

    // Checked before LerSemestre so that a missing option gets its own message rather than a parse
    // refusal of an empty value.
    if (!parser.isSet(semestreOption))
        return CliUsage::fail(invocation, commandName, QStringLiteral("Informe o semestre com --semestre 1 ou 2."));
    const Leitura<sisocp::Semestre> semestre = sisocp::GerarSisOCPCommand::LerSemestre(parser.value(semestreOption));
    if (!semestre.Aceita())
        return CliUsage::fail(invocation, commandName, semestre.Motivo());

    // The default cutoff stays unless --acima is given and accepted.
    Money valorCorte = sisocp::GerarSisOCPCommand::ValorCortePadrao();
    if (parser.isSet(acimaOption)) {
        const Leitura<Money> acima = sisocp::GerarSisOCPCommand::LerValorCorte(parser.value(acimaOption));
        if (!acima.Aceita())
            return CliUsage::fail(invocation, commandName, acima.Motivo());
        valorCorte = acima.Valor();
    }

    const QString saida = parser.value(saidaOption);
    if (saida.trimmed().isEmpty())
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o arquivo a gerar com --saida ARQUIVO."));

    CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;
    // Runs after the database check, so no folder is created for a run that cannot proceed.
    if (!OutputFolder::ensure(saida, invocation.console))
        return ExitCode::Failure;

    ConsoleCommandHost host(invocation.console);
    // The three names let the command's messages point at --saida, --semestre and --acima instead
    // of window fields.
    host.setOptionName(CommandInput::OutputPath, QStringLiteral("--") + saidaOption);
    host.setOptionName(CommandInput::Semester, QStringLiteral("--") + semestreOption);
    host.setOptionName(CommandInput::Amount, QStringLiteral("--") + acimaOption);
    // These lambdas capture run's locals by reference and are only valid while run is executing,
    // which covers the command's whole life.
    const auto loadEntity = [&database, &host] {
        return services::YearDatabase::sisocpEntity(database.year(host).readEntity());
    };
    const auto createRules = [&database, &host] { return database.year(host).createRulesService(); };
    const auto createSisOCP = [&database, &host] { return database.year(host).createSisOCPService(); };
    sisocp::GerarSisOCPCommand command(host, loadEntity, createRules, createSisOCP);

    sisocp::GerarSisOCPCommand::Inputs inputs;
    inputs.semestre = semestre.Valor();
    inputs.exercicio = database.exercicio();
    inputs.valorCorte = valorCorte;
    inputs.caminhoArquivo = saida;
    return command.run(inputs) == sisocp::GerarSisOCPCommand::Outcome::Created ? ExitCode::Success : ExitCode::Failure;
}

} // namespace

CliCommand SisocpCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description = QStringLiteral("Gera o arquivo do SisOCP (ordem cronológica de pagamentos) de um semestre "
                                         "do exercício.");
    command.options = {
        QCommandLineOption(semestreOption, QStringLiteral("Semestre de referência: 1 ou 2 (obrigatório)."),
                           QStringLiteral("1|2")),
        QCommandLineOption(acimaOption,
                           QStringLiteral("Valor de corte, com vírgula ou ponto antes dos centavos (padrão 80000)."),
                           QStringLiteral("VALOR")),
        QCommandLineOption(saidaOption, QStringLiteral("Arquivo a gerar; a pasta é criada se faltar (obrigatório)."),
                           QStringLiteral("ARQUIVO")),
    };
    command.run = run;
    return command;
}

} // namespace vediv::cli

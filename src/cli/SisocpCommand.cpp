#include "cli/SisocpCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "cli/OutputFolder.h"
#include "db/TConexao.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/OrdemCronologicaService.h"
#include "sisocp/SisOCPService.h"

#include <optional>

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("sisocp");
const QString semestreOption = QStringLiteral("semestre");
const QString acimaOption = QStringLiteral("acima");
const QString saidaOption = QStringLiteral("saida");

// The window's field takes 0 to 999.999.999.999,99, with two decimals.
const Money largestCutoff = Money::fromRaw(9999999999999900);

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;

    if (!parser.isSet(semestreOption))
        return CliUsage::fail(invocation, commandName, QStringLiteral("Informe o semestre com --semestre 1 ou 2."));
    const QString semestre = parser.value(semestreOption);
    int semestreIndex = -1;
    if (semestre == QLatin1String("1"))
        semestreIndex = 0;
    else if (semestre == QLatin1String("2"))
        semestreIndex = 1;
    else
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Semestre inválido: \"%1\". Use 1 ou 2.").arg(semestre));

    Money valorCorte = Money::fromUnits(80000);
    if (parser.isSet(acimaOption)) {
        const QString acima = parser.value(acimaOption);
        if (Money::checkTyped(acima) == Money::TypedAmount::Ambiguous)
            return CliUsage::fail(invocation, commandName,
                                  QStringLiteral("Valor ambíguo para --acima: \"%1\". Um ponto seguido de três "
                                                 "algarismos pode ser milhar ou centavos; escreva o valor sem "
                                                 "separador de milhar, com vírgula ou ponto antes dos centavos: %2.")
                                      .arg(acima, Money::typedForms()));
        const std::optional<Money> parsed = Money::parseTyped(acima);
        if (!parsed || *parsed < Money() || parsed->roundedToCents() > largestCutoff)
            return CliUsage::fail(invocation, commandName,
                                  QStringLiteral("Valor inválido para --acima: \"%1\". Informe um valor de 0 a "
                                                 "999999999999,99, com vírgula ou ponto antes dos centavos.")
                                      .arg(acima));
        valorCorte = parsed->roundedToCents();
    }

    const QString saida = parser.value(saidaOption);
    if (saida.trimmed().isEmpty())
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o arquivo a gerar com --saida ARQUIVO."));

    CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;
    if (!OutputFolder::ensure(saida, invocation.console))
        return ExitCode::Failure;

    ConsoleCommandHost host(invocation.console);
    const auto loadEntity = [&database, &host] {
        const CliDatabase::Entity entity = database.readEntity(host);
        return sisocp::GerarSisOCPCommand::Entity{entity.clnt1, entity.pren};
    };
    const auto createRules = [&database, &host]() -> std::unique_ptr<sisocp::IOrdemCronologicaService> {
        return std::make_unique<sisocp::TOrdemCronologicaService>(&database.conexao(host).database());
    };
    const auto createSisOCP = [&database, &host]() -> std::unique_ptr<sisocp::ISisOCPService> {
        return std::make_unique<sisocp::TSisOCPService>(&database.conexao(host).database());
    };
    sisocp::GerarSisOCPCommand command(host, loadEntity, createRules, createSisOCP);

    sisocp::GerarSisOCPCommand::Inputs inputs;
    inputs.semestreIndex = semestreIndex;
    inputs.anoTexto = database.ano();
    inputs.valorCorte = valorCorte;
    inputs.caminhoArquivo = saida;
    return command.run(inputs) == sisocp::GerarSisOCPCommand::Outcome::Created ? ExitCode::Success
                                                                               : ExitCode::Failure;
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

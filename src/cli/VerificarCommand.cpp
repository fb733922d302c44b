/*
 * Checks, without generating anything, what a SisOCP semester file or the year's SisADI file would
 * leave out or have rejected. Usage rules come first: exactly one of --semestre and --sisadi must
 * be given, and each one's companion options are refused alongside the other. The matching
 * Verificar command then runs on the year database and yields the pendencies, or nothing when it
 * failed. The list is either written to --csv or printed one line per pendency with its severity,
 * a summary always follows, and the exit code is failure only when some pendency blocks.
 */
#include "cli/VerificarCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "core/Exceptions.h"
#include "services/YearDatabase.h"
#include "sisadi/GerarSisADICommand.h"
#include "sisadi/VerificarSisADICommand.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/PendenciasCsv.h"
#include "sisocp/VerificarSisOCPCommand.h"

#include <QDir>

#include <optional>

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("verificar");
const QString semestreOption = QStringLiteral("semestre");
const QString acimaOption = QStringLiteral("acima");
const QString sisadiOption = QStringLiteral("sisadi");
const QString csvOption = QStringLiteral("csv");
const QString elaboradorOption = QStringLiteral("elaborador");
const QString responsavelOption = QStringLiteral("responsavel");

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    const bool sisadi = parser.isSet(sisadiOption);
    const bool semestreSet = parser.isSet(semestreOption);
    // Both set and neither set are refused alike, so exactly one kind of check runs.
    if (sisadi == semestreSet)
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe --semestre 1 ou 2 (SisOCP) ou --sisadi, um dos dois."));
    if (sisadi && parser.isSet(acimaOption))
        return CliUsage::fail(invocation, commandName, QStringLiteral("--acima vale só com --semestre (SisOCP)."));
    // The names only go into the SisADI parameters, so they are refused with --semestre instead of
    // being silently ignored.
    if (!sisadi && (parser.isSet(elaboradorOption) || parser.isSet(responsavelOption)))
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("--elaborador e --responsavel valem só com --sisadi."));

    // Nenhum and the default cutoff remain for a SisADI run, where neither is read.
    sisocp::Semestre semestre = sisocp::Semestre::Nenhum;
    Money valorCorte = sisocp::GerarSisOCPCommand::ValorCortePadrao();
    if (semestreSet) {
        const Leitura<sisocp::Semestre> lido = sisocp::GerarSisOCPCommand::LerSemestre(parser.value(semestreOption));
        if (!lido.Aceita())
            return CliUsage::fail(invocation, commandName, lido.Motivo());
        semestre = lido.Valor();
        if (parser.isSet(acimaOption)) {
            const Leitura<Money> acima = sisocp::GerarSisOCPCommand::LerValorCorte(parser.value(acimaOption));
            if (!acima.Aceita())
                return CliUsage::fail(invocation, commandName, acima.Motivo());
            valorCorte = acima.Valor();
        }
    }
    // When --csv is absent, csv is empty and unused; only an option given with a blank value is
    // refused.
    const QString csv = parser.value(csvOption);
    if (parser.isSet(csvOption) && csv.trimmed().isEmpty())
        return CliUsage::fail(invocation, commandName, QStringLiteral("Informe o arquivo da lista com --csv ARQUIVO."));

    CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;
    ConsoleCommandHost host(invocation.console);

    // Stays empty when the chosen command fails; that command has already reported why, so the run
    // only returns Failure.
    std::optional<Pendencias> pendencias;
    if (sisadi) {
        const auto loadEntity = [&database, &host] {
            return services::YearDatabase::sisadiEntity(database.year(host).readEntity());
        };
        // Each runner opens the year through the host at the moment the command calls it, and
        // captures run's locals by reference.
        const auto runner = [&database, &host](const sisadi::TSisADIParametros &params) {
            return database.year(host).verificarSisADI(params);
        };
        sisadi::VerificarSisADICommand::Inputs inputs;
        inputs.exercicio = database.exercicio();
        inputs.elaborador = parser.value(elaboradorOption);
        inputs.responsavel = parser.value(responsavelOption);
        pendencias = sisadi::VerificarSisADICommand(host, loadEntity, runner).run(inputs);
    } else {
        const auto runner = [&database, &host](const sisocp::TSisOCPParametros &params) {
            return database.year(host).verificarSisOCP(params);
        };
        sisocp::VerificarSisOCPCommand::Inputs inputs;
        inputs.semestre = semestre;
        inputs.exercicio = database.exercicio();
        inputs.valorCorte = valorCorte;
        pendencias = sisocp::VerificarSisOCPCommand(host, runner).run(inputs);
    }
    if (!pendencias)
        return ExitCode::Failure;

    if (parser.isSet(csvOption)) {
        // Only EFileError is turned into a message and a failure exit; any other exception
        // propagates out of run.
        try {
            sisocp::PendenciasCsv::Salvar(csv, *pendencias);
        } catch (const EFileError &e) {
            invocation.console.err(e.message() + QLatin1Char('\n'));
            return ExitCode::Failure;
        }
        invocation.console.out(QStringLiteral("Lista gravada em \"%1\".\n").arg(QDir::toNativeSeparators(csv)));
    } else {
        QString text;
        // DescreverPendencias is indexed in parallel with the pendencies, with line i describing
        // pendency i, so each printed line is that pendency's severity text followed by its
        // description.
        const QStringList linhas = DescreverPendencias(*pendencias);
        for (size_t i = 0; i < pendencias->size(); ++i)
            text += TextoGravidade((*pendencias)[i].gravidade) + QStringLiteral(": ") + linhas[qsizetype(i)]
                    + QLatin1Char('\n');
        invocation.console.out(text);
    }
    // The summary is printed whether the list went to the CSV file or to the console.
    invocation.console.out(ResumoPendencias(*pendencias) + QLatin1Char('\n'));
    // Pendencies that do not block still give a success exit; any blocking one makes the run fail,
    // so a script can stop before generating the file.
    return HaBloqueio(*pendencias) ? ExitCode::Failure : ExitCode::Success;
}

} // namespace

CliCommand VerificarCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description = QStringLiteral("Verifica, antes de gerar, os pagamentos que o arquivo do SisOCP (de um "
                                         "semestre) ou do SisADI deixaria de fora ou que o TCE rejeitaria.");
    command.options = {
        QCommandLineOption(semestreOption, QStringLiteral("Verifica o SisOCP do semestre: 1 ou 2."),
                           QStringLiteral("1|2")),
        QCommandLineOption(acimaOption,
                           QStringLiteral("Valor de corte do SisOCP, com vírgula ou ponto antes dos centavos "
                                          "(padrão 80000)."),
                           QStringLiteral("VALOR")),
        QCommandLineOption(sisadiOption, QStringLiteral("Verifica o SisADI do exercício.")),
        QCommandLineOption(elaboradorOption, QStringLiteral("SisADI: nome de quem elaborou, como será gravado."),
                           QStringLiteral("NOME")),
        QCommandLineOption(responsavelOption, QStringLiteral("SisADI: nome do responsável, como será gravado."),
                           QStringLiteral("NOME")),
        QCommandLineOption(csvOption, QStringLiteral("Grava a lista neste arquivo CSV em vez de mostrá-la."),
                           QStringLiteral("ARQUIVO")),
    };
    command.run = run;
    return command;
}

} // namespace vediv::cli

#include "cli/AnexoICliCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "core/Text.h"
#include "core/TypedPath.h"
#include "office/AnexoIPlanilhaExporter.h"
#include "report/AnexoIRelatorio.h"
#include "services/YearDatabase.h"
#include "sisadi/AnexoICommand.h"
#include "sisadi/AnexoIService.h"

#include <QFileInfo>

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("anexo1");
const QString mesOption = QStringLiteral("mes");
const QString pdfOption = QStringLiteral("pdf");
const QString planilhaOption = QStringLiteral("planilha");
const QString limparOption = QStringLiteral("limpar");
const QString acumularOption = QStringLiteral("acumular");

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    int mes = 0;
    if (!parser.isSet(mesOption))
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o mês de referência com --mes M (1 a 12)."));
    // A value that is not an integer fails the same way as one out of range: "0", "13" and "abc"
    // all end here.
    if (!text::toInt(parser.value(mesOption), mes) || mes < 1 || mes > 12)
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Mês de referência inválido: \"%1\". Informe um mês de 1 a 12.")
                                  .arg(parser.value(mesOption)));
    const QString pdf = parser.value(pdfOption);
    const QString planilha = parser.value(planilhaOption);
    const bool limpar = parser.isSet(limparOption);
    const bool acumular = parser.isSet(acumularOption);
    // A blank value counts as missing when the option is given. Without the option the value is
    // empty, and the next check handles that.
    if (parser.isSet(pdfOption) && text::isBlank(pdf))
        return CliUsage::fail(invocation, commandName, QStringLiteral("Informe o arquivo PDF com --pdf ARQUIVO."));
    if (parser.isSet(planilhaOption) && text::isBlank(planilha))
        return CliUsage::fail(invocation, commandName, QStringLiteral("Informe a planilha com --planilha ARQUIVO."));
    if (pdf.isEmpty() && planilha.isEmpty())
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o que gerar: --pdf ARQUIVO, --planilha ARQUIVO ou os dois."));
    // --limpar and --acumular only steer the workbook, so either one without --planilha is a usage
    // error even when --pdf is given.
    if (planilha.isEmpty() && (limpar || acumular))
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("--limpar e --acumular só valem com --planilha ARQUIVO."));
    // Exactly one of the two is required: both set, or neither, makes limpar == acumular true and
    // fails.
    if (!planilha.isEmpty() && limpar == acumular)
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Com --planilha, escolha --limpar (apaga as linhas da planilha antes) "
                                             "ou --acumular (acrescenta depois delas)."));

    // A missing or unreachable database ends here with its cause already printed; existsOrReport
    // may also throw if a stop was requested during the test.
    CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;

    ConsoleCommandHost host(invocation.console);
    // Each loader calls database.year(host) again, which reuses the same YearDatabase once it is
    // built and connected.
    const auto loadEntity = [&database, &host] { return database.year(host).anexoIService().LerEntidade(); };
    const auto loadAdvances = [&database, &host](Date inicio, Date fim) {
        return database.year(host).anexoIService().LerAdiantamentos(inicio, fim);
    };
    const QString pdfPath = typedpath::withForwardSlashes(pdf);
    // An empty path means only the workbook was asked for, so the report data is ignored.
    // Otherwise the PDF is written and its absolute path is printed.
    const auto writePdf = [&pdfPath, &invocation](const sisadi::TAnexoIRelatorioDados &dados) {
        if (pdfPath.isEmpty())
            return;
        report::AnexoIRelatorio::salvarPdf(dados, pdfPath);
        invocation.console.out(
            QStringLiteral("Relatório do Anexo I gravado em %1\n").arg(QFileInfo(pdfPath).absoluteFilePath()));
    };
    sisadi::AnexoICommand command(host, loadEntity, loadAdvances, writePdf, office::makeAnexoIPlanilhaExporter(false));

    sisadi::AnexoICommand::Inputs inputs;
    inputs.mes = mes;
    // caminhoPlanilha is set only when a workbook was named, so a PDF-only run leaves it at its
    // default.
    if (!planilha.isEmpty())
        inputs.caminhoPlanilha = planilha;
    inputs.limparPlanilha = limpar;
    // Always true here, since a command-line run has nobody to save the workbook afterwards.
    inputs.salvarPlanilha = true;
    // Relatorio and Exportado succeed, and only Exportado prints the workbook's path. Recusado,
    // PlanilhaNaoExiste and any other value fall through to Failure.
    switch (command.ExecutarRelatorio(inputs)) {
    case sisadi::AnexoICommand::Outcome::Relatorio:
        return ExitCode::Success;
    case sisadi::AnexoICommand::Outcome::Exportado:
        invocation.console.out(QStringLiteral("Planilha de Adiantamentos gravada: %1\n")
                                   .arg(QFileInfo(typedpath::withForwardSlashes(planilha)).absoluteFilePath()));
        return ExitCode::Success;
    case sisadi::AnexoICommand::Outcome::Recusado:
    case sisadi::AnexoICommand::Outcome::PlanilhaNaoExiste:
        break;
    }
    return ExitCode::Failure;
}

} // namespace

CliCommand AnexoICliCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description = QStringLiteral("Anexo I (adiantamentos do mês): grava o relatório em PDF e/ou escreve os "
                                         "adiantamentos na Planilha de Adiantamentos do TCE-SP.");
    command.options = {
        QCommandLineOption(mesOption, QStringLiteral("Mês de referência, de 1 a 12 (obrigatório)."),
                           QStringLiteral("M")),
        QCommandLineOption(pdfOption,
                           QStringLiteral("Grava o relatório neste arquivo PDF (substitui um arquivo "
                                          "existente só quando o novo está completo)."),
                           QStringLiteral("ARQUIVO")),
        QCommandLineOption(planilhaOption,
                           QStringLiteral("Escreve os adiantamentos nesta planilha (aba \"ADIANTAMENTOS\") e a "
                                          "SALVA no mesmo arquivo ao terminar; exige --limpar ou --acumular."),
                           QStringLiteral("ARQUIVO")),
        QCommandLineOption(limparOption,
                           QStringLiteral("Apaga as linhas já preenchidas da planilha antes de escrever.")),
        QCommandLineOption(acumularOption, QStringLiteral("Acrescenta depois das linhas já preenchidas da planilha.")),
    };
    // Set because writing the PDF paints the report.
    command.paints = true;
    command.run = run;
    return command;
}

} // namespace vediv::cli

#include "cli/OrdemCronologicaCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "cli/OutputFolder.h"
#include "core/Text.h"
#include "core/TypedPath.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "ordemcronologica/TabelaDadosAbertos.h"
#include "report/OrdemCronologicaRelatorio.h"
#include "services/OrdemCronologicaPublicacao.h"

#include <QDir>
#include <QFileInfo>

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("ordem-cronologica");
const QString mesOption = QStringLiteral("mes");
const QString pdfOption = QStringLiteral("pdf");
const QString csvOption = QStringLiteral("csv");
const QString jsonOption = QStringLiteral("json");

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    if (!parser.isSet(mesOption))
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o mês de referência com --mes M (1 a 12)."));
    int mes = 0;
    if (!text::toInt(parser.value(mesOption), mes) || mes < 1 || mes > 12)
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Mês de referência inválido: \"%1\". Informe um mês de 1 a 12.")
                                  .arg(parser.value(mesOption)));
    const std::pair<const QString &, const char16_t *> saidas[] = {
        {pdfOption, u"Informe o arquivo PDF com --pdf ARQUIVO."},
        {csvOption, u"Informe o arquivo CSV com --csv ARQUIVO."},
        {jsonOption, u"Informe o arquivo JSON com --json ARQUIVO."},
    };
    for (const auto &[option, message] : saidas)
        if (parser.isSet(option) && text::isBlank(parser.value(option)))
            return CliUsage::fail(invocation, commandName, QString::fromUtf16(message));
    const QString pdf = typedpath::withForwardSlashes(parser.value(pdfOption));
    const QString csv = typedpath::withForwardSlashes(parser.value(csvOption));
    const QString json = typedpath::withForwardSlashes(parser.value(jsonOption));
    if (pdf.isEmpty() && csv.isEmpty() && json.isEmpty())
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o que gerar: --pdf ARQUIVO, --csv ARQUIVO e/ou --json ARQUIVO."));

    // As the window's preview offers a missing folder, the batch tool makes it and says so.
    for (const QString &saida : {pdf, csv, json})
        if (!saida.isEmpty() && !OutputFolder::ensure(saida, invocation.console))
            return ExitCode::Failure;

    CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;
    ConsoleCommandHost host(invocation.console);
    // Everything is read before the first file is written.
    const ordemcronologica::TOrdemCronologicaMes listagem =
        services::OrdemCronologicaPublicacao::Listar(database.year(host), invocation.environment, mes);

    const auto gravado = [&invocation](const QString &oque, const QString &caminho) {
        invocation.console.out(QStringLiteral("%1 gravado em %2\n").arg(oque, QFileInfo(caminho).absoluteFilePath()));
    };
    if (!csv.isEmpty()) {
        ordemcronologica::OrdemCronologicaDadosAbertos::SalvarCsv(listagem, csv);
        gravado(QStringLiteral("CSV"), csv);
        gravado(QStringLiteral("CSV sem BOM, para leitores de dados abertos"),
                ordemcronologica::TTabelaDadosAbertos::NomeCsvSemBom(csv));
        gravado(QStringLiteral("Descrição dos dados (datapackage.json)"),
                QFileInfo(csv).dir().filePath(QStringLiteral("datapackage.json")));
    }
    if (!json.isEmpty()) {
        ordemcronologica::OrdemCronologicaDadosAbertos::SalvarJson(listagem, json);
        gravado(QStringLiteral("JSON"), json);
    }
    if (!pdf.isEmpty()) {
        report::OrdemCronologicaRelatorio::salvarPdf(listagem, pdf);
        gravado(QStringLiteral("Relatório"), pdf);
    }
    int itens = 0, quebras = 0, semJustificativa = 0;
    for (const ordemcronologica::TOrdemCronoFila &fila : listagem.Filas) {
        const ordemcronologica::TOrdemCronoFila::Resumo r = fila.Totais();
        itens += r.Itens;
        quebras += r.Quebras;
        semJustificativa += r.QuebrasSemJustificativa;
    }
    invocation.console.out(QStringLiteral("%1: %2 fila(s), %3 item(ns), %4 quebra(s) da ordem, %5 sem justificativa.\n")
                               .arg(listagem.Titulo())
                               .arg(listagem.Filas.size())
                               .arg(itens)
                               .arg(quebras)
                               .arg(semJustificativa));
    return ExitCode::Success;
}

} // namespace

CliCommand OrdemCronologicaCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description =
        QStringLiteral("Ordem cronológica de pagamentos do mês (Lei 14.133/2021, art. 141): as filas por fonte de "
                       "recursos e categoria de contrato, pagos e pendentes, as quebras da ordem e suas "
                       "justificativas, em PDF, CSV (com datapackage.json) e/ou JSON.");
    command.options = {
        QCommandLineOption(mesOption, QStringLiteral("Mês de referência, de 1 a 12 (obrigatório)."),
                           QStringLiteral("M")),
        QCommandLineOption(pdfOption, QStringLiteral("Grava o relatório neste arquivo PDF."),
                           QStringLiteral("ARQUIVO")),
        QCommandLineOption(
            csvOption,
            QStringLiteral(
                "Grava os dados abertos neste CSV (UTF-8, \";\"), uma cópia sem BOM e o datapackage.json que "
                "os descreve na mesma pasta."),
            QStringLiteral("ARQUIVO")),
        QCommandLineOption(jsonOption, QStringLiteral("Grava os dados abertos neste arquivo JSON."),
                           QStringLiteral("ARQUIVO")),
    };
    command.paints = true;
    command.run = run;
    return command;
}

} // namespace vediv::cli

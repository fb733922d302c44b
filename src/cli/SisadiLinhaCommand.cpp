#include "cli/SisadiLinhaCommand.h"

#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "core/Text.h"
#include "core/TypedPath.h"
#include "sisadi/SisADIUtils.h"
#include "sisadi/VerificarEmpenhoComErroCommand.h"

#include <QFileInfo>

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("sisadi-linha");
const QString arquivoOption = QStringLiteral("arquivo");
const QString linhaOption = QStringLiteral("linha");

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    const QString arquivo = parser.value(arquivoOption);
    if (arquivo.isEmpty())
        return CliUsage::fail(invocation, commandName,
                              QStringLiteral("Informe o arquivo SisAdi com --arquivo ARQUIVO."));
    // An empty answer would be the input box's cancel: nothing to look up.
    const QString linha = parser.value(linhaOption);
    if (linha.isEmpty())
        return CliUsage::fail(invocation, commandName, QStringLiteral("Informe o número da linha com --linha N."));

    // A line without a comma is no advance line (a binary file, a text file of another kind): its
    // whole text is not shown as a commitment number. Every other case keeps the command's messages.
    const QString caminho = typedpath::withForwardSlashes(arquivo);
    int numero = 0;
    if (QFileInfo(caminho).isFile() && text::toInt(linha, numero) && numero > 1) {
        const std::optional<QString> texto = sisadi::LinhaDoArquivo(caminho, numero);
        if (texto && !text::trim(*texto).isEmpty() && !texto->contains(QLatin1Char(','))) {
            invocation.console.err(QStringLiteral("A linha %1 não é uma linha do SisAdi (não tem vírgula): verifique "
                                                  "se o arquivo é o gerado para o SisAdi.\n")
                                       .arg(numero));
            return ExitCode::Failure;
        }
    }

    // The line is checked by the command itself, with its own messages, as the clerk's answer is.
    ConsoleCommandHost host(invocation.console, linha);
    sisadi::VerificarEmpenhoComErroCommand command(host);
    return command.run(arquivo) == sisadi::VerificarEmpenhoComErroCommand::Outcome::Found ? ExitCode::Success
                                                                                          : ExitCode::Failure;
}

} // namespace

CliCommand SisadiLinhaCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description = QStringLiteral("Mostra o empenho de uma linha do arquivo SisAdi (linha recusada pelo "
                                         "SisAdi).");
    command.options = {
        QCommandLineOption(arquivoOption, QStringLiteral("Arquivo SisAdi gerado (obrigatório)."),
                           QStringLiteral("ARQUIVO")),
        QCommandLineOption(linhaOption, QStringLiteral("Número da linha, a partir de 2 (obrigatório)."),
                           QStringLiteral("N")),
    };
    command.run = run;
    return command;
}

} // namespace vediv::cli

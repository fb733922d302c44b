/*
 * Reads the portal options into a site folder and a span of years, then hands both to
 * PortalPublicacao::Gerar together with the PDF writer and a callback that prints one line per
 * year as the service reports it. The span comes from --anos when given; otherwise it is the
 * settings' year and the three before it. Wrong usage returns through CliUsage::fail with the
 * usage message, while a settings year that is not a number throws, because no default span can be
 * built from it. definition() registers run under the command name with both options.
 */
#include "cli/PortalCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "core/Exceptions.h"
#include "core/Exercicio.h"
#include "core/Leitura.h"
#include "core/Text.h"
#include "core/TypedPath.h"
#include "report/OrdemCronologicaRelatorio.h"
#include "services/PortalPublicacao.h"

#include <QFileInfo>

#include <optional>

namespace vediv::cli {

namespace {

const QString commandName = QStringLiteral("portal");
const QString destinoOption = QStringLiteral("destino");
const QString anosOption = QStringLiteral("anos");

// Inclusive span of exercise years; lerAnos only returns one with primeiro <= ultimo.
struct Anos
{
    int primeiro = 0;
    int ultimo = 0;
};

// "2023-2026" or "2026"; at most twenty years.
Leitura<Anos> lerAnos(const QString &texto)
{
    // One refusal is built up front, quoting the text as typed, and returned by every failing
    // check below.
    const Leitura<Anos> recusa = Leitura<Anos>::Recusada(
        QStringLiteral("Exercícios inválidos: \"%1\". Informe-os como 2023-2026 (até 20 anos) ou um só ano.")
            .arg(texto));
    // A single year has no hyphen, so partes holds one element and first() and last() are the same
    // string: "2026" gives primeiro = ultimo = 2026. A second hyphen gives three parts and is
    // refused.
    const QStringList partes = texto.trimmed().split(QLatin1Char('-'));
    if (partes.size() > 2)
        return recusa;
    Anos anos;
    if (!text::toInt(partes.first(), anos.primeiro) || !text::toInt(partes.last(), anos.ultimo))
        return recusa;
    // Since primeiro <= ultimo is required, the 1900 floor also holds for ultimo. The span check
    // counts inclusively: 2000-2019 (difference 19, twenty years) passes, 2000-2020 (difference
    // 20) is refused.
    if (anos.primeiro < 1900 || anos.ultimo > 9999 || anos.primeiro > anos.ultimo || anos.ultimo - anos.primeiro >= 20)
        return recusa;
    return anos;
}

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    // A present but blank --destino is refused the same as a missing one.
    if (!parser.isSet(destinoOption) || text::isBlank(parser.value(destinoOption)))
        return CliUsage::fail(invocation, commandName, QStringLiteral("Informe a pasta do site com --destino PASTA."));
    const QString destino = typedpath::withForwardSlashes(parser.value(destinoOption));

    Anos anos;
    if (parser.isSet(anosOption)) {
        const Leitura<Anos> lidos = lerAnos(parser.value(anosOption));
        if (!lidos.Aceita())
            return CliUsage::fail(invocation, commandName, lidos.Motivo());
        anos = lidos.Valor();
    } else {
        // The settings' year and the three before it.
        const CliDatabase atual(invocation.environment);
        // numero() is empty when the settings' year cannot be read as a year, which leads to the
        // throw below.
        const std::optional<int> ano = Exercicio(atual.ano()).numero();
        if (!ano)
            throw Exception(QStringLiteral("O exercício do arquivo de configuração (ano=%1) não é um ano. Corrija-o "
                                           "ou informe os exercícios com --anos 2023-2026.")
                                .arg(atual.ano()));
        // For a settings year of 2026 this gives 2023 to 2026.
        anos = {*ano - 3, *ano};
    }

    ConsoleCommandHost host(invocation.console);
    // The PDF writer is passed as a function pointer, and the lambda is called with each year's
    // result: a non-empty Motivo means the year had no data, otherwise Meses tells how many months
    // were published.
    services::PortalPublicacao::Gerar(
        invocation.environment, destino, anos.primeiro, anos.ultimo, host,
        &report::OrdemCronologicaRelatorio::salvarPdf, [&invocation](const services::PortalPublicacao::Ano &ano) {
            if (!ano.Motivo.isEmpty())
                invocation.console.out(QStringLiteral("%1: sem dados — %2\n").arg(ano.Ano).arg(ano.Motivo));
            else
                invocation.console.out(QStringLiteral("%1: %2 mês(es) publicados.\n").arg(ano.Ano).arg(ano.Meses));
        });
    // The absolute path is shown so that a relative --destino is reported as resolved against the
    // working directory.
    invocation.console.out(QStringLiteral("Site gravado em %1\n").arg(QFileInfo(destino).absoluteFilePath()));
    return ExitCode::Success;
}

} // namespace

CliCommand PortalCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description =
        QStringLiteral("Site da ordem cronológica de pagamentos (Lei 14.133/2021, art. 141, § 3º) para o portal da "
                       "transparência: os meses de cada exercício, lidos da base de dados do próprio ano, com "
                       "filtro, dados abertos (CSV, JSON, datapackage.json) e o relatório em PDF.");
    command.options = {
        QCommandLineOption(destinoOption,
                           QStringLiteral("Pasta do site (obrigatória); substituída por inteiro ao fim da geração."),
                           QStringLiteral("PASTA")),
        QCommandLineOption(anosOption,
                           QStringLiteral("Exercícios publicados, como 2023-2026 (padrão: o ano da configuração e os "
                                          "três anteriores)."),
                           QStringLiteral("AAAA-AAAA")),
    };
    command.paints = true;
    command.run = run;
    return command;
}

} // namespace vediv::cli

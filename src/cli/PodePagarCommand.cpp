#include "cli/PodePagarCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "cli/FilaPagamentosTexto.h"
#include "core/Text.h"
#include "services/OrdemCronologicaPublicacao.h"

namespace vediv::cli {

namespace {

using ordemcronologica::TFilaPagamentos;
using ordemcronologica::TItemNaFila;
using ordemcronologica::TRespostaPodePagar;

const QString commandName = QStringLiteral("pode-pagar");
const QString empenhoOption = QStringLiteral("empenho");
const QString subempenhoOption = QStringLiteral("subempenho");
const QString liquidacaoOption = QStringLiteral("liquidacao");

// A whole number above zero given for an option.
Leitura<int> numero(const QCommandLineParser &parser, const QString &opcao, const QString &nome)
{
    int valor = 0;
    if (text::toInt(parser.value(opcao), valor) && valor > 0)
        return valor;
    return Leitura<int>::Recusada(
        QStringLiteral("Número de %1 inválido: \"%2\". Informe um número inteiro, por exemplo --%3 12.")
            .arg(nome, parser.value(opcao), opcao));
}

QString mantem(const TRespostaPodePagar &resposta)
{
    const TItemNaFila &item = *resposta.Item();
    QString texto =
        QStringLiteral("Pode ser pago em %1: posição %2 da fila %3.\n")
            .arg(resposta.Filas.Dia.toText(), QString::number(item.Item.Posicao), resposta.Fila()->Titulo());
    if (item.Ultrapassado)
        texto +=
            QStringLiteral("Foi ultrapassado (%1): pagá-lo agora restabelece a ordem.\n").arg(item.UltrapassadoPor);
    if (item.Item.Justificado)
        texto += item.Item.DataJustificativa.isSet()
                     ? QStringLiteral("Tem justificativa registrada em %1.\n").arg(item.Item.DataJustificativa.toText())
                     : QStringLiteral("Tem justificativa registrada.\n");
    return texto;
}

QString quebra(const TRespostaPodePagar &resposta)
{
    const TFilaPagamentos &fila = *resposta.Fila();
    const TItemNaFila &item = *resposta.Item();
    const std::vector<const TItemNaFila *> anteriores = fila.Anteriores(resposta.Indice);
    const int n = int(anteriores.size());
    QString texto = QStringLiteral("Pagar %1 em %2 quebra a ordem: está na posição %3 da fila %4 e passaria à frente "
                                   "de %5:\n")
                        .arg(item.Identificacao(), resposta.Filas.Dia.toText(), QString::number(item.Item.Posicao),
                             fila.Titulo(),
                             n == 1 ? QStringLiteral("1 item anterior não pago")
                                    : QStringLiteral("%1 itens anteriores não pagos").arg(n));
    for (const TItemNaFila *anterior : anteriores)
        texto += QStringLiteral("  ") + FilaPagamentosTexto::item(*anterior) + QStringLiteral(" | ")
                 + FilaPagamentosTexto::valor(anterior->Item.Valor) + QLatin1Char('\n');
    texto += QLatin1Char('\n');
    for (const QString &linha : ordemcronologica::FilaDoDia::TextoJustificativaPrevia())
        texto += linha + QLatin1Char('\n');
    return texto;
}

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    const std::pair<const QString &, const char16_t *> obrigatorias[] = {
        {empenhoOption, u"Informe o empenho com --empenho N."},
        {subempenhoOption, u"Informe o subempenho com --subempenho S."},
    };
    for (const auto &[opcao, mensagem] : obrigatorias)
        if (!parser.isSet(opcao))
            return CliUsage::fail(invocation, commandName, QString::fromUtf16(mensagem));
    const Leitura<int> empenho = numero(parser, empenhoOption, QStringLiteral("empenho"));
    if (!empenho.Aceita())
        return CliUsage::fail(invocation, commandName, empenho.Motivo());
    const Leitura<int> subempenho = numero(parser, subempenhoOption, QStringLiteral("subempenho"));
    if (!subempenho.Aceita())
        return CliUsage::fail(invocation, commandName, subempenho.Motivo());
    std::optional<int> liquidacao;
    if (parser.isSet(liquidacaoOption)) {
        const Leitura<int> lida = numero(parser, liquidacaoOption, QStringLiteral("liquidação"));
        if (!lida.Aceita())
            return CliUsage::fail(invocation, commandName, lida.Motivo());
        liquidacao = lida.Valor();
    }
    const Leitura<Date> dia = FilaPagamentosTexto::dia(parser);
    if (!dia.Aceita())
        return CliUsage::fail(invocation, commandName, dia.Motivo());

    CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;
    ConsoleCommandHost host(invocation.console);
    const TRespostaPodePagar resposta = services::OrdemCronologicaPublicacao::PodePagar(
        database.year(host), invocation.environment, empenho.Valor(), subempenho.Valor(), liquidacao, dia.Valor());
    switch (resposta.Resposta) {
    case TRespostaPodePagar::Resultado::MantemAOrdem:
        invocation.console.out(mantem(resposta));
        return ExitCode::Success;
    case TRespostaPodePagar::Resultado::QuebraAOrdem:
        invocation.console.out(quebra(resposta));
        return ExitCode::BreaksOrder;
    case TRespostaPodePagar::Resultado::NaoEncontrado:
    case TRespostaPodePagar::Resultado::NaoExigivel:
    case TRespostaPodePagar::Resultado::JaPago:
        break;
    }
    invocation.console.err(resposta.Mensagem + QLatin1Char('\n'));
    return ExitCode::Failure;
}

} // namespace

CliCommand PodePagarCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description = QStringLiteral(
        "Diz se pagar um item no dia mantém a ordem cronológica (Lei 14.133/2021, art. 141, § 1º): sai com 0 e a "
        "posição na fila, ou com 3 e os itens anteriores que o pagamento passaria, que exigem justificativa prévia.");
    command.options = {
        QCommandLineOption(empenhoOption, QStringLiteral("Número do empenho (obrigatório)."), QStringLiteral("N")),
        QCommandLineOption(subempenhoOption, QStringLiteral("Número do subempenho (obrigatório)."),
                           QStringLiteral("S")),
        QCommandLineOption(liquidacaoOption,
                           QStringLiteral("Número da liquidação, quando o subempenho tem mais de uma."),
                           QStringLiteral("L")),
        FilaPagamentosTexto::opcaoData(),
    };
    command.run = run;
    return command;
}

} // namespace vediv::cli

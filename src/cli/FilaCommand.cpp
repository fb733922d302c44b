#include "cli/FilaCommand.h"

#include "cli/CliDatabase.h"
#include "cli/CliInvocation.h"
#include "cli/CliUsage.h"
#include "cli/Console.h"
#include "cli/ConsoleCommandHost.h"
#include "cli/ExitCode.h"
#include "cli/FilaPagamentosTexto.h"
#include "cli/OutputFolder.h"
#include "core/Text.h"
#include "core/TypedPath.h"
#include "ordemcronologica/FilaPagamentosDadosAbertos.h"
#include "ordemcronologica/TabelaDadosAbertos.h"
#include "report/FilaPagamentosRelatorio.h"
#include "services/OrdemCronologicaPublicacao.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <set>

namespace vediv::cli {

namespace {

using ordemcronologica::TFilaPagamentos;
using ordemcronologica::TFilasDoDia;
using ordemcronologica::TItemNaFila;

const QString commandName = QStringLiteral("fila");

// Says where a file went: "CSV gravado em /caminho/fila.csv".
using Gravado = std::function<void(const QString &oque, const QString &caminho)>;

// One file the command can write: its option, and how the day's queues go into it. Another
// format is one more row.
struct Saida
{
    QString opcao;
    QString falta;     // the option given without a file
    QString descricao; // the help's line
    std::function<void(const TFilasDoDia &, const QString &, const Gravado &)> gravar;
};

const std::vector<Saida> &saidas()
{
    static const std::vector<Saida> tabela = {
        {QStringLiteral("pdf"), QStringLiteral("Informe o arquivo PDF com --pdf ARQUIVO."),
         QStringLiteral("Grava o relatório neste arquivo PDF."),
         [](const TFilasDoDia &filas, const QString &caminho, const Gravado &gravado) {
             report::FilaPagamentosRelatorio::salvarPdf(filas, caminho);
             gravado(QStringLiteral("Relatório"), caminho);
         }},
        {QStringLiteral("csv"), QStringLiteral("Informe o arquivo CSV com --csv ARQUIVO."),
         QStringLiteral(
             "Grava os dados abertos neste CSV (UTF-8, \";\"), uma cópia sem BOM e o datapackage.json que os descreve na "
             "mesma pasta."),
         [](const TFilasDoDia &filas, const QString &caminho, const Gravado &gravado) {
             ordemcronologica::FilaPagamentosDadosAbertos::SalvarCsv(filas, caminho);
             gravado(QStringLiteral("CSV"), caminho);
             gravado(QStringLiteral("CSV sem BOM, para leitores de dados abertos"),
                     ordemcronologica::TTabelaDadosAbertos::NomeCsvSemBom(caminho));
             gravado(QStringLiteral("Descrição dos dados (datapackage.json)"),
                     QFileInfo(caminho).dir().filePath(QStringLiteral("datapackage.json")));
         }},
        {QStringLiteral("json"), QStringLiteral("Informe o arquivo JSON com --json ARQUIVO."),
         QStringLiteral("Grava os dados abertos neste arquivo JSON."),
         [](const TFilasDoDia &filas, const QString &caminho, const Gravado &gravado) {
             ordemcronologica::FilaPagamentosDadosAbertos::SalvarJson(filas, caminho);
             gravado(QStringLiteral("JSON"), caminho);
         }},
    };
    return tabela;
}

QString plural(int n, const QString &singular, const QString &plural)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

// The queue's title, with its entity when the day has queues of more than one.
QString titulo(const TFilaPagamentos &fila, bool variasEntidades)
{
    if (!variasEntidades)
        return fila.Titulo();
    const QString nome = fila.NomeEmpresa.trimmed();
    return fila.Titulo() + QStringLiteral(" · ")
           + (nome.isEmpty() ? QStringLiteral("Entidade %1").arg(fila.Empresa) : nome);
}

QString resumo(const TFilaPagamentos &fila, bool comPrazo)
{
    const TFilaPagamentos::Resumo r = fila.Totais();
    QStringList partes{
        plural(r.Aguardando, QStringLiteral("item aguardando"), QStringLiteral("itens aguardando")),
        QStringLiteral("mais antigo em %1")
            .arg(plural(r.MaisAntigoDias, QStringLiteral("dia"), QStringLiteral("dias"))),
        plural(r.Ultrapassados, QStringLiteral("ultrapassado"), QStringLiteral("ultrapassados")),
    };
    if (comPrazo)
        partes.append(QStringLiteral("%1 fora do prazo").arg(r.ForaDoPrazo));
    partes.append(QStringLiteral("valor total ") + FilaPagamentosTexto::valor(r.ValorTotal));
    return partes.join(QStringLiteral("; "));
}

QString linha(const TFilaPagamentos &fila, const TItemNaFila &item)
{
    QString texto = FilaPagamentosTexto::item(item) + QStringLiteral(" | ")
                    + plural(item.DiasAguardando, QStringLiteral("dia aguardando"), QStringLiteral("dias aguardando"))
                    + QStringLiteral(" | ") + FilaPagamentosTexto::valor(item.Item.Valor) + QStringLiteral(" | ")
                    + item.TextoSituacao();
    if (item.Situacao() == ordemcronologica::TSituacaoNaFila::QuebraAOrdem && item.PrimeiroAnterior >= 0)
        texto += QStringLiteral(": passa %1, o primeiro %2")
                     .arg(plural(item.AnterioresAguardando, QStringLiteral("item anterior"),
                                 QStringLiteral("itens anteriores")),
                          fila.Itens[size_t(item.PrimeiroAnterior)].Identificacao());
    if (item.ForaDoPrazo)
        texto += QStringLiteral(" | fora do prazo");
    return texto;
}

// The day's queues for a look on the console.
QString listagem(const TFilasDoDia &filas)
{
    if (filas.Vazio())
        return QStringLiteral("Nenhum item aguardando pagamento em %1.\n").arg(filas.Dia.toText());
    QString texto = filas.Titulo();
    if (!filas.Entidade.trimmed().isEmpty())
        texto += QStringLiteral(" — ") + filas.Entidade.trimmed();
    texto += QStringLiteral("\nCritério: ") + filas.TextoCriterio();
    if (filas.PrazoDias)
        texto += QStringLiteral("; prazo de pagamento: %1 após a liquidação")
                     .arg(plural(*filas.PrazoDias, QStringLiteral("dia"), QStringLiteral("dias")));
    texto += QStringLiteral(".\n");
    std::set<int> empresas;
    for (const TFilaPagamentos &fila : filas.Filas)
        empresas.insert(fila.Empresa);
    for (const TFilaPagamentos &fila : filas.Filas) {
        texto += QLatin1Char('\n') + titulo(fila, empresas.size() > 1) + QLatin1Char('\n');
        texto += QStringLiteral("  ") + resumo(fila, filas.PrazoDias.has_value()) + QLatin1Char('\n');
        for (const TItemNaFila &item : fila.Itens)
            texto += QStringLiteral("  ") + linha(fila, item) + QLatin1Char('\n');
    }
    return texto;
}

int run(const CliInvocation &invocation)
{
    const QCommandLineParser &parser = invocation.parser;
    const Leitura<Date> dia = FilaPagamentosTexto::dia(parser);
    if (!dia.Aceita())
        return CliUsage::fail(invocation, commandName, dia.Motivo());
    std::vector<std::pair<const Saida *, QString>> pedidas;
    for (const Saida &saida : saidas()) {
        if (!parser.isSet(saida.opcao))
            continue;
        if (text::isBlank(parser.value(saida.opcao)))
            return CliUsage::fail(invocation, commandName, saida.falta);
        pedidas.emplace_back(&saida, typedpath::withForwardSlashes(parser.value(saida.opcao)));
    }

    // As the window's preview offers a missing folder, the batch tool makes it and says so.
    for (const auto &[saida, caminho] : pedidas)
        if (!OutputFolder::ensure(caminho, invocation.console))
            return ExitCode::Failure;

    CliDatabase database(invocation.environment);
    if (!database.existsOrReport(invocation.console))
        return ExitCode::Failure;
    ConsoleCommandHost host(invocation.console);
    // Everything is read before the first file is written.
    const TFilasDoDia filas =
        services::OrdemCronologicaPublicacao::Fila(database.year(host), invocation.environment, dia.Valor());

    if (pedidas.empty()) {
        invocation.console.out(listagem(filas));
        return ExitCode::Success;
    }
    const Gravado gravado = [&invocation](const QString &oque, const QString &caminho) {
        invocation.console.out(QStringLiteral("%1 gravado em %2\n").arg(oque, QFileInfo(caminho).absoluteFilePath()));
    };
    for (const auto &[saida, caminho] : pedidas)
        saida->gravar(filas, caminho, gravado);
    int itens = 0, quebrariam = 0;
    for (const TFilaPagamentos &fila : filas.Filas)
        for (const TItemNaFila &item : fila.Itens) {
            ++itens;
            quebrariam += item.Situacao() == ordemcronologica::TSituacaoNaFila::QuebraAOrdem ? 1 : 0;
        }
    invocation.console.out(
        QStringLiteral("%1: %2, %3, %4 em \"Pagar antes quebra a ordem\".\n")
            .arg(filas.Titulo(), plural(int(filas.Filas.size()), QStringLiteral("fila"), QStringLiteral("filas")),
                 plural(itens, QStringLiteral("item aguardando"), QStringLiteral("itens aguardando")))
            .arg(quebrariam));
    return ExitCode::Success;
}

} // namespace

CliCommand FilaCommand::definition()
{
    CliCommand command;
    command.name = commandName;
    command.description =
        QStringLiteral("Fila de pagamentos do dia (Lei 14.133/2021, art. 141, § 1º): os itens liquidados e não pagos "
                       "por fonte de recursos e categoria de contrato, na ordem cronológica, e o que pagar cada um "
                       "faria à ordem; na tela, ou em PDF, CSV (com datapackage.json) e/ou JSON.");
    command.options = {FilaPagamentosTexto::opcaoData()};
    for (const Saida &saida : saidas())
        command.options.append(QCommandLineOption(saida.opcao, saida.descricao, QStringLiteral("ARQUIVO")));
    command.run = run;
    command.paints = true;
    return command;
}

} // namespace vediv::cli

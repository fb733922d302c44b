#include "cli/FilaPagamentosTexto.h"

#include "core/Text.h"

namespace vediv::cli {

namespace {

const QString dataOption = QStringLiteral("data");

} // namespace

QCommandLineOption FilaPagamentosTexto::opcaoData()
{
    return QCommandLineOption(dataOption, QStringLiteral("Dia da fila, dd/mm/aaaa (hoje quando omitido)."),
                              QStringLiteral("D"));
}

Leitura<Date> FilaPagamentosTexto::dia(const QCommandLineParser &parser)
{
    if (!parser.isSet(dataOption))
        return Date::fromQDate(QDate::currentDate());
    return ordemcronologica::FilaDoDia::LerDia(parser.value(dataOption));
}

QString FilaPagamentosTexto::valor(Money valor)
{
    return QStringLiteral("R$ ") + valor.toGrouped2(QLatin1Char(','), QLatin1Char('.'));
}

QString FilaPagamentosTexto::item(const ordemcronologica::TItemNaFila &item)
{
    const Date venci = item.Item.Venci.date();
    return QStringLiteral("%1 | %2 | %3 | liquidação %4 | %5")
        .arg(QString::number(item.Item.Posicao), item.Identificacao(), item.Item.Credor.trimmed(),
             item.Item.DtLiq.date().toText(),
             venci.isSet() ? QStringLiteral("vencimento ") + venci.toText() : QStringLiteral("sem vencimento"));
}

} // namespace vediv::cli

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
    const QString texto = parser.value(dataOption).trimmed();
    const std::optional<Date> lido = Date::parse(texto);
    // A year before the suite's day count (20/03/26 is the year 26) is no day.
    if (!lido || !lido->isSet())
        return Leitura<Date>::Recusada(
            QStringLiteral("Data inválida: \"%1\". Informe o dia como dd/mm/aaaa, por exemplo 20/03/2026.")
                .arg(parser.value(dataOption)));
    return *lido;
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

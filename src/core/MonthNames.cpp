/*
 * Turns month numbers into Portuguese month names and builds the numbered month list from those
 * same names.
 */
#include "core/MonthNames.h"

#include <array>

namespace vediv {

QString nomeMes(int mes)
{
    static const std::array<QString, 12> nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // Month 1 sits at index 0; zero, negatives and numbers above 12 give an empty string.
    return mes >= 1 && mes <= 12 ? nomes[size_t(mes - 1)] : QString();
}

QStringList mesesNumerados()
{
    QStringList meses;
    for (int mes = 1; mes <= 12; ++mes)
        meses += QStringLiteral("%1 - %2").arg(mes, 2, 10, QLatin1Char('0')).arg(nomeMes(mes));
    return meses;
}

} // namespace vediv

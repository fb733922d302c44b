#include "sisadi/AnexoIUtils.h"
#include "sisadi/AnexoIRelatorioDados.h"

#include "core/Exceptions.h"
#include "core/Exercicio.h"
#include "core/FormatSettings.h"
#include "core/MonthNames.h"
#include "core/Text.h"

#include <QDate>
#include <QStringList>

namespace vediv::sisadi {

namespace {

constexpr int PrimeiroAno = 1;
constexpr int UltimoAno = 9999;

QChar upperAscii(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}

} // namespace

int UltimoDiaDoMes(int AMes, int AAno)
{
    if (AMes < 1 || AMes > 12)
        throw Exception(QStringLiteral("Mês de referência inválido: %1. Escolha um mês de 1 a 12.").arg(AMes));
    if (!Exercicio::entre(AAno, PrimeiroAno, UltimoAno))
        throw Exception(QStringLiteral("Exercício inválido: %1.").arg(AAno));
    return QDate(AAno, AMes, 1).daysInMonth();
}

PeriodoAnexoI PeriodoDoMes(int AMes, int AAno)
{
    const int ultimo = UltimoDiaDoMes(AMes, AAno);
    return {Date::fromYmd(AAno, AMes, AMes == 1 ? 2 : 1), Date::fromYmd(AAno, AMes, ultimo)};
}

QString NomeProprio(QStringView ANome)
{
    if (ANome.isEmpty())
        return {};
    QStringList palavras;
    QString atual;
    const auto encerrar = [&] {
        const QString palavra = text::trim(atual);
        if (!palavra.isEmpty())
            palavras += palavra;
        atual.clear();
    };
    for (const QChar c : ANome) {
        if (c == QLatin1Char(' ')) {
            encerrar();
        } else if (c == QLatin1Char('.')) {
            atual += c;
            encerrar();
        } else {
            atual += c;
        }
    }
    encerrar();
    for (QString &palavra : palavras)
        palavra = upperAscii(palavra.front()) + text::lowerAscii(QStringView(palavra).mid(1));
    return palavras.join(QLatin1Char(' '));
}

QString NomeDoMes(int AMes)
{
    return nomeMes(AMes);
}

QString TextoData(const QDateTime &AData)
{
    if (!AData.isValid())
        return {};
    QString out = Date::fromQDate(AData.date()).toText(formatSettings().dateSeparator);
    const QTime hora = AData.time();
    if (hora.hour() != 0 || hora.minute() != 0 || hora.second() != 0 || hora.msec() != 0)
        out += QLatin1Char(' ') + hora.toString(QStringLiteral("hh:mm:ss"));
    return out;
}

QString TextoPeriodoAdiantamento(const QDateTime &ADtPag, const QDateTime &AAte)
{
    const QString pagamento = TextoData(ADtPag);
    const QString prestacao = TextoData(AAte);
    return pagamento + QStringLiteral(" a ") + (prestacao.isEmpty() ? pagamento : prestacao);
}

QString TAnexoIRelatorioDados::TituloMes() const
{
    return NomeDoMes(Mes) + QLatin1Char('/') + QString::number(Ano);
}

} // namespace vediv::sisadi

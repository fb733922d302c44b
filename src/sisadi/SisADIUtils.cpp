#include "sisadi/SisADIUtils.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vediv::sisadi {

namespace {

constexpr qsizetype ElementDigits = 6;

// A comma would open a field of its own and a line break a line of its own. The test is made on
// the text as the file will hold it: the encoder writes a fullwidth or small comma as a comma.
QString field(QStringView value)
{
    QString out = cp1252::asWritten(value);
    for (QChar &c : out)
        if (c.unicode() < u' ' || c == QLatin1Char(','))
            c = QLatin1Char(' ');
    return text::trim(out);
}

QString amount(Money value)
{
    return value.toFixed2(QLatin1Char('.'));
}

} // namespace

QString LinhaCabecalhoSisADI(QStringView AOrgaoCodigo, QStringView AExercicio, QStringView AElaborador,
                             QStringView AResponsavel, int AQuantidade, Money AValorTotal, Date AData)
{
    const QChar comma = QLatin1Char(',');
    return field(AOrgaoCodigo) + comma + field(AExercicio) + comma + field(AElaborador) + comma + field(AResponsavel)
           + comma + QString::number(AQuantidade) + comma + amount(AValorTotal) + comma
           + AData.toText(formatSettings().dateSeparator) + QStringLiteral(",SisAdi");
}

bool LinhaItemSisADI(QStringView ANempg, QStringView ACatec, QStringView AInsmf, QStringView ANome, Money AVadem,
                     Date ADtPag, Date AAte, QString &ALinha)
{
    ALinha.clear();
    const QString documento = text::SomenteDigitos(AInsmf);
    if (documento.isEmpty())
        return false;
    const QString elemento = text::SomenteDigitos(ACatec).left(ElementDigits);
    const Date prestacao = AAte.isSet() ? AAte : ADtPag;
    const QChar separator = formatSettings().dateSeparator;
    const QChar comma = QLatin1Char(',');
    const QString empenho = field(ANempg);

    ALinha = empenho + comma + empenho + comma + elemento + comma + documento + comma + field(ANome) + comma
             + amount(AVadem) + comma + ADtPag.toDayMonth(separator) + comma + prestacao.toDayMonth(separator);
    return true;
}

std::optional<QString> LinhaDoArquivo(const QString &ACaminhoArquivo, int ALinha)
{
    QFile file(ACaminhoArquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Não foi possível ler o arquivo \"%1\". %2")
                             .arg(QDir::toNativeSeparators(ACaminhoArquivo), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("Não foi possível ler o arquivo \"%1\". %2")
                             .arg(QDir::toNativeSeparators(ACaminhoArquivo), file.errorString()));

    // Code page 1252 is one byte per character, so the line ends can be found in the bytes and only
    // the wanted line decoded.
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    int number = 1;
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (number == ALinha)
            return cp1252::decode(QByteArrayView(bytes).sliced(start, end - start));
        if (end < size && bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
        ++number;
    }
    return std::nullopt;
}

QString ObterEmpenhoDaLinha(const QString &ACaminhoArquivo, int ALinha)
{
    if (text::trim(ACaminhoArquivo).isEmpty() || ALinha <= 1 || !QFileInfo(ACaminhoArquivo).isFile())
        return QString();

    std::optional<QString> line = LinhaDoArquivo(ACaminhoArquivo, ALinha);
    if (!line)
        return QString();
    const qsizetype comma = line->indexOf(QLatin1Char(','));
    if (comma >= 0)
        line->truncate(comma);
    return text::trim(*line);
}

} // namespace vediv::sisadi

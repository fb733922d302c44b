#include "sisocp/SisOCPArquivo.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Text.h"
#include "core/TextFileWriter.h"
#include "sisocp/SisOCPUtils.h"

#include <algorithm>

namespace vediv::sisocp {

namespace {

const QString NoPaymentSupplier = QStringLiteral("NENHUM PGTO NO PERIODO");
const QString LinkedGroup = QStringLiteral("Vinculado");
const QString FreeGroup = QStringLiteral("Não vinculado");

// Printable ASCII and the Latin-1 letters and signs are written as they are: composed already,
// and the same byte in the code page.
bool writableAsItIs(QStringView value)
{
    return std::all_of(value.begin(), value.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u' ' && u < 0x7F) || (u >= 0xA0 && u <= 0xFF);
    });
}

// The value exactly as the file will hold it, one character per byte, so that widths counted
// here are the widths of the written record. Control characters are blanked after encoding, so
// that nothing the encoder makes of a character can break the record.
QString writable(QStringView value)
{
    if (writableAsItIs(value))
        return value.toString();
    QString written = cp1252::asWritten(value.toString().normalized(QString::NormalizationForm_C));
    for (QChar &c : written)
        if (c.unicode() < u' ')
            c = QLatin1Char(' ');
    return written;
}

int clampedWidth(int width)
{
    return width < 0 ? 0 : width;
}

// Appends what CompletarDireita gives, without its intermediate copies when the value can be
// written as it is (then its only characters to trim are blanks).
void appendRight(QString &line, QStringView value, int width)
{
    if (!writableAsItIs(value)) {
        line += TSisOCPArquivo::CompletarDireita(value, width);
        return;
    }
    while (!value.isEmpty() && value.front() == QLatin1Char(' '))
        value = value.mid(1);
    while (!value.isEmpty() && value.back() == QLatin1Char(' '))
        value.chop(1);
    value = value.left(width);
    line += value;
    line.resize(line.size() + (width - value.size()), QLatin1Char(' '));
}

bool hasQuote(QStringView value)
{
    return value.contains(QLatin1Char('\'')) || value.contains(QLatin1Char('"'));
}

// The supplier as LimparAspas and CompletarDireita give it: without quotes the trim of the one
// is the trim of the other.
void appendUnquotedRight(QString &line, QStringView value, int width)
{
    if (hasQuote(value) || !writableAsItIs(value))
        appendRight(line, TSisOCPArquivo::LimparAspas(value), width);
    else
        appendRight(line, value, width);
}

// The end of every item record: the mayor, "NAO" and two blank fields.
QString itemTail(const TSisOCPParametros &AParams)
{
    QString tail = TSisOCPArquivo::CompletarDireita(TSisOCPArquivo::LimparAspas(AParams.PrefeitoNome), 30);
    tail += QStringLiteral("NAO");
    tail += QString(10 + 12, QLatin1Char(' '));
    return tail;
}

} // namespace

QString TSisOCPArquivo::CompletarDireita(QStringView AValor, int ATamanho)
{
    const qsizetype width = clampedWidth(ATamanho);
    QString value = text::trim(writable(AValor));
    if (value.size() > width)
        value.truncate(width);
    return value.leftJustified(width, QLatin1Char(' '));
}

QString TSisOCPArquivo::CompletarEsquerda(QStringView AValor, int ATamanho)
{
    const qsizetype width = clampedWidth(ATamanho);
    QString value = text::trim(writable(AValor));
    if (value.size() > width)
        value = value.right(width);
    return value.rightJustified(width, QLatin1Char('0'));
}

QString TSisOCPArquivo::LimparAspas(QStringView AValor)
{
    // A fullwidth quote is a quote once encoded: cleaned like one.
    QString value = writable(AValor);
    value.replace(QLatin1Char('\''), QLatin1Char(' '));
    value.replace(QLatin1Char('"'), QLatin1Char(' '));
    return text::trim(value);
}

QString TSisOCPArquivo::CodigoCategoria(QStringView ACatec)
{
    QString code;
    for (qsizetype position : {0, 2, 4, 5})
        if (position < ACatec.size())
            code += ACatec[position];
    return code;
}

QString TSisOCPArquivo::dateText(Date date)
{
    return date.toFixedText(formatSettings().dateSeparator);
}

QString TSisOCPArquivo::LinhaCabecalho(const TSisOCPParametros &AParams)
{
    return QStringLiteral("10000000000") + CompletarDireita(LimparAspas(AParams.OrgaoNome), 60);
}

QString TSisOCPArquivo::LinhaGrupo(const TSisOCPParametros &AParams, const QString &ATipoGrupo, const QString &ACodigo)
{
    return QLatin1Char('2') + QString::number(AParams.Semestre + 1) + QString::number(AParams.Exercicio)
           + CompletarDireita(ATipoGrupo, 21) + CompletarDireita(ACodigo, 30);
}

QString TSisOCPArquivo::LinhaItem(const TSisOCPItem &AItem, const TSisOCPParametros &AParams)
{
    return linhaItem(AItem, itemTail(AParams));
}

QString TSisOCPArquivo::amountText(const TSisOCPItem &AItem)
{
    // A wider amount would lose its leading digits and reach the court as a smaller payment.
    QString amount = AItem.Vadem.toFixed2(QLatin1Char(','));
    if (amount.size() > AmountWidth) {
        const QString commitment = AItem.Sub > 0 ? QStringLiteral("%1, subempenho %2").arg(AItem.Nempg).arg(AItem.Sub)
                                                 : QString::number(AItem.Nempg);
        throw Exception(QStringLiteral("O valor do empenho %1 (%2) excede o tamanho do campo de valor do arquivo "
                                       "SisOCP (%3 caracteres). Confira o valor do empenho e gere o arquivo novamente.")
                            .arg(commitment, amount)
                            .arg(AmountWidth));
    }
    return amount;
}

QString TSisOCPArquivo::linhaItem(const TSisOCPItem &AItem, const QString &ATail)
{
    const QString amount = amountText(AItem);

    QString line;
    line.reserve(ItemWidth);
    line += QLatin1Char('3');
    appendRight(line, AItem.Tipo, 9);
    appendRight(line, ResolverNumeroProcesso(AItem.Proc, AItem.ProcLic, AItem.NumLicMod, AItem.NumLic, AItem.Nempg),
                30);
    appendUnquotedRight(line, AItem.Nome, 60);
    appendRight(line, AItem.Cnpj, 14);
    appendRight(line, AItem.Documento, 12);
    appendRight(line, AItem.Documento2, 16);
    line += dateText(AItem.Datae.date());
    // Digits and a comma: as it is, and never cut (checked above).
    line += QString(AmountWidth - amount.size(), QLatin1Char('0'));
    line += amount;
    line += dateText(AItem.Venci.date());
    line += AItem.DataPagamento;
    line += AItem.Pagamento;
    line += AItem.Parcela;
    line += ATail;
    return line;
}

bool TSisOCPArquivo::hasRecord(const TSisOCPItem &AItem)
{
    return !AItem.Licit.isEmpty() && !AItem.Cnpj.isEmpty() && !text::sameTextAscii(AItem.Nome, NoPaymentSupplier);
}

void TSisOCPArquivo::GerarLinhas(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                                 const LineSink &ALinha)
{
    ALinha(LinhaCabecalho(AParams));

    const QString tail = itemTail(AParams);
    int previousGroup = -1;
    for (const auto &entry : AItens) {
        if (!entry)
            continue;
        const TSisOCPItem &item = *entry;
        const bool noPayment = text::sameTextAscii(item.Nome, NoPaymentSupplier);

        if (item.TI != previousGroup) {
            previousGroup = item.TI;
            const bool linked = text::sameTextAscii(item.VI, u"S");
            const QString code = linked ? item.Balco : CodigoCategoria(item.Catec);
            if (!noPayment && !(linked && code.isEmpty()))
                ALinha(LinhaGrupo(AParams, linked ? LinkedGroup : FreeGroup, code));
        }

        if (hasRecord(item))
            ALinha(linhaItem(item, tail));
    }
}

void TSisOCPArquivo::GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                                        QStringList &ADestino)
{
    ADestino.clear();
    QStringList lines;
    lines.reserve(qsizetype(AItens.size()) + 16);
    GerarLinhas(AItens, AParams, [&lines](const QString &line) { lines += line; });
    ADestino = std::move(lines);
}

void TSisOCPArquivo::VerificarLinhas(const TSisOCPItemList &AItens)
{
    for (const auto &entry : AItens)
        if (entry && hasRecord(*entry))
            amountText(*entry);
}

void TSisOCPArquivo::SalvarItens(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                                 const QString &ACaminhoArquivo)
{
    TextFileWriter::writeLines(ACaminhoArquivo,
                               [&](const TextFileWriter::LineSink &sink) { GerarLinhas(AItens, AParams, sink); });
}

void TSisOCPArquivo::SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo)
{
    TextFileWriter::write(ACaminhoArquivo, ALinhas);
}

} // namespace vediv::sisocp

/*
 * Holds string rows under a fixed list of typed columns and writes them as open data. The formats
 * are a semicolon CSV with a byte-order mark, its twin without the mark, a JSON array of objects,
 * and a Frictionless tabular data package that describes the twin. Rows are kept as given, and
 * each writer reads the columns and rows again on every call, so all rows must be added before
 * saving. SalvarCsv writes the CSV, its twin and datapackage.json into the CSV's folder;
 * SalvarJson writes only the JSON.
 */
#include "ordemcronologica/TabelaDadosAbertos.h"

#include "core/TextFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vediv::ordemcronologica {

namespace {

// Quotes a field only when it holds the delimiter, a quote or a line break, and doubles any inner
// quote. For example, a"b;c becomes "a""b;c".
QString campoCsv(const QString &valor)
{
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')) && !valor.contains(QLatin1Char('\r'))
        && !valor.contains(QLatin1Char('\n')))
        return valor;
    QString aspas = valor;
    aspas.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + aspas + QLatin1Char('"');
}

// Texto, and any value not listed in the switch, fall through to the Frictionless type string.
QString tipoFrictionless(TTipoColuna tipo)
{
    switch (tipo) {
    case TTipoColuna::Inteiro:
        return QStringLiteral("integer");
    case TTipoColuna::Data:
        return QStringLiteral("date");
    case TTipoColuna::Valor:
        return QStringLiteral("number");
    case TTipoColuna::Booleano:
        return QStringLiteral("boolean");
    case TTipoColuna::Texto:
        break;
    }
    return QStringLiteral("string");
}

} // namespace

TTabelaDadosAbertos::TTabelaDadosAbertos(std::vector<TColunaAberta> AColunas) : m_colunas(std::move(AColunas)) { }

void TTabelaDadosAbertos::Adicionar(QStringList AValores)
{
    m_linhas.push_back(std::move(AValores));
}

QByteArray TTabelaDadosAbertos::Csv() const
{
    QString texto;
    for (size_t c = 0; c < m_colunas.size(); ++c)
        texto += (c ? QStringLiteral(";") : QString()) + QString::fromUtf16(m_colunas[c].Nome);
    texto += QStringLiteral("\r\n");
    for (const QStringList &linha : m_linhas) {
        for (size_t c = 0; c < m_colunas.size(); ++c) {
            // value() gives an empty string for a row shorter than the column list, so missing
            // cells become empty fields.
            QString valor = linha.value(qsizetype(c));
            // Amounts swap their decimal point for a comma, which matches the decimalChar that
            // DataPackage declares. For example, 1234.50 becomes 1234,50.
            if (m_colunas[c].Tipo == TTipoColuna::Valor)
                valor.replace(QLatin1Char('.'), QLatin1Char(','));
            texto += (c ? QStringLiteral(";") : QString()) + campoCsv(valor);
        }
        texto += QStringLiteral("\r\n");
    }
    // The UTF-8 byte-order mark is three bytes long; CsvSemBom and SalvarCsv cut off exactly those
    // three bytes.
    return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
}

QByteArray TTabelaDadosAbertos::CsvSemBom() const
{
    return Csv().mid(3);
}

QString TTabelaDadosAbertos::NomeCsvSemBom(const QString &ANomeCsv)
{
    // Only a dot after the last slash counts as the extension. For example, a/b.c/x becomes
    // a/b.c/x-sem-bom, and x.csv becomes x-sem-bom.csv.
    const qsizetype barra = ANomeCsv.lastIndexOf(u'/') + 1;
    qsizetype ponto = ANomeCsv.lastIndexOf(u'.');
    if (ponto <= barra)
        ponto = ANomeCsv.size();
    return ANomeCsv.left(ponto) + QStringLiteral("-sem-bom") + ANomeCsv.mid(ponto);
}

QByteArray TTabelaDadosAbertos::Json() const
{
    QJsonArray linhas;
    for (const QStringList &valores : m_linhas) {
        QJsonObject linha;
        for (size_t c = 0; c < m_colunas.size(); ++c) {
            const QString valor = valores.value(qsizetype(c));
            const QString nome = QString::fromUtf16(m_colunas[c].Nome);
            switch (m_colunas[c].Tipo) {
            case TTipoColuna::Inteiro:
                // An empty or non-numeric cell becomes 0.
                linha.insert(nome, valor.toLongLong());
                break;
            case TTipoColuna::Booleano:
                // Only the exact text Sim is true.
                linha.insert(nome, valor == u"Sim");
                break;
            case TTipoColuna::Data:
                // An empty date becomes JSON null.
                linha.insert(nome, valor.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(valor));
                break;
            case TTipoColuna::Valor: // amounts stay decimal strings
            case TTipoColuna::Texto:
                linha.insert(nome, valor);
                break;
            }
        }
        linhas.append(linha);
    }
    return QJsonDocument(linhas).toJson(QJsonDocument::Indented);
}

// The single resource is the twin without the mark, not ANomeCsv itself. SalvarCsv passes a bare
// file name, so the path is relative to datapackage.json in the same folder.
QByteArray TTabelaDadosAbertos::DataPackage(const QString &ANome, const QString &ATitulo, const QString &ADescricao,
                                            const QString &ANomeCsv) const
{
    QJsonArray campos;
    for (const TColunaAberta &c : m_colunas) {
        QJsonObject campo{{QStringLiteral("name"), QString::fromUtf16(c.Nome)},
                          {QStringLiteral("type"), tipoFrictionless(c.Tipo)},
                          {QStringLiteral("description"), QString::fromUtf16(c.Descricao)}};
        if (c.Tipo == TTipoColuna::Valor) {
            campo.insert(QStringLiteral("decimalChar"), QStringLiteral(","));
            campo.insert(QStringLiteral("groupChar"), QString());
        }
        if (c.Tipo == TTipoColuna::Booleano) {
            // Sim is also the only text that Json treats as true.
            campo.insert(QStringLiteral("trueValues"), QJsonArray{QStringLiteral("Sim")});
            campo.insert(QStringLiteral("falseValues"), QJsonArray{QStringLiteral("Não")});
        }
        campos.append(campo);
    }
    // The dialect mirrors Csv: semicolon delimiter, CRLF line endings, doubled quotes and a header
    // row. An empty cell counts as missing.
    const QJsonObject recurso{
        {QStringLiteral("name"), ANome},
        {QStringLiteral("path"), NomeCsvSemBom(ANomeCsv)},
        {QStringLiteral("description"),
         QStringLiteral("As mesmas linhas de %1 sem a marca de ordem de bytes (BOM) do início, para os leitores de "
                        "dados abertos; %1, com a marca, é o arquivo para abrir em planilhas.")
             .arg(ANomeCsv)},
        {QStringLiteral("profile"), QStringLiteral("tabular-data-resource")},
        {QStringLiteral("format"), QStringLiteral("csv")},
        {QStringLiteral("mediatype"), QStringLiteral("text/csv")},
        {QStringLiteral("encoding"), QStringLiteral("utf-8")},
        {QStringLiteral("dialect"), QJsonObject{{QStringLiteral("delimiter"), QStringLiteral(";")},
                                                {QStringLiteral("lineTerminator"), QStringLiteral("\r\n")},
                                                {QStringLiteral("quoteChar"), QStringLiteral("\"")},
                                                {QStringLiteral("doubleQuote"), true},
                                                {QStringLiteral("header"), true}}},
        {QStringLiteral("schema"),
         QJsonObject{{QStringLiteral("fields"), campos}, {QStringLiteral("missingValues"), QJsonArray{QString()}}}},
    };
    const QJsonObject pacote{
        {QStringLiteral("profile"), QStringLiteral("tabular-data-package")},
        {QStringLiteral("name"), ANome},
        {QStringLiteral("title"), ATitulo},
        {QStringLiteral("description"), ADescricao},
        {QStringLiteral("resources"), QJsonArray{recurso}},
    };
    return QJsonDocument(pacote).toJson(QJsonDocument::Indented);
}

void TTabelaDadosAbertos::SalvarCsv(const QString &ACaminho, const QString &ANome, const QString &ATitulo,
                                    const QString &ADescricao) const
{
    const QFileInfo info(ACaminho);
    const QByteArray csv = Csv();
    // The twin is cut from the same bytes, so both CSVs always hold the same rows.
    TextFileWriter::writeFiles({
        {ACaminho, csv},
        {NomeCsvSemBom(ACaminho), csv.mid(3)},
        {info.dir().filePath(QStringLiteral("datapackage.json")),
         DataPackage(ANome, ATitulo, ADescricao, info.fileName())},
    });
}

void TTabelaDadosAbertos::SalvarJson(const QString &ACaminho) const
{
    TextFileWriter::writeBytes(ACaminho, Json());
}

} // namespace vediv::ordemcronologica

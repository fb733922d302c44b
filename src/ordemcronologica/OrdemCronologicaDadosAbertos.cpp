#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"

#include "core/TextFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace vediv::ordemcronologica {

namespace {

enum class Tipo {
    Texto,
    Inteiro,
    Data,
    Valor,
    Booleano, // "Sim" or "Não" in the CSV, true or false in the JSON
};

// One column of the table: its name, its Frictionless type, its description and its value.
struct Coluna
{
    const char16_t *nome;
    Tipo tipo;
    const char16_t *descricao;
    std::function<QString(const TOrdemCronoFila &, const TOrdemCronoItemPublicado &)> valor;
};

QString dataIso(DateTime d)
{
    return d.date().isSet() ? d.date().toQDate().toString(Qt::ISODate) : QString();
}

QString dataIso(Date d)
{
    return d.isSet() ? d.toQDate().toString(Qt::ISODate) : QString();
}

const std::vector<Coluna> &colunas()
{
    using F = TOrdemCronoFila;
    using I = TOrdemCronoItemPublicado;
    static const std::vector<Coluna> lista = {
        {u"entidade", Tipo::Inteiro, u"Código da entidade (empresa) no sistema",
         [](const F &f, const I &) { return QString::number(f.Empresa); }},
        {u"fonte", Tipo::Texto, u"Fonte de recursos da fila", [](const F &f, const I &) { return f.Fonte; }},
        {u"tipo_contrato", Tipo::Texto,
         u"Categoria de contrato da fila (art. 141 da Lei 14.133/2021): Fornecimento de bens, Locações, "
         u"Prestação de serviços ou Obras",
         [](const F &f, const I &) { return NomeTipoContrato(f.Tipo); }},
        {u"posicao", Tipo::Inteiro, u"Posição do pagamento na fila",
         [](const F &, const I &i) { return QString::number(i.Posicao); }},
        {u"empenho", Tipo::Inteiro, u"Número do empenho",
         [](const F &, const I &i) { return QString::number(i.Nempg); }},
        {u"liquidacao", Tipo::Texto, u"Número da liquidação", [](const F &, const I &i) { return i.NumLiq; }},
        {u"subempenho", Tipo::Inteiro, u"Número do subempenho",
         [](const F &, const I &i) { return QString::number(i.NumSub); }},
        {u"credor", Tipo::Texto, u"Nome do credor", [](const F &, const I &i) { return i.Credor; }},
        {u"cpf_cnpj", Tipo::Texto, u"CNPJ do credor, ou CPF mascarado (***.456.789-**)",
         [](const F &, const I &i) { return i.Documento; }},
        {u"data_liquidacao", Tipo::Data, u"Data da liquidação", [](const F &, const I &i) { return dataIso(i.DtLiq); }},
        {u"data_vencimento", Tipo::Data, u"Data de vencimento", [](const F &, const I &i) { return dataIso(i.Venci); }},
        {u"data_pagamento", Tipo::Data, u"Data do pagamento (vazia quando pendente)",
         [](const F &, const I &i) { return i.Pago ? dataIso(i.DtPag) : QString(); }},
        {u"valor", Tipo::Valor, u"Valor do subempenho, em reais",
         [](const F &, const I &i) { return i.Valor.toFixed2(QLatin1Char('.')); }},
        {u"valor_pago", Tipo::Valor, u"Valor pago, em reais",
         [](const F &, const I &i) { return i.ValorPago.toFixed2(QLatin1Char('.')); }},
        {u"situacao", Tipo::Texto, u"Pago ou Pendente", [](const F &, const I &i) { return i.Situacao(); }},
        {u"restos_a_pagar", Tipo::Texto, u"Sim quando o empenho é de exercício anterior",
         [](const F &, const I &i) { return i.Resto ? QStringLiteral("Sim") : QStringLiteral("Não"); }},
        {u"limite", Tipo::Texto, u"Maior Limite ou Menor Limite", [](const F &, const I &i) { return i.TipoLista; }},
        {u"quebra", Tipo::Texto, u"Quebra da ordem: vazia, Quebra por antecipação ou Quebra por atraso",
         [](const F &, const I &i) { return i.TextoQuebra(); }},
        {u"motivo_quebra", Tipo::Texto, u"Motivo da quebra", [](const F &, const I &i) { return i.Quebra.Motivo; }},
        {u"data_justificativa", Tipo::Data, u"Data da justificativa",
         [](const F &, const I &i) { return dataIso(i.DataJustificativa); }},
        {u"justificativa", Tipo::Texto, u"Justificativa da quebra",
         [](const F &, const I &i) { return i.Justificativa; }},
        {u"requer_justificativa", Tipo::Booleano,
         u"Sim quando o pagamento passou à frente de item anterior ainda não pago e requer justificativa prévia "
         u"(art. 141, § 1º, da Lei 14.133/2021); Não para o item apenas preterido (Quebra por atraso, que nomeia "
         u"o pagamento que passou à frente) e para o item sem quebra",
         [](const F &, const I &i) { return i.RequerJustificativa() ? QStringLiteral("Sim") : QStringLiteral("Não"); }},
    };
    return lista;
}

QString campoCsv(const QString &valor)
{
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')) && !valor.contains(QLatin1Char('\r'))
        && !valor.contains(QLatin1Char('\n')))
        return valor;
    QString aspas = valor;
    aspas.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + aspas + QLatin1Char('"');
}

QString tipoFrictionless(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Inteiro:
        return QStringLiteral("integer");
    case Tipo::Data:
        return QStringLiteral("date");
    case Tipo::Valor:
        return QStringLiteral("number");
    case Tipo::Booleano:
        return QStringLiteral("boolean");
    case Tipo::Texto:
        break;
    }
    return QStringLiteral("string");
}

} // namespace

QByteArray OrdemCronologicaDadosAbertos::Csv(const TOrdemCronologicaMes &AMes)
{
    QString texto;
    const std::vector<Coluna> &cols = colunas();
    for (size_t c = 0; c < cols.size(); ++c)
        texto += (c ? QStringLiteral(";") : QString()) + QString::fromUtf16(cols[c].nome);
    texto += QStringLiteral("\r\n");
    for (const TOrdemCronoFila &fila : AMes.Filas)
        for (const TOrdemCronoItemPublicado &item : fila.Itens) {
            for (size_t c = 0; c < cols.size(); ++c) {
                QString valor = cols[c].valor(fila, item);
                if (cols[c].tipo == Tipo::Valor)
                    valor.replace(QLatin1Char('.'), QLatin1Char(','));
                texto += (c ? QStringLiteral(";") : QString()) + campoCsv(valor);
            }
            texto += QStringLiteral("\r\n");
        }
    return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
}

QByteArray OrdemCronologicaDadosAbertos::Json(const TOrdemCronologicaMes &AMes)
{
    QJsonArray linhas;
    const std::vector<Coluna> &cols = colunas();
    for (const TOrdemCronoFila &fila : AMes.Filas)
        for (const TOrdemCronoItemPublicado &item : fila.Itens) {
            QJsonObject linha;
            for (const Coluna &c : cols) {
                const QString valor = c.valor(fila, item);
                const QString nome = QString::fromUtf16(c.nome);
                if (c.tipo == Tipo::Inteiro)
                    linha.insert(nome, valor.toLongLong());
                else if (c.tipo == Tipo::Booleano)
                    linha.insert(nome, valor == u"Sim");
                else if (c.tipo == Tipo::Data && valor.isEmpty())
                    linha.insert(nome, QJsonValue::Null);
                else
                    linha.insert(nome, valor); // amounts stay decimal strings
            }
            linhas.append(linha);
        }
    return QJsonDocument(linhas).toJson(QJsonDocument::Indented);
}

QByteArray OrdemCronologicaDadosAbertos::DataPackage(const TOrdemCronologicaMes &AMes, const QString &ANomeCsv)
{
    QJsonArray campos;
    for (const Coluna &c : colunas()) {
        QJsonObject campo{{QStringLiteral("name"), QString::fromUtf16(c.nome)},
                          {QStringLiteral("type"), tipoFrictionless(c.tipo)},
                          {QStringLiteral("description"), QString::fromUtf16(c.descricao)}};
        if (c.tipo == Tipo::Valor) {
            campo.insert(QStringLiteral("decimalChar"), QStringLiteral(","));
            campo.insert(QStringLiteral("groupChar"), QString());
        }
        if (c.tipo == Tipo::Booleano) {
            campo.insert(QStringLiteral("trueValues"), QJsonArray{QStringLiteral("Sim")});
            campo.insert(QStringLiteral("falseValues"), QJsonArray{QStringLiteral("Não")});
        }
        campos.append(campo);
    }
    const QString nome = QStringLiteral("ordem-cronologica-%1-%2").arg(AMes.Ano).arg(AMes.Mes, 2, 10, QLatin1Char('0'));
    const QJsonObject recurso{
        {QStringLiteral("name"), nome},
        {QStringLiteral("path"), ANomeCsv},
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
        {QStringLiteral("name"), nome},
        {QStringLiteral("title"),
         AMes.Titulo() + (AMes.Entidade.isEmpty() ? QString() : QStringLiteral(" — ") + AMes.Entidade)},
        {QStringLiteral("description"),
         QStringLiteral("Ordem cronológica dos pagamentos do mês e justificativas das quebras da ordem "
                        "(art. 141, § 3º, da Lei 14.133/2021). Critério: %1.")
             .arg(AMes.TextoCriterio())},
        {QStringLiteral("resources"), QJsonArray{recurso}},
    };
    return QJsonDocument(pacote).toJson(QJsonDocument::Indented);
}

void OrdemCronologicaDadosAbertos::SalvarCsv(const TOrdemCronologicaMes &AMes, const QString &ACaminho)
{
    const QFileInfo info(ACaminho);
    // Both are built before either is written.
    const QByteArray csv = Csv(AMes);
    const QByteArray pacote = DataPackage(AMes, info.fileName());
    TextFileWriter::writeBytes(ACaminho, csv);
    TextFileWriter::writeBytes(info.dir().filePath(QStringLiteral("datapackage.json")), pacote);
}

void OrdemCronologicaDadosAbertos::SalvarJson(const TOrdemCronologicaMes &AMes, const QString &ACaminho)
{
    TextFileWriter::writeBytes(ACaminho, Json(AMes));
}

} // namespace vediv::ordemcronologica

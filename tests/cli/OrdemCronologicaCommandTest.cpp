// "vediv-cli ordem-cronologica" as a process on a demo installation: the three outputs of the month,
// the CSV byte for byte the one the services give on the same database and read field by field in
// the published format, and the command line's own refusals.
#include "ExportInstallation.h"
#include "OpenDataCsv.h"
#include "PdfText.h"

#include "db/firebird/Statement.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "sisocp/SisOCPParametros.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using cli_export_test::CliResult;
using cli_export_test::ExportInstallation;
using namespace vediv;

namespace {

using cli_export_test::pdfText;

// 600 payments in the 2026 demo. The tests change this shared database: they insert justifications
// and rename creditors. Each test compares against a listing read after its own changes.
class OrdemCronologicaCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installation = new ExportInstallation(600); }
    static void TearDownTestSuite()
    {
        delete installation;
        installation = nullptr;
    }

    // Lists the month through the services, on the same database, with the default contract
    // classification and the default company filter, which is the reference the command's output
    // must match. The attachment is detached before returning, so the next vediv-cli run finds the
    // database free.
    static ordemcronologica::TOrdemCronologicaMes listagem(int mes)
    {
        const std::unique_ptr<firebird::Database> database = installation->attachYearly();
        ordemcronologica::TOrdemCronologicaMes m =
            ordemcronologica::TOrdemCronologicaMesService(*database,
                                                          ordemcronologica::TClassificacaoContrato::CriarPadrao())
                .Listar(2026, mes, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
        database->detach();
        return m;
    }

    static CliResult ordem(const QStringList &arguments)
    {
        return installation->cli(QStringList{QStringLiteral("ordem-cronologica")} + arguments);
    }

    static inline ExportInstallation *installation = nullptr;
};

} // namespace

TEST_F(OrdemCronologicaCommandTest, WritesTheReportAndTheOpenDataOfTheMonth)
{
    const QDir pasta(installation->path(QStringLiteral("transparencia")));
    QDir().mkpath(pasta.path());
    const QString pdf = pasta.filePath(QStringLiteral("ordem-2026-03.pdf"));
    const QString csv = pasta.filePath(QStringLiteral("ordem-2026-03.csv"));
    const QString json = pasta.filePath(QStringLiteral("ordem-2026-03.json"));
    // One run asks for all three outputs at once.
    const CliResult r = ordem({QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf,
                               QStringLiteral("--csv"), csv, QStringLiteral("--json"), json});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains(QStringLiteral("Ordem cronológica de pagamentos — Março/2026:"))) << r.out.toStdString();

    // Read after the run. The non-empty check keeps the byte comparison from passing on two empty
    // outputs.
    const ordemcronologica::TOrdemCronologicaMes esperado = listagem(3);
    ASSERT_FALSE(esperado.Vazio());
    // The CSV must match what the services' writer gives for the same listing, byte for byte.
    EXPECT_EQ(ExportInstallation::read(csv), ordemcronologica::OrdemCronologicaDadosAbertos::Csv(esperado));

    const QJsonDocument linhas = QJsonDocument::fromJson(ExportInstallation::read(json));
    ASSERT_TRUE(linhas.isArray());
    // The JSON holds one element per item summed over the queues: queues of 3 and 5 items give 8
    // elements.
    int itens = 0;
    for (const ordemcronologica::TOrdemCronoFila &f : esperado.Filas)
        itens += int(f.Itens.size());
    EXPECT_EQ(linhas.array().size(), itens);

    const QJsonObject pacote =
        QJsonDocument::fromJson(ExportInstallation::read(pasta.filePath(QStringLiteral("datapackage.json")))).object();
    EXPECT_EQ(pacote.value(u"resources").toArray().at(0).toObject().value(u"path").toString(),
              u"ordem-2026-03-sem-bom.csv");
    // The twin without the byte-order mark is the CSV minus its first three bytes, and the package
    // names the twin, not the file with the mark.
    EXPECT_EQ(ExportInstallation::read(pasta.filePath(QStringLiteral("ordem-2026-03-sem-bom.csv"))),
              ExportInstallation::read(csv).mid(3));
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(
        QStringLiteral("CSV sem BOM, para leitores de dados abertos gravado em ")
        + QFileInfo(pasta.filePath(QStringLiteral("ordem-2026-03-sem-bom.csv"))).absoluteFilePath()));

    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Ordem cronológica de pagamentos — Março/2026")))
        << texto.left(300).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Resumo por fila")));
    EXPECT_TRUE(texto.contains(esperado.Filas.front().Titulo()));

    // The queues name no entity by its code where the entity table names it.
    EXPECT_FALSE(texto.contains(QStringLiteral("Entidade 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de ")));
}

TEST_F(OrdemCronologicaCommandTest, EveryJustificationOfTheOpenDataIsInTheReport)
{
    // Two items whose payments broke nothing, justified all the same.
    std::vector<ordemcronologica::TOrdemCronoItemPublicado> escolhidos;
    // Takes the first two items that neither have a justification nor break the order, so adding a
    // justification changes nothing but the justification text.
    for (const ordemcronologica::TOrdemCronoFila &f : listagem(3).Filas)
        for (const ordemcronologica::TOrdemCronoItemPublicado &i : f.Itens)
            if (!i.Justificado && !i.Quebra.Quebra && escolhidos.size() < 2)
                escolhidos.push_back(i);
    ASSERT_EQ(escolhidos.size(), 2u);
    {
        const std::unique_ptr<firebird::Database> database = installation->attachYearly();
        // Keys start at 990000 and are incremented before use, giving 990001 and 990002. The link
        // row reuses :PK for both its own key and FK_DESSUB_JUST, which ties it to the
        // justification inserted just before.
        int pk = 990000;
        for (const ordemcronologica::TOrdemCronoItemPublicado &i : escolhidos) {
            ++pk;
            firebird::Statement justificativa(*database, QStringLiteral("INSERT INTO DESSUB_JUST (PK_DESSUB_JUST, "
                                                                        "DATA_JUSTI, JUSTIFICATIVA) VALUES (:PK, "
                                                                        ":DATA, :TEXTO)"));
            justificativa.setInt(u"PK", pk);
            justificativa.setDate(u"DATA", Date::fromYmd(2026, 3, 2));
            justificativa.setText(u"TEXTO", QStringLiteral("Motivo de teste %1.").arg(i.Nempg));
            justificativa.execute();
            firebird::Statement vinculo(*database, QStringLiteral("INSERT INTO DESSUB_JUST_EMP (PK_DESSUB_JUST_EMP, "
                                                                  "FK_DESSUB, FK_DESSUB_JUST) VALUES (:PK, :DESSUB, "
                                                                  ":PK)"));
            vinculo.setInt(u"PK", pk);
            vinculo.setInt64(u"DESSUB", i.PkDessub);
            vinculo.execute();
        }
        // Detached before the command runs, as attachYearly requires.
        database->detach();
    }

    const QString pdf = installation->path(QStringLiteral("justificativas/ordem.pdf"));
    QDir().mkpath(QFileInfo(pdf).path());
    const CliResult r = ordem({QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Read again after the inserts, so the count covers the two new justifications plus any the
    // demo already had.
    const ordemcronologica::TOrdemCronologicaMes esperado = listagem(3);
    int justificados = 0;
    for (const ordemcronologica::TOrdemCronoFila &f : esperado.Filas)
        for (const ordemcronologica::TOrdemCronoItemPublicado &i : f.Itens)
            justificados += i.Justificado ? 1 : 0;
    ASSERT_GE(justificados, 2);
    const QString texto = pdfText(pdf);
    // An equal count means no justification of the open data is missing from the report, and none
    // appears twice.
    EXPECT_EQ(texto.count(QStringLiteral("Justificativa de ")), justificados) << texto.toStdString();
    for (const ordemcronologica::TOrdemCronoItemPublicado &i : escolhidos)
        EXPECT_TRUE(texto.contains(QStringLiteral("Justificativa de 02/03/2026: Motivo de teste %1.").arg(i.Nempg)))
            << i.Nempg;
}

// The batch tool's CSV read as a portal reads the published format, each field against the month's
// items as stated here (amounts with a decimal comma, ISO dates, a creditor's name holding quotes
// and a ";" quoted with its quotes doubled), not against the code that writes it.
TEST_F(OrdemCronologicaCommandTest, TheCsvIsTheOpenDataFormatFieldByField)
{
    // Two creditors renamed: one name with quotes and a ";", one with quotes only.
    const QStringList nomes{QStringLiteral("Comércio \"Boa Vista\"; Irmãos"), QStringLiteral("Papelaria \"Sol\" Ltda")};
    {
        const std::unique_ptr<firebird::Database> database = installation->attachYearly();
        const ordemcronologica::TOrdemCronologicaMes antes =
            ordemcronologica::TOrdemCronologicaMesService(*database,
                                                          ordemcronologica::TClassificacaoContrato::CriarPadrao())
                .Listar(2026, 3, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
        // Takes the first two distinct, non-empty creditor names without an apostrophe. The UPDATE
        // below splices names between single quotes, and the new names carry only double quotes.
        QStringList credores;
        for (const ordemcronologica::TOrdemCronoFila &fila : antes.Filas)
            for (const ordemcronologica::TOrdemCronoItemPublicado &item : fila.Itens)
                if (credores.size() < nomes.size() && !item.Credor.isEmpty() && !item.Credor.contains(u'\'')
                    && !credores.contains(item.Credor))
                    credores.append(item.Credor);
        ASSERT_EQ(credores.size(), nomes.size());
        // Renames every DESFOR row with that name, so all of that creditor's items carry the new
        // name.
        for (qsizetype i = 0; i < nomes.size(); ++i)
            firebird::Statement(
                *database,
                QStringLiteral("UPDATE DESFOR SET NOME = '%1' WHERE NOME = '%2'").arg(nomes.at(i), credores.at(i)))
                .execute();
        database->detach();
    }
    const QString csv = installation->path(QStringLiteral("formato/ordem-2026-03.csv"));
    QDir().mkpath(QFileInfo(csv).path());
    const CliResult r = ordem({QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--csv"), csv});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QByteArray bytes = ExportInstallation::read(csv);
    // The CSV starts with the byte-order mark and a header of 21 ";"-separated columns, in this
    // order.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "entidade;fonte;tipo_contrato;posicao;empenho;liquidacao;subempenho;credor;cpf_cnpj;"
                                 "data_liquidacao;data_vencimento;data_pagamento;valor;valor_pago;situacao;"
                                 "restos_a_pagar;limite;quebra;motivo_quebra;data_justificativa;justificativa"));
    // A field holding ";" and quotes is enclosed in quotes, with its inner quotes doubled. The
    // name from nomes is written as its UTF-8 bytes, and the second name is enclosed too, though
    // it has quotes and no ";".
    EXPECT_TRUE(bytes.contains(";\"Com\xC3\xA9rcio \"\"Boa Vista\"\"; Irm\xC3\xA3os\";"));
    EXPECT_TRUE(bytes.contains(";\"Papelaria \"\"Sol\"\" Ltda\";"));

    const ordemcronologica::TOrdemCronologicaMes esperado = listagem(3);
    const vediv::testing::OpenDataCsv lido = vediv::testing::OpenDataCsv::read(bytes);
    // An unset date gives an empty field; a set one gives yyyy-MM-dd, such as 2026-03-05.
    const auto iso = [](DateTime d) {
        return d.date().isSet() ? d.date().toQDate().toString(u"yyyy-MM-dd") : QString();
    };
    // Two decimals with a comma: "1000,00" has 7 characters and its comma at index 4, which is 7 −
    // 3.
    const auto reais = [](Money m) {
        QString texto = m.toFixed2(QLatin1Char(','));
        EXPECT_EQ(texto.indexOf(u','), texto.size() - 3) << texto.toStdString();
        return texto;
    };
    // Records are matched to items in order, queue by queue and item by item. ASSERT_LT stops the
    // test before a record past the end of the CSV is indexed.
    size_t linha = 0;
    QStringList renomeados;
    for (const ordemcronologica::TOrdemCronoFila &fila : esperado.Filas)
        for (const ordemcronologica::TOrdemCronoItemPublicado &item : fila.Itens) {
            ASSERT_LT(linha, lido.records.size());
            const QStringList &registro = lido.records[linha++];
            // data_pagamento is filled only for paid items. quebra is empty when there is no
            // break, "Quebra por atraso" for the influence type, and "Quebra por antecipação" for
            // any other type.
            const std::vector<std::pair<const char *, QString>> campos = {
                {"entidade", QString::number(fila.Empresa)},
                {"fonte", fila.Fonte},
                {"tipo_contrato", ordemcronologica::NomeTipoContrato(fila.Tipo)},
                {"posicao", QString::number(item.Posicao)},
                {"empenho", QString::number(item.Nempg)},
                {"liquidacao", item.NumLiq},
                {"subempenho", QString::number(item.NumSub)},
                {"credor", item.Credor},
                {"cpf_cnpj", item.Documento},
                {"data_liquidacao", iso(item.DtLiq)},
                {"data_vencimento", iso(item.Venci)},
                {"data_pagamento", item.Pago ? iso(item.DtPag) : QString()},
                {"valor", reais(item.Valor)},
                {"valor_pago", reais(item.ValorPago)},
                {"situacao", item.Pago ? QStringLiteral("Pago") : QStringLiteral("Pendente")},
                {"restos_a_pagar", item.Resto ? QStringLiteral("Sim") : QStringLiteral("Não")},
                {"limite", item.TipoLista},
                {"quebra", !item.Quebra.Quebra ? QString()
                           : item.Quebra.Tipo == ordemcronologica::TQuebraTipo::qtQuebraPorInfluencia
                               ? QStringLiteral("Quebra por atraso")
                               : QStringLiteral("Quebra por antecipação")},
                {"motivo_quebra", item.Quebra.Motivo},
                {"data_justificativa",
                 item.DataJustificativa.isSet() ? item.DataJustificativa.toQDate().toString(u"yyyy-MM-dd") : QString()},
                {"justificativa", item.Justificativa},
            };
            for (const auto &[coluna, valor] : campos)
                EXPECT_EQ(lido.field(registro, QString::fromUtf8(coluna)), valor)
                    << coluna << " of " << item.Nempg << "/" << item.NumSub;
            if (nomes.contains(item.Credor) && !renomeados.contains(item.Credor))
                renomeados.append(item.Credor);
        }
    // Equal counts mean the CSV has no rows beyond the listing's items.
    EXPECT_EQ(linha, lido.records.size());
    // Both renamed creditors must appear among the items, so the two quoting cases were really
    // written and read.
    EXPECT_EQ(renomeados.size(), nomes.size());
}

TEST_F(OrdemCronologicaCommandTest, WrongUsageWritesNothing)
{
    const QString csv = installation->path(QStringLiteral("uso/ordem.csv"));
    QDir().mkpath(QFileInfo(csv).path());
    // Five refusals: --mes missing, 13 out of range, a month written as a word, no output
    // requested, and a blank file name. Each must exit with 2 and give its message on standard
    // error.
    const std::vector<std::pair<QStringList, const char *>> casos = {
        {{QStringLiteral("--csv"), csv}, "--mes M"},
        {{QStringLiteral("--mes"), QStringLiteral("13"), QStringLiteral("--csv"), csv}, "mês de 1 a 12"},
        {{QStringLiteral("--mes"), QStringLiteral("março"), QStringLiteral("--csv"), csv}, "mês de 1 a 12"},
        {{QStringLiteral("--mes"), QStringLiteral("3")}, "Informe o que gerar"},
        {{QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--csv"), QStringLiteral(" ")}, "--csv ARQUIVO"},
    };
    for (const auto &[argumentos, mensagem] : casos) {
        const CliResult r = ordem(argumentos);
        EXPECT_EQ(r.exitCode, 2) << argumentos.join(u' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(mensagem))) << r.err.toStdString();
    }
    // None of the five runs may leave the CSV behind.
    EXPECT_FALSE(QFileInfo::exists(csv));
}

// As the window's preview offers a missing folder, the batch tool makes it and says so on standard
// error; a folder that cannot be made (a file in its place) fails and writes nothing.
TEST_F(OrdemCronologicaCommandTest, AMissingFolderIsMadeAndSaidOneThatCannotBeMadeFails)
{
    // Both nao-existe and its two subfolders are missing, so one run must make two folder trees.
    const QString csv = installation->path(QStringLiteral("nao-existe/portal/ordem.csv"));
    const QString pdf = installation->path(QStringLiteral("nao-existe/relatorio/ordem.pdf"));
    const CliResult feito = ordem(
        {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--csv"), csv, QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(feito.exitCode, 0) << feito.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(csv));
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QString::fromUtf8(feito.err).contains(QStringLiteral("não existia e foi criada")))
        << feito.err.toStdString();

    // An empty file where the folder would go, so the folder cannot be made; the run must exit
    // with 1, say why on standard error and write no CSV.
    QFile bloqueio(installation->path(QStringLiteral("arquivo-no-caminho")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString impossivel = installation->path(QStringLiteral("arquivo-no-caminho/ordem.csv"));
    const CliResult r = ordem({QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--csv"), impossivel});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(impossivel));
}

TEST_F(OrdemCronologicaCommandTest, HelpSaysWhatItLists)
{
    // The month command's own help must cite the article and offer the JSON output.
    const CliResult r = ordem({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    const QString help = QString::fromUtf8(r.out);
    EXPECT_TRUE(help.contains(QStringLiteral("art. 141"))) << r.out.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("--json"))) << r.out.toStdString();
}

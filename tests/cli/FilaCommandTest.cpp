// "vediv-cli fila" and "vediv-cli pode-pagar" as processes on an installation whose year's database
// holds the day's queues of FilaFixture: the queues on the console and as open data (the CSV byte for
// byte the golden file), one item's question with its exit codes, the entity's payment deadline read
// from Param.ini, and the command lines they refuse.
#include "CliProcess.h"
#include "OpenDataCsv.h"
#include "PdfText.h"
#include "QStringPrinter.h"
#include "TestFiles.h"
#include "ordemcronologica/FilaPagamentos.h"
#include "ordemcronologica/FilaPagamentosFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vediv;
using vediv::testing::ProcessResult;

namespace {

const QString Data = QStringLiteral("--data");

// A local-mode installation (Qalo.ini, QALO_8/ARQ2026/QALO2026.FDB) whose year's database is a copy
// of FilaFixture's, and the server folder's Param.ini for the entity's section.
class FilaInstallation
{
public:
    // Builds the tree once per suite: the year folder under QALO_8, the fixture's database copied
    // into it, then a Qalo.ini whose database path and server folder both point at QALO_8, which
    // is where prazo() later writes Param.ini.
    FilaInstallation()
    {
        // The base has no trailing slash; the ini template adds one after each %1, so both keys
        // read ".../QALO_8/".
        const QString base = m_dir.filePath(QStringLiteral("QALO_8"));
        QDir().mkpath(base + QStringLiteral("/ARQ2026"));
        {
            // The fixture exists only inside this block, and its database is detached before the
            // copy. By the time any vediv-cli process opens the copy, this process holds nothing
            // of the fixture.
            ordemcronologica::test::FilaFixture fixture;
            fixture.db.database().detach();
            // QFile::copy refuses an existing destination; the temporary folder is new, so the
            // target never exists yet.
            EXPECT_TRUE(QFile::copy(fixture.db.path(), base + QStringLiteral("/ARQ2026/QALO2026.FDB")));
        }
        // Written with CRLF line endings; ano=2026 together with the base path is what leads to
        // ARQ2026/QALO2026.FDB. Servidor is left empty for the local mode the class comment names.
        vediv::testing::writeBytes(m_dir.filePath(QStringLiteral("Qalo.ini")),
                                   QStringLiteral("[QALO]\r\nano=2026\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                                                  "Caminho_Base_Dados=%1/\r\nDiretorio_Servidor=%1/\r\n")
                                       .arg(base)
                                       .toUtf8());
    }

    // Every file a test writes is resolved inside the temporary folder, so it goes away with the
    // installation.
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // The entity's section of Param.ini with the deadline key as given; none: no Param.ini.
    void prazo(const std::optional<QByteArray> &valor) const
    {
        // The file is removed first, so each call starts from "no Param.ini" and std::nullopt
        // leaves it absent. An empty QByteArray still writes the key with nothing after "=", which
        // is the "empty" case, distinct from the absent one.
        const QString param = m_dir.filePath(QStringLiteral("QALO_8/Param.ini"));
        QFile::remove(param);
        if (valor)
            vediv::testing::writeBytes(param, QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\n"
                                                                "OrdemCronologica_PrazoPagamento=")
                                                  + *valor + QByteArrayLiteral("\r\n"));
    }

    // Prepends --ini with this installation's Qalo.ini and runs the process with the temporary
    // root as its working folder.
    ProcessResult cli(const QStringList &arguments) const
    {
        return vediv::testing::runCli(
            QStringList{QStringLiteral("--ini"), m_dir.filePath(QStringLiteral("Qalo.ini"))} + arguments, m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

// One FilaInstallation is shared by every test of the suite, PodePagarCommandTest included. Tests
// write only under their own subfolders (vazio, prazo, portal, relatorios, uso), and only
// Param.ini is reset between them.
class FilaCommandTest : public ::testing::Test
{
protected:
    // Built once for the whole suite; the copied database is never changed by these tests, so
    // sharing it is enough.
    static void SetUpTestSuite() { installation = new FilaInstallation; }
    static void TearDownTestSuite()
    {
        delete installation;
        installation = nullptr;
    }
    // Removes Param.ini before each test, so the 15-day deadline set by the golden-file test, or a
    // bad value left by the deadline test, never reaches the next test.
    void SetUp() override { installation->prazo(std::nullopt); }

    static ProcessResult fila(const QStringList &arguments)
    {
        return installation->cli(QStringList{QStringLiteral("fila")} + arguments);
    }
    static ProcessResult podePagar(const QStringList &arguments)
    {
        return installation->cli(QStringList{QStringLiteral("pode-pagar")} + arguments);
    }
    // Splits on '\n' only. Output that ends in a line break therefore yields a trailing empty
    // string: the expected list of the golden-file test ends with QString() for it, and the break
    // test drops it with removeLast().
    static QStringList linhas(const QByteArray &texto) { return QString::fromUtf8(texto).split(u'\n'); }

    // A C++17 inline static, defined in the class; SetUpTestSuite and TearDownTestSuite own the
    // object it points to.
    static inline FilaInstallation *installation = nullptr;
};

using PodePagarCommandTest = FilaCommandTest;

} // namespace

// Checks the two heading lines, then the services queue as a block. Days waiting count from
// liquidation to the queue's day: 01/03 to 20/03 gives the 19 of 601/1/1 and of "mais antigo". The
// total is 3 × 1.000,00 + 2.500,75 = 5.500,75.
TEST_F(FilaCommandTest, PrintsEachQueueWithItsSummaryAndItsItemsInTheOrder)
{
    const ProcessResult r = fila({Data, QStringLiteral("20/03/2026")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(linhas(r.out).mid(0, 2),
              QStringList({QStringLiteral("Fila de pagamentos em 20/03/2026 — Prefeitura Municipal de São Tomé"),
                           QStringLiteral("Critério: Data de vencimento.")}));
    // The block is found by its header line, so queue order does not matter; the six lines are
    // header, summary and the four items.
    const QStringList servicos = linhas(r.out).mid(linhas(r.out).indexOf(u"Fonte 1500 — Prestação de serviços"), 6);
    EXPECT_EQ(servicos,
              QStringList({
                  QStringLiteral("Fonte 1500 — Prestação de serviços"),
                  QStringLiteral("  4 itens aguardando; mais antigo em 19 dias; 3 ultrapassados; valor total R$ "
                                 "5.500,75"),
                  QStringLiteral("  1 | 601/1/1 | Papelaria Central Ltda | liquidação 01/03/2026 | vencimento "
                                 "05/03/2026 | 19 dias aguardando | R$ 1.000,00 | Ultrapassado"),
                  QStringLiteral("  2 | 602/1/1 | Papelaria Central Ltda | liquidação 02/03/2026 | vencimento "
                                 "08/03/2026 | 18 dias aguardando | R$ 1.000,00 | Ultrapassado"),
                  QStringLiteral("  3 | 603/1/1 | Papelaria Central Ltda | liquidação 03/03/2026 | vencimento "
                                 "10/03/2026 | 17 dias aguardando | R$ 1.000,00 | Pagar antes quebra a ordem: passa "
                                 "1 item anterior, o primeiro 601/1/1"),
                  QStringLiteral("  4 | 606/1/1 | Papelaria Central Ltda | liquidação 05/03/2026 | vencimento "
                                 "28/03/2026 | 15 dias aguardando | R$ 2.500,75 | Pagar antes quebra a ordem: passa "
                                 "2 itens anteriores, o primeiro 601/1/1"),
              }))
        << r.out.toStdString();
    const QString saida = QString::fromUtf8(r.out);
    EXPECT_TRUE(saida.contains(QStringLiteral("\nFonte 1500 — Fornecimento de bens\n  2 itens aguardando; mais "
                                              "antigo em 10 dias; 0 ultrapassados; valor total R$ 2.000,00\n")))
        << r.out.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("\nFonte 1500 — Locações\n")));
    // SetUp removed Param.ini, so no item may be marked against a deadline.
    EXPECT_FALSE(saida.contains(QStringLiteral("fora do prazo"))) << "no deadline unless the entity sets one";
}

// 28/02/2026 is earlier than every liquidation the fixture shows (the earliest is 01/03). The
// console gives a single sentence, and the JSON file is still written, as an empty array.
TEST_F(FilaCommandTest, ADayBeforeAnyLiquidationSaysSoAndItsFilesHaveNoRows)
{
    const ProcessResult r = fila({Data, QStringLiteral("28/02/2026")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("Nenhum item aguardando pagamento em 28/02/2026.\n"));

    const QString json = installation->path(QStringLiteral("vazio/fila.json"));
    // Makes the output folder first, so this case tests an empty result, not the creation of a
    // missing folder.
    QDir().mkpath(QFileInfo(json).path());
    const ProcessResult arquivo = fila({Data, QStringLiteral("28/02/2026"), QStringLiteral("--json"), json});
    ASSERT_EQ(arquivo.exitCode, 0) << arquivo.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(vediv::testing::readAll(json)).array().size(), 0);
}

// The entity's deadline from its section of Param.ini: absent or empty, none; a number of days
// marks the items waiting longer "fora do prazo"; anything else stops the command, naming the key,
// before a file is written.
TEST_F(FilaCommandTest, TheEntitysDeadlineIsReadFromParamIni)
{
    const QString pasta = installation->path(QStringLiteral("prazo"));
    QDir().mkpath(pasta);
    const QString csv = pasta + QStringLiteral("/fila.csv");
    // Five cases, in this order: key absent, key empty, a valid 15, a word, and a negative number.
    // The last two must fail with exit 1 and name the key on standard error.
    const struct
    {
        std::optional<QByteArray> valor;
        int saida;
        const char *esperado; // in standard output, or in standard error on failure
    } casos[] = {
        {std::nullopt, 0, "Critério: Data de vencimento.\n"},
        {QByteArray(), 0, "Critério: Data de vencimento.\n"},
        {QByteArray("15"), 0, "Critério: Data de vencimento; prazo de pagamento: 15 dias após a liquidação.\n"},
        {QByteArray("quinze"), 1, "OrdemCronologica_PrazoPagamento"},
        {QByteArray("-3"), 1, "OrdemCronologica_PrazoPagamento"},
    };
    // Each case rewrites Param.ini before running both the console listing and the CSV export.
    for (const auto &c : casos) {
        const QString nome = c.valor ? QString::fromUtf8(*c.valor) : QStringLiteral("<sem chave>");
        installation->prazo(c.valor);
        const ProcessResult r = fila({Data, QStringLiteral("20/03/2026")});
        EXPECT_EQ(r.exitCode, c.saida) << nome.toStdString() << r.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(c.saida == 0 ? r.out : r.err).contains(QString::fromUtf8(c.esperado)))
            << nome.toStdString() << "\n"
            << r.out.toStdString() << r.err.toStdString();
        // Only the 15-day case may print "fora do prazo". An std::nullopt compares unequal to
        // QByteArray("15"), so the absent case counts as having no deadline.
        const bool comPrazo = c.valor == QByteArray("15");
        EXPECT_EQ(QString::fromUtf8(r.out).contains(QStringLiteral("| Ultrapassado | fora do prazo\n")), comPrazo)
            << nome.toStdString();
        EXPECT_EQ(QString::fromUtf8(r.out).contains(QStringLiteral("; 3 ultrapassados; 3 fora do prazo; valor total")),
                  comPrazo)
            << nome.toStdString();

        // The same deadline is read again for the file export, and it must give the same exit code
        // as the console run.
        const ProcessResult arquivo = fila({Data, QStringLiteral("20/03/2026"), QStringLiteral("--csv"), csv});
        EXPECT_EQ(arquivo.exitCode, c.saida) << nome.toStdString();
        if (c.saida == 0) {
            // Reads the CSV as a portal would. The last record, 606, was liquidated on 05/03, so
            // it has waited 20 − 5 = 15 days, which is not longer than 15: "Não" even with the
            // deadline. The record at index 2, 801, is "Sim" only when the deadline is set.
            const vediv::testing::OpenDataCsv lido = vediv::testing::OpenDataCsv::read(vediv::testing::readAll(csv));
            ASSERT_FALSE(lido.records.empty());
            EXPECT_EQ(lido.field(lido.records.back(), QStringLiteral("empenho")), QStringLiteral("606"));
            EXPECT_EQ(lido.field(lido.records.back(), QStringLiteral("fora_do_prazo")), QStringLiteral("Não"));
            EXPECT_EQ(lido.field(lido.records.at(2), QStringLiteral("empenho")), QStringLiteral("801"));
            EXPECT_EQ(lido.field(lido.records.at(2), QStringLiteral("fora_do_prazo")),
                      comPrazo ? QStringLiteral("Sim") : QStringLiteral("Não"));
        } else {
            // A bad value stops the command before any output: the key is named on standard error,
            // standard output is empty, and the folder holds no file.
            EXPECT_TRUE(QString::fromUtf8(arquivo.err).contains(QStringLiteral("OrdemCronologica_PrazoPagamento")));
            EXPECT_TRUE(arquivo.out.isEmpty()) << arquivo.out.toStdString();
            EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty()) << nome.toStdString();
        }
        // Emptying and remaking the folder lets the next case's "no file written" check see only
        // its own output.
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
    }
}

TEST_F(FilaCommandTest, TheCsvIsTheGoldenFileWithItsPackageBesideItAndTheJsonHasEveryItem)
{
    // The golden file's fora_do_prazo column is the one this 15-day deadline gives; SetUp clears
    // it again for the next test.
    installation->prazo(QByteArray("15"));
    // A folder that does not exist yet is made, as for the month's listing.
    const QString csv = installation->path(QStringLiteral("portal/fila/fila-2026-03-20.csv"));
    const QString json = installation->path(QStringLiteral("portal/fila/fila-2026-03-20.json"));
    // portal/fila does not exist yet; the command must create it, report that on standard error,
    // and keep standard output for what it wrote.
    const ProcessResult r =
        fila({Data, QStringLiteral("20/03/2026"), QStringLiteral("--csv"), csv, QStringLiteral("--json"), json});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("não existia e foi criada"))) << r.err.toStdString();
    // The data package is written beside the CSV, in the same folder, and so is the twin whose
    // name takes the -sem-bom suffix.
    const QString pacote = QFileInfo(csv).dir().filePath(QStringLiteral("datapackage.json"));
    const QString semBom = installation->path(QStringLiteral("portal/fila/fila-2026-03-20-sem-bom.csv"));
    // Four lines name the written files in this order, then comes the day's summary. Its 8 items
    // are 4 in services, 2 in goods and 2 in leases; the final QString() is the empty piece after
    // the last line break.
    EXPECT_EQ(linhas(r.out),
              QStringList({QStringLiteral("CSV gravado em ") + QFileInfo(csv).absoluteFilePath(),
                           QStringLiteral("CSV sem BOM, para leitores de dados abertos gravado em ")
                               + QFileInfo(semBom).absoluteFilePath(),
                           QStringLiteral("Descrição dos dados (datapackage.json) gravado em ")
                               + QFileInfo(pacote).absoluteFilePath(),
                           QStringLiteral("JSON gravado em ") + QFileInfo(json).absoluteFilePath(),
                           QStringLiteral("Fila de pagamentos em 20/03/2026: 3 filas, 8 itens aguardando, 3 em "
                                          "\"Pagar antes quebra a ordem\"."),
                           QString()}));

    // The golden file was made with the entity's name set; the CSV has no column for it.
    EXPECT_EQ(vediv::testing::readAll(csv),
              vediv::testing::readAll(
                  QStringLiteral(VEDIV_TEST_DATA_DIR "/ordemcronologica/fila_pagamentos_2026_03_20.csv")));
    const QJsonObject descricao = QJsonDocument::fromJson(vediv::testing::readAll(pacote)).object();
    // The package describes the twin without the byte-order mark, the same rows.
    EXPECT_EQ(descricao.value(u"resources").toArray().at(0).toObject().value(u"path").toString(),
              u"fila-2026-03-20-sem-bom.csv");
    // The twin is the CSV minus its first three bytes, the UTF-8 byte-order mark, so both files
    // hold the same rows.
    EXPECT_EQ(vediv::testing::readAll(semBom), vediv::testing::readAll(csv).mid(3));
    EXPECT_EQ(descricao.value(u"title").toString(),
              QStringLiteral("Fila de pagamentos em 20/03/2026 — Prefeitura Municipal de São Tomé"));
    // The JSON has one element per waiting item, the same 8 the summary line counts.
    EXPECT_EQ(QJsonDocument::fromJson(vediv::testing::readAll(json)).array().size(), 8);
}

// Only the extracted text of the PDF is checked: the title, one queue header, the break wording,
// the overdue status and the page footer.
TEST_F(FilaCommandTest, ThePdfIsTheDaysReport)
{
    const QString pdf = installation->path(QStringLiteral("relatorios/fila-2026-03-20.pdf"));
    const ProcessResult r = fila({Data, QStringLiteral("20/03/2026"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(linhas(r.out).first(), QStringLiteral("Relatório gravado em ") + QFileInfo(pdf).absoluteFilePath());
    const QString texto = cli_export_test::pdfText(pdf);
    for (const char *esperado : {"Fila de pagamentos em 20/03/2026", "Fonte 1500 — Prestação de serviços",
                                 "Pagar antes quebra a ordem", "Ultrapassado", "Página 1 de"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// Each wrong command line must exit with 2, say why on standard error, print nothing on standard
// output and leave the uso folder without files.
TEST_F(FilaCommandTest, WrongUsageWritesNothing)
{
    const QString csv = installation->path(QStringLiteral("uso/fila.csv"));
    QDir().mkpath(QFileInfo(csv).path());
    // 31/02/2026 has the right shape but is not a real day, so it gets "Dia inválido". "amanhã"
    // and a two-digit year fail the dd/mm/aaaa shape, and a blank or empty file name counts as a
    // missing --csv or --json argument.
    const std::vector<std::pair<QStringList, const char *>> casos = {
        {{Data, QStringLiteral("31/02/2026"), QStringLiteral("--csv"), csv}, "Dia inválido: \"31/02/2026\""},
        {{Data, QStringLiteral("amanhã"), QStringLiteral("--csv"), csv}, "dd/mm/aaaa"},
        {{Data, QStringLiteral("20/03/26"), QStringLiteral("--csv"), csv}, "dd/mm/aaaa"},
        {{Data, QStringLiteral("20/03/2026"), QStringLiteral("--csv"), QStringLiteral(" ")}, "--csv ARQUIVO"},
        {{Data, QStringLiteral("20/03/2026"), QStringLiteral("--json"), QString()}, "--json ARQUIVO"},
    };
    for (const auto &[argumentos, mensagem] : casos) {
        const ProcessResult r = fila(argumentos);
        EXPECT_EQ(r.exitCode, 2) << argumentos.join(u' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(mensagem))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_TRUE(QDir(QFileInfo(csv).path()).entryList(QDir::Files).isEmpty());
}

// The general help must list each command exactly once, on a line starting with two spaces, the
// name and a space. Each command's own help must cite the article and the --data option.
TEST_F(FilaCommandTest, TheUsageListsBothCommands)
{
    const ProcessResult r = installation->cli({QStringLiteral("--help")});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList ajuda = linhas(r.out);
    for (const char *comando : {"  fila ", "  pode-pagar "})
        EXPECT_EQ(ajuda.filter(QRegularExpression(QStringLiteral("^") + QString::fromUtf8(comando))).size(), 1)
            << comando << "\n"
            << r.out.toStdString();
    for (const char *comando : {"fila", "pode-pagar"}) {
        const ProcessResult h = installation->cli({QString::fromUtf8(comando), QStringLiteral("--help")});
        EXPECT_EQ(h.exitCode, 0);
        EXPECT_TRUE(QString::fromUtf8(h.out).contains(QStringLiteral("art. 141, § 1º"))) << h.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(h.out).contains(QStringLiteral("--data D"))) << h.out.toStdString();
    }
}

// One item's question on the fixture's days: the exit code, and the lines standard output (exit 0
// and 3) or standard error (1 and 2) must hold, in this order.
TEST_F(PodePagarCommandTest, AnswersWithItsExitCodeAndSaysWhy)
{
    // Small builders for the option pairs, so each case below reads as a sum of lists.
    const auto e = [](int n) { return QStringList{QStringLiteral("--empenho"), QString::number(n)}; };
    const QStringList sub1{QStringLiteral("--subempenho"), QStringLiteral("1")};
    const auto liq = [](const QString &n) { return QStringList{QStringLiteral("--liquidacao"), n}; };
    const auto em = [](const QString &d) { return QStringList{Data, d}; };
    const QString d20 = QStringLiteral("20/03/2026");
    // The first of the situations that allow a break; exit-3 answers print the situations after an
    // empty line, and only the first one is compared here.
    const QString primeiraJustificativa = ordemcronologica::FilaDoDia::TextoJustificativaPrevia().first();
    // Exit 0 means the item can be paid, 3 that paying it breaks the order, 1 that this item
    // cannot be answered, and 2 that the command line is wrong. For 606/1/1 on 20/03, position 4
    // passes 601 (position 1) and 603 (position 3), while 602 at position 2 is left out because it
    // has a justification registered on 19/03. 801 without --liquidacao is refused because it has
    // liquidations 1 and 2.
    const struct
    {
        QStringList argumentos;
        int saida;
        QStringList linhas;
    } casos[] = {
        {e(701) + sub1 + em(d20),
         0,
         {QStringLiteral("Pode ser pago em 20/03/2026: posição 1 da fila Fonte 1500 — Fornecimento de bens.")}},
        {e(601) + sub1 + liq(QStringLiteral("1")) + em(d20),
         0,
         {QStringLiteral("Pode ser pago em 20/03/2026: posição 1 da fila Fonte 1500 — Prestação de serviços."),
          QStringLiteral("Foi ultrapassado (604/1/1 pago em 15/03/2026): pagá-lo agora restabelece a ordem.")}},
        {e(602) + sub1 + em(d20),
         0,
         {QStringLiteral("Pode ser pago em 20/03/2026: posição 2 da fila Fonte 1500 — Prestação de serviços."),
          QStringLiteral("Foi ultrapassado (604/1/1 pago em 15/03/2026): pagá-lo agora restabelece a ordem."),
          QStringLiteral("Tem justificativa registrada em 19/03/2026.")}},
        {e(606) + sub1 + em(d20),
         3,
         {QStringLiteral("Pagar 606/1/1 em 20/03/2026 quebra a ordem: está na posição 4 da fila Fonte 1500 — "
                         "Prestação de serviços e passaria à frente de 2 itens anteriores não pagos:"),
          QStringLiteral("  1 | 601/1/1 | Papelaria Central Ltda | liquidação 01/03/2026 | vencimento 05/03/2026 | "
                         "R$ 1.000,00"),
          QStringLiteral("  3 | 603/1/1 | Papelaria Central Ltda | liquidação 03/03/2026 | vencimento 10/03/2026 | "
                         "R$ 1.000,00"),
          QString(), primeiraJustificativa}},
        {e(801) + sub1 + liq(QStringLiteral("2")) + em(d20),
         3,
         {QStringLiteral("Pagar 801/2/1 em 20/03/2026 quebra a ordem: está na posição 2 da fila Fonte 1500 — "
                         "Locações e passaria à frente de 1 item anterior não pago:"),
          QStringLiteral("  1 | 801/1/1 | Imobiliária D'Ávila; Filhos | liquidação 01/03/2026 | vencimento "
                         "15/03/2026 | R$ 1.000,00"),
          QString(), primeiraJustificativa}},
        // On 14/03 604 was still waiting, behind 601 and 603 (602 is justified).
        {e(604) + sub1 + em(QStringLiteral("14/03/2026")),
         3,
         {QStringLiteral("Pagar 604/1/1 em 14/03/2026 quebra a ordem: está na posição 4 da fila Fonte 1500 — "
                         "Prestação de serviços e passaria à frente de 2 itens anteriores não pagos:"),
          QStringLiteral("  1 | 601/1/1 | Papelaria Central Ltda | liquidação 01/03/2026 | vencimento 05/03/2026 | "
                         "R$ 1.000,00"),
          QStringLiteral("  3 | 603/1/1 | Papelaria Central Ltda | liquidação 03/03/2026 | vencimento 10/03/2026 | "
                         "R$ 1.000,00"),
          QString()}},
        {e(999) + sub1 + em(d20), 1, {QStringLiteral("Empenho 999, subempenho 1 não encontrado.")}},
        {e(801) + sub1 + em(d20),
         1,
         {QStringLiteral("O empenho 801, subempenho 1 tem mais de uma liquidação (1, 2): informe a liquidação.")}},
        {e(605) + sub1 + em(d20),
         1,
         {QStringLiteral("O empenho 605, subempenho 1 não é exigível em 20/03/2026: foi liquidado em 21/03/2026.")}},
        {e(604) + sub1 + em(QStringLiteral("15/03/2026")),
         1,
         {QStringLiteral("O empenho 604, subempenho 1 já foi pago em 15/03/2026.")}},
        {sub1 + em(d20), 2, {QStringLiteral("Informe o empenho com --empenho N.")}},
        {e(606) + em(d20), 2, {QStringLiteral("Informe o subempenho com --subempenho S.")}},
        {QStringList{QStringLiteral("--empenho"), QStringLiteral("seis")} + sub1,
         2,
         {QStringLiteral(
             "Número de empenho inválido: \"seis\". Informe um número inteiro, por exemplo --empenho 12.")}},
        {e(606) + QStringList{QStringLiteral("--subempenho"), QStringLiteral("1a")},
         2,
         {QStringLiteral("Número de subempenho inválido: \"1a\". Informe um número inteiro, por exemplo --subempenho "
                         "12.")}},
        {e(801) + sub1 + liq(QStringLiteral("segunda")),
         2,
         {QStringLiteral("Número de liquidação inválido: \"segunda\". Informe um número inteiro, por exemplo "
                         "--liquidacao 12.")}},
        {e(606) + sub1 + em(QStringLiteral("20-03-2026")),
         2,
         {QStringLiteral(
             "Dia inválido: \"20-03-2026\". Informe o dia da fila como dd/mm/aaaa, por exemplo 20/03/2026.")}},
    };
    // Only the first lines of each answer are compared (mid(0, size)), so text that follows, such
    // as the rest of the situations, does not affect these cases.
    for (const auto &c : casos) {
        const ProcessResult r = podePagar(c.argumentos);
        const std::string caso = c.argumentos.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, c.saida) << caso << "\n" << r.out.toStdString() << r.err.toStdString();
        // Answers (exit 0 and 3) go to standard output and refusals (exit 1 and 2) to standard
        // error; the stream that is not used must stay empty.
        const bool respondeu = c.saida == 0 || c.saida == 3;
        const QByteArray &onde = respondeu ? r.out : r.err;
        EXPECT_TRUE((respondeu ? r.err : r.out).isEmpty()) << caso;
        const QStringList lidas = linhas(onde);
        EXPECT_EQ(lidas.mid(0, c.linhas.size()), c.linhas) << caso << "\n" << onde.toStdString();
    }
}

// The situations that allow passing earlier items close the answer, every one of them.
TEST_F(PodePagarCommandTest, ABreakEndsWithTheSituationsThatAllowIt)
{
    const ProcessResult r =
        podePagar({QStringLiteral("--empenho"), QStringLiteral("606"), QStringLiteral("--subempenho"),
                   QStringLiteral("1"), Data, QStringLiteral("20/03/2026")});
    // 606/1/1 on 20/03 is the fixture's break case, so the answer must be a break, exit 3.
    ASSERT_EQ(r.exitCode, 3) << r.err.toStdString();
    QStringList fim = linhas(r.out);
    fim.removeLast(); // after the last line break
    const QStringList situacoes = ordemcronologica::FilaDoDia::TextoJustificativaPrevia();
    // The tail of the output must be the whole list of situations, in order, with nothing after
    // it.
    EXPECT_EQ(fim.mid(fim.size() - situacoes.size()), situacoes) << r.out.toStdString();
}

/*
 * Checks vediv-cli "sisocp" against GerarSisOCPCommand, the window's command, on one shared demo
 * installation. The batch tool's file must match byte for byte the file the window's command
 * writes for the same semester and cutoff. Its stdout must be the window's success message with CR
 * LF turned into LF, followed by any list of payments left out. Other tests pin the court's fixed
 * line lengths, that a comma and a point give the same cutoff, that usage errors exit 2 before any
 * folder is made, and that runtime failures exit 1. A last test checks that a CADCLI without PREN
 * still runs both exports.
 */
#include "ExportInstallation.h"
#include "RecordingCommandHost.h"

#include "core/Money.h"
#include "db/firebird/Statement.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/SisOCPService.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using cli_export_test::CliResult;
using cli_export_test::ExportInstallation;
using vediv::Money;
using vediv::sisocp::GerarSisOCPCommand;
using vediv::testing::RecordingCommandHost;

namespace {

// One installation for the whole suite, made once and deleted at the end. Its database and the
// files written under it persist between tests, which matters for the last test, which alters the
// table CADCLI.
class SisocpCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installation = new ExportInstallation(600); }
    static void TearDownTestSuite()
    {
        delete installation;
        installation = nullptr;
    }

    // The file the window's command writes on the same database, with the same inputs, and what
    // it tells where no one can be asked (as in the batch tool).
    static QByteArray windowFile(vediv::sisocp::Semestre semestre, Money valorCorte, const QString &name,
                                 QStringList *messages = nullptr, QString *errorListText = nullptr)
    {
        // The database lives for the whole call: the entity lambda and both service factories
        // capture it by reference, and each service gets its raw pointer.
        const std::unique_ptr<vediv::firebird::Database> database = installation->attachYearly();
        RecordingCommandHost host;
        // With asks off, the recorded messages are the ones the CLI, which asks nothing, must
        // print.
        host.asks = false;
        const auto loadEntity = [&database] {
            // The entity comes from the CADCLI fields CLNT1 and PREN of the same database the CLI
            // reads.
            return GerarSisOCPCommand::Entity{ExportInstallation::cadcliField(*database, QStringLiteral("CLNT1")),
                                              ExportInstallation::cadcliField(*database, QStringLiteral("PREN"))};
        };
        GerarSisOCPCommand command(
            host, loadEntity,
            [&database] { return std::make_unique<vediv::ordemcronologica::TOrdemCronologicaService>(database.get()); },
            [&database] { return std::make_unique<vediv::sisocp::TSisOCPService>(database.get()); });
        GerarSisOCPCommand::Inputs inputs;
        inputs.semestre = semestre;
        inputs.exercicio = vediv::Exercicio(QStringLiteral("2026"));
        inputs.valorCorte = valorCorte;
        // Files go to janela/, apart from the CLI's outputs, so the window's run never overwrites
        // the file being compared.
        inputs.caminhoArquivo = installation->path(QStringLiteral("janela/") + name);
        // The folder is there, so that only the outcome's messages are recorded.
        QDir().mkpath(installation->path(QStringLiteral("janela")));
        // EXPECT, not ASSERT, since gtest's fatal assertions need a function returning void.
        EXPECT_EQ(command.run(inputs), GerarSisOCPCommand::Outcome::Created);
        database->detach();
        // Messages are copied in the order the host recorded them; the callers expect exactly one.
        if (messages)
            for (const RecordingCommandHost::Message &message : host.messages)
                *messages << message.text;
        // The list of the payments the file left out, as the console prints it after the success.
        if (errorListText)
            for (const QStringList &list : host.errorLists)
                for (const QString &line : list)
                    *errorListText += line + QLatin1Char('\n');
        return ExportInstallation::read(inputs.caminhoArquivo);
    }

    static inline ExportInstallation *installation = nullptr;
};

TEST_F(SisocpCommandTest, FirstSemesterGivesTheWindowsFileAndCreatesTheFolder)
{
    // Neither nova/ nor nova/pasta exists yet. The CLI must make both without asking, report it on
    // stderr and still exit 0.
    const QString saida = installation->path(QStringLiteral("nova/pasta/Imp_QALO.txt"));
    const CliResult r = installation->cli({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                                           QStringLiteral("--saida"), saida});

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Nobody is there to answer the window's question: the folder is made and standard error says so.
    EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("A pasta \"%1/\" não existia e foi criada.\n")
                                            .arg(installation->path(QStringLiteral("nova/pasta"))));

    const QByteArray file = ExportInstallation::read(saida);
    ASSERT_FALSE(file.isEmpty());
    QStringList messages;
    QString errorList;
    // Default cutoff: without --acima, the file must equal the window's run with
    // Money::fromUnits(80000).
    EXPECT_EQ(file, windowFile(vediv::sisocp::Semestre::Primeiro, Money::fromUnits(80000), QStringLiteral("s1.txt"),
                               &messages, &errorList));
    // Only the window's own success message, then the payments left out, if any, under their count.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Arquivo SisOCP criado com sucesso!")));
    // replace() changes messages.first() in place. The expected stdout is that message with every
    // CR LF turned into LF, one LF, then the error list, which already ends in its own LF when not
    // empty.
    EXPECT_EQ(QString::fromUtf8(r.out),
              messages.first().replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + QLatin1Char('\n') + errorList);

    // The court's layout: header 71, group 57, item 260 bytes, every line ending in CR LF.
    ASSERT_TRUE(file.endsWith("\r\n"));
    // Splitting on LF leaves an empty piece after the final CR LF, and removeLast drops it. Worked
    // case: "A\r\nB\r\n" gives "A\r", "B\r" and "".
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast();
    int items = 0;
    // Each line is a copy, so chop() leaves the list alone; the CR is checked, then removed before
    // measuring.
    for (QByteArray line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));
        line.chop(1);
        const char kind = line.at(0);
        // Kind 1 must be 71 bytes and kind 2 must be 57. Any other first byte is measured against
        // 260, the item length, but only kind 3 is counted as an item.
        const int expected = kind == '1' ? 71 : kind == '2' ? 57 : 260;
        EXPECT_EQ(line.size(), expected) << line.constData();
        items += kind == '3' ? 1 : 0;
    }
    EXPECT_EQ(lines.first().at(0), '1');
    EXPECT_GT(items, 0);
}

TEST_F(SisocpCommandTest, SecondSemesterWithACommaCutoff)
{
    const QString saida = installation->path(QStringLiteral("s2.txt"));
    const CliResult r =
        installation->cli({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("2"),
                           QStringLiteral("--acima"), QStringLiteral("1500,5"), QStringLiteral("--saida"), saida});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList messages;
    QString errorList;
    // Worked case: "1500,5" is 1500.50, which Money holds as raw 15005000, that is 10000 raw units
    // per unit.
    EXPECT_EQ(ExportInstallation::read(saida), windowFile(vediv::sisocp::Semestre::Segundo, Money::fromRaw(15005000),
                                                          QStringLiteral("s2.txt"), &messages, &errorList));
    // The window's messages, with their "\r\n" breaks as newlines (the demo has items without
    // a process, so the success carries its second line).
    ASSERT_EQ(messages.size(), 1);
    // The demo yields a two-line success message, so the CR LF conversion below is actually
    // exercised.
    ASSERT_TRUE(messages.first().contains(QStringLiteral("\r\n")));
    EXPECT_EQ(QString::fromUtf8(r.out),
              messages.first().replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + QLatin1Char('\n') + errorList);
    // The batch tool asks nothing: the payments left out, if any, follow under their count.
    EXPECT_FALSE(r.out.contains('?')) << r.out.constData();
    // The heading line is checked only when something was left out; an empty list adds nothing to
    // stdout.
    if (!errorList.isEmpty()) {
        EXPECT_TRUE(errorList.section(QLatin1Char('\n'), 0, 0)
                        .endsWith(QStringLiteral("pagamento(s) ficaram fora do arquivo:")))
            << errorList.toStdString();
    }
}

TEST_F(SisocpCommandTest, APointCutoffIsTheSameAmount)
{
    const QString comma = installation->path(QStringLiteral("virgula.txt"));
    const QString point = installation->path(QStringLiteral("ponto.txt"));
    // Same semester, with the cutoff written as 2000,75 and as 2000.75; both runs must succeed and
    // write identical bytes.
    ASSERT_EQ(installation
                  ->cli({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                         QStringLiteral("--acima"), QStringLiteral("2000,75"), QStringLiteral("--saida"), comma})
                  .exitCode,
              0);
    ASSERT_EQ(installation
                  ->cli({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                         QStringLiteral("--acima"), QStringLiteral("2000.75"), QStringLiteral("--saida"), point})
                  .exitCode,
              0);
    EXPECT_EQ(ExportInstallation::read(comma), ExportInstallation::read(point));
}

// One wrong invocation: a label for failure output, the arguments after "sisocp", and the expected
// start of stderr.
struct UsageCase
{
    const char *name;
    QStringList arguments;
    const char *message; // the first line on standard error
};

TEST_F(SisocpCommandTest, WrongUsageDoesNothingAndExitsWithTwo)
{
    const QString saida = installation->path(QStringLiteral("uso/Imp_QALO.txt"));
    const QString s = QStringLiteral("--semestre");
    const QString a = QStringLiteral("--acima");
    const QString o = QStringLiteral("--saida");
    // The cutoff must be plain digits with an optional comma or point before the cents. Thousands
    // grouping, letters and a minus sign are invalid, and a point followed by exactly three digits
    // is refused as ambiguous. 1000000000000 is refused as too large.
    const std::vector<UsageCase> cases = {
        {"no semester", {o, saida}, "Informe o semestre com --semestre 1 ou 2."},
        {"semester 0", {s, QStringLiteral("0"), o, saida}, "Semestre inválido: \"0\". Use 1 ou 2."},
        {"semester 3", {s, QStringLiteral("3"), o, saida}, "Semestre inválido: \"3\". Use 1 ou 2."},
        {"semester text", {s, QStringLiteral("primeiro"), o, saida}, "Semestre inválido: \"primeiro\". Use 1 ou 2."},
        {"no output", {s, QStringLiteral("1")}, "Informe o arquivo a gerar com --saida ARQUIVO."},
        {"blank output",
         {s, QStringLiteral("1"), o, QStringLiteral(" ")},
         "Informe o arquivo a gerar com --saida ARQUIVO."},
        {"cutoff letters",
         {s, QStringLiteral("1"), a, QStringLiteral("oitenta"), o, saida},
         "Valor de \"Acima de\" inválido: \"oitenta\"."},
        {"cutoff grouped",
         {s, QStringLiteral("1"), a, QStringLiteral("80.000,00"), o, saida},
         "Valor de \"Acima de\" inválido: \"80.000,00\"."},
        // A point and exactly three digits: thousands to a Brazilian clerk, cents to a program.
        {"cutoff ambiguous thousands",
         {s, QStringLiteral("1"), a, QStringLiteral("80.000"), o, saida},
         "Valor de \"Acima de\" ambíguo: \"80.000\". Um ponto seguido de três algarismos pode ser milhar "
         "ou centavos; escreva o valor sem separador de milhar, com vírgula ou ponto antes dos centavos: 80000, "
         "80000,50 ou 80000.50."},
        {"cutoff ambiguous small",
         {s, QStringLiteral("1"), a, QStringLiteral("1.500"), o, saida},
         "Valor de \"Acima de\" ambíguo: \"1.500\"."},
        {"cutoff negative",
         {s, QStringLiteral("1"), a, QStringLiteral("-1"), o, saida},
         "Valor de \"Acima de\" inválido: \"-1\"."},
        {"cutoff too large",
         {s, QStringLiteral("1"), a, QStringLiteral("1000000000000"), o, saida},
         "Valor de \"Acima de\" inválido: \"1000000000000\"."},
        {"cutoff without value", {s, QStringLiteral("1"), o, saida, a}, "Falta o valor da opção --acima."},
        {"unknown option",
         {s, QStringLiteral("1"), o, saida, QStringLiteral("--ano"), QStringLiteral("2025")},
         "Opção desconhecida: ano"},
    };
    // Every case must exit 2, print nothing on stdout, start stderr with its message and point to
    // "vediv-cli sisocp --help".
    for (const UsageCase &c : cases) {
        QStringList arguments{QStringLiteral("sisocp")};
        arguments << c.arguments;
        const CliResult r = installation->cli(arguments);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("vediv-cli sisocp --help")) << c.name;
    }
    // The uso/ folder of the output path is never made, so arguments are checked before any folder
    // is created.
    EXPECT_FALSE(QFileInfo::exists(installation->path(QStringLiteral("uso"))));
}

TEST_F(SisocpCommandTest, AMissingDatabaseFailsWithTheWindowsText)
{
    // A separate installation, so rewriting its ini leaves the suite's shared one untouched.
    ExportInstallation other(5);
    // The same installation, but a year whose database was never made.
    QFile ini(other.settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    // Worked case: ano=2026 becomes ano=2031, and the message then names QALO2031.FDB, a yearly
    // database that does not exist.
    text.replace("ano=2026", "ano=2031");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();

    const QString saida = other.path(QStringLiteral("out/Imp_QALO.txt"));
    const CliResult r = other.cli({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                                   QStringLiteral("--saida"), saida});
    // Exit 1 with the window's exact text on stderr; stdout stays empty and the output file is not
    // written.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(r.err),
              QStringLiteral("Base de Dados do sistema não encontrada QALO2031.FDB!!! O Sistema será finalizado.\n"));
    EXPECT_FALSE(QFileInfo::exists(saida));
}

TEST_F(SisocpCommandTest, AFileThatCannotBeWrittenFailsWithItsMessage)
{
    // The folder part names a file: the folder cannot be made, and writing the file fails.
    const QString blocker = installation->path(QStringLiteral("arquivo-comum"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Writing under a regular file must end with exit 1, no success line and some text on stderr;
    // the exact stderr text is not pinned here.
    const CliResult r = installation->cli({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                                           QStringLiteral("--saida"), blocker + QStringLiteral("/Imp_QALO.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.out.contains("criado com sucesso"));
    EXPECT_FALSE(r.err.isEmpty());
    // Afterwards the blocking path is still a regular file, neither removed nor replaced by a
    // folder.
    EXPECT_TRUE(QFileInfo(blocker).isFile());
}

} // namespace

namespace {

// A CADCLI without the head of the entity (PREN): SisOCP and SisADI do not use it and still run.
TEST_F(SisocpCommandTest, ACadcliWithoutPrenStillGivesSisOCPAndSisADI)
{
    {
        // The inner block ends the database handle before the CLI runs. Dropping PREN alters the
        // shared database for good, and windowFile reads PREN, so this test must run after the
        // others. It is defined last, and gtest runs a suite's tests in definition order unless
        // shuffling is on.
        const std::unique_ptr<vediv::firebird::Database> database = installation->attachYearly();
        vediv::firebird::Statement(*database, QStringLiteral("ALTER TABLE CADCLI DROP PREN")).execute();
        database->detach();
    }
    // The sisocp run must still exit 0 and write a non-empty file into sempren/, a folder the test
    // never made.
    const CliResult sisocp =
        installation->cli({QStringLiteral("sisocp"), QStringLiteral("--semestre"), QStringLiteral("1"),
                           QStringLiteral("--saida"), installation->path(QStringLiteral("sempren/ocp.txt"))});
    EXPECT_EQ(sisocp.exitCode, 0) << sisocp.err.toStdString();
    EXPECT_FALSE(ExportInstallation::read(installation->path(QStringLiteral("sempren/ocp.txt"))).isEmpty());

    // The sisadi run must likewise succeed on the table without PREN.
    const CliResult sisadi = installation->cli(
        {QStringLiteral("sisadi"), QStringLiteral("--saida"), installation->path(QStringLiteral("sempren/adi.txt"))});
    EXPECT_EQ(sisadi.exitCode, 0) << sisadi.err.toStdString();
    EXPECT_FALSE(ExportInstallation::read(installation->path(QStringLiteral("sempren/adi.txt"))).isEmpty());
}

} // namespace

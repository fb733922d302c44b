/*
 * Checks vediv-cli "sisadi-linha", which reads a SisADI file and prints the commitment named in
 * the first field of a given line. Each run compares the exit code and the exact bytes of stdout
 * and stderr, using a file written into the fixture's temporary folder. Lines count from 1 with
 * the header, so only 2 and above can name a commitment. Bad numbers, empty or absent lines, a
 * missing file, wrong usage and hostile bytes each get a fixed answer. One test runs the lookup on
 * a file the sisadi command made on a demo installation.
 */
#include "ExportInstallation.h"

#include <gtest/gtest.h>

using cli_export_test::CliResult;
using cli_export_test::ExportInstallation;

// "sisadi-linha" needs no database: a SisADI file written here is enough, besides the one the
// batch tool itself produces on a demo installation.
namespace {

// A non-static fixture: each test gets a fresh QTemporaryDir, removed with the fixture when the
// test ends.
class SisadiLinhaCommandTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    // Always writes SisAdi_QALO.txt in that folder. The QFile closes when it leaves scope at the
    // return, so the bytes are on disk before the CLI runs. EXPECT is used because the function
    // returns a value.
    QString writeSisAdi(const QByteArray &bytes) const
    {
        const QString file = dir.filePath(QStringLiteral("SisAdi_QALO.txt"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    CliResult run(const QStringList &arguments) const
    {
        // Prefixes "sisadi-linha", so each case lists only its options.
        return vediv::testing::runCli(QStringList{QStringLiteral("sisadi-linha")} + arguments, dir.path(), 60000);
    }
};

const QByteArray sample = "PREFEITURA MUNICIPAL DE TESTE,2026,Jos\xE9,Maria,3,300.00,13/12/2026,SisAdi\r\n"
                          "521,521,339030,63742530000125,AUTO POSTO BOA VISTA LTDA,100.00,05/01,03/04\r\n"
                          "388,388,339030,52108510000180,FARM\xC1"
                          "CIA CENTRAL,100.00,06/01,07/03\r\n"
                          "\r\n"
                          "1044/1,1044,339039,32702767000159,ENGENHARIA PAULISTA EIRELI,100.00,07/01,02/03\r\n";

// Expected outcome of one --linha value: the exit code and the exact stdout and stderr bytes,
// where {} means nothing is printed.
struct LineCase
{
    const char *linha;
    int exitCode;
    QByteArray out;
    QByteArray err;
};

TEST_F(SisadiLinhaCommandTest, TellsTheCommitmentOfALineOrWhyNot)
{
    const QString file = writeSisAdi(sample);
    // Both messages are compared as UTF-8 bytes. "1" is invalid together with zero, negatives,
    // text and "2,5", while 4 and numbers past the end are valid numbers that find no commitment.
    const QByteArray invalid = "N\xC2\xBA de Linha inv\xC3\xA1lido! Deve ser um n\xC3\xBAmero maior que 1.\n";
    const QByteArray notFound = "N\xC2\xBA de Linha n\xC3\xA3o encontrado no arquivo especificado!\n";
    const std::vector<LineCase> cases = {
        {"2", 0, "Verifique o Empenho N\xC2\xBA 521\n", {}},
        {"3", 0, "Verifique o Empenho N\xC2\xBA 388\n", {}},
        {"5", 0, "Verifique o Empenho N\xC2\xBA 1044/1\n", {}},
        {"1", 1, {}, invalid}, // the header names no commitment
        {"0", 1, {}, invalid},
        {"-3", 1, {}, invalid},
        {"abc", 1, {}, invalid},
        {"2,5", 1, {}, invalid},
        {"4", 1, {}, notFound}, // an empty line
        {"6", 1, {}, notFound}, // beyond the end
        {"99999", 1, {}, notFound},
    };
    for (const LineCase &c : cases) {
        const CliResult r =
            run({QStringLiteral("--arquivo"), file, QStringLiteral("--linha"), QString::fromLatin1(c.linha)});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.linha;
        EXPECT_EQ(r.out, c.out) << c.linha;
        EXPECT_EQ(r.err, c.err) << c.linha << ": " << r.err.toStdString();
    }
}

TEST_F(SisadiLinhaCommandTest, AMissingFileIsToldAndFails)
{
    const CliResult r = run({QStringLiteral("--arquivo"), dir.filePath(QStringLiteral("nao-existe.txt")),
                             QStringLiteral("--linha"), QStringLiteral("2")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, QByteArray("Arquivo informado n\xC3\xA3o existe!\n"));
}

TEST_F(SisadiLinhaCommandTest, WrongUsageExitsWithTwo)
{
    const QString file = writeSisAdi(sample);
    const std::vector<std::pair<QStringList, const char *>> cases = {
        {{QStringLiteral("--linha"), QStringLiteral("2")}, "Informe o arquivo SisAdi com --arquivo ARQUIVO."},
        {{QStringLiteral("--arquivo"), file}, "Informe o número da linha com --linha N."},
        {{QStringLiteral("--arquivo"), file, QStringLiteral("--linha"), QString()},
         "Informe o número da linha com --linha N."},
        {{QStringLiteral("--arquivo"), file, QStringLiteral("--linha")}, "Falta o valor da opção --linha."},
    };
    for (const auto &[arguments, message] : cases) {
        const CliResult r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << message;
        EXPECT_TRUE(r.out.isEmpty()) << message;
        EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QString::fromUtf8(message))) << r.err.toStdString();
    }
}

TEST_F(SisadiLinhaCommandTest, FindsTheCommitmentsOfAFileTheBatchToolMade)
{
    // A fresh installation of its own, so the file comes from the sisadi command itself rather
    // than from the sample.
    ExportInstallation installation(100);
    const QString saida = installation.path(QStringLiteral("SisAdi.txt"));
    ASSERT_EQ(installation.cli({QStringLiteral("sisadi"), QStringLiteral("--saida"), saida}).exitCode, 0);

    const QList<QByteArray> lines = ExportInstallation::read(saida).split('\n');
    ASSERT_GT(lines.size(), 3);
    // Every advance line names its commitment in its first field.
    for (int number = 2; number <= 3; ++number) {
        // Worked case: for a line "521,521,339030,..." the part before the first comma is "521",
        // and the CLI must answer "Verifique o Empenho Nº 521".
        const QByteArray empenho = lines.at(number - 1).left(lines.at(number - 1).indexOf(','));
        const CliResult r =
            run({QStringLiteral("--arquivo"), saida, QStringLiteral("--linha"), QString::number(number)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QByteArray("Verifique o Empenho N\xC2\xBA ") + empenho + '\n');
    }
    const CliResult beyond =
        run({QStringLiteral("--arquivo"), saida, QStringLiteral("--linha"), QString::number(lines.size() + 1)});
    EXPECT_EQ(beyond.exitCode, 1);
}

// A file that is not a SisADI file: its bytes never reach the terminal as they are, and a line
// without a comma is said not to be a SisADI line instead of being shown whole as a commitment.
TEST_F(SisadiLinhaCommandTest, AHostileFileIsShownEscapedOrRefused)
{
    // A 1 MB line without a comma, which must be refused rather than echoed.
    const QByteArray bigLine(1024 * 1024, 'A');
    const QString file = writeSisAdi(QByteArray("CABECALHO,2026\r\n")
                                     + "\x1B]0;titulo\x07\x1B[2J12,resto\r\n"     // escapes before the comma
                                     + bigLine + "\r\n"                           // 1 MB, no comma
                                     + QByteArray("\x00\x01\x02\xFF", 4) + "\r\n" // binary, no comma
                                     + "\x9B"
                                       "31m7,x\r\n"); // a C1 control
    const QByteArray notSisAdi =
        " n\xC3\xA3o \xC3\xA9 uma linha do SisAdi (n\xC3\xA3o tem v\xC3\xADrgula): verifique se "
        "o arquivo \xC3\xA9 o gerado para o SisAdi.\n";
    const std::vector<LineCase> cases = {
        // The leading escape goes with the trimming of the line; the others are shown as \xNN.
        {"2", 0, "Verifique o Empenho N\xC2\xBA ]0;titulo\\x07\\x1B[2J12\n", {}},
        {"3", 1, {}, "A linha 3" + notSisAdi},
        {"4", 1, {}, "A linha 4" + notSisAdi},
        {"5",
         0,
         "Verifique o Empenho N\xC2\xBA \xE2\x80\xBA"
         "31m7\n",
         {}}, // 0x9B is a printable "›" in cp1252
    };
    for (const LineCase &c : cases) {
        const CliResult r =
            run({QStringLiteral("--arquivo"), file, QStringLiteral("--linha"), QString::fromLatin1(c.linha)});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.linha;
        // Output in failure messages is cut to 200 bytes, so a wrongly echoed 1 MB line does not
        // flood the log.
        EXPECT_EQ(r.out, c.out) << c.linha << ": " << r.out.left(200).toStdString();
        EXPECT_EQ(r.err, c.err) << c.linha << ": " << r.err.left(200).toStdString();
    }
}

} // namespace

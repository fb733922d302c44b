#include "CliProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// vediv-cli run as a process, with settings files written by hand the way a new user would.
namespace {

using vediv::testing::ProcessResult;

class CliTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString tmp(QString text) const { return text.replace(QStringLiteral("@TMP@"), dir.path()); }
    QByteArray tmpBytes(const QByteArray &bytes) const
    {
        QByteArray out = bytes;
        return out.replace("@TMP@", dir.path().toUtf8());
    }

    void writeFile(const QString &path, const QByteArray &bytes) const { vediv::testing::writeBytes(path, bytes); }

    ProcessResult run(const QStringList &arguments, const QString &program = QStringLiteral(VEDIV_CLI_PATH)) const
    {
        return vediv::testing::runProgram(program, arguments, dir.path(), 60000);
    }

    // "caminho CODE" with the given settings file; the answer line without its line break.
    ProcessResult caminho(const QString &iniPath, const QString &code) const
    {
        return run({QStringLiteral("--ini"), iniPath, QStringLiteral("caminho"), code});
    }
};

TEST_F(CliTest, HelpListsTheCommands)
{
    const ProcessResult r = run({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    const QString text = QString::fromUtf8(r.out);
    EXPECT_TRUE(text.contains(QStringLiteral("caminho CODIGO"))) << r.out.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("--ini ARQUIVO")));
    EXPECT_TRUE(text.contains(QStringLiteral("Comandos:")));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(CliTest, VersionPrintsTheProjectsVersion)
{
    const ProcessResult r = run({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("vediv-cli " VEDIV_VERSION "\n"));
    EXPECT_TRUE(r.err.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(run({QStringLiteral("--help")}).out).contains(QStringLiteral("--version")));
}

TEST_F(CliTest, CommandHelpShowsItsArguments)
{
    const ProcessResult r = run({QStringLiteral("caminho"), QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("Uso: vediv-cli [--ini ARQUIVO] caminho CODIGO")))
        << r.out.toStdString();
}

TEST_F(CliTest, WrongUsageExitsWithTwoAndSaysWhy)
{
    const QStringList cases[] = {
        {},
        {QStringLiteral("xyz")},
        {QStringLiteral("caminho")},
        {QStringLiteral("caminho"), QStringLiteral("B"), QStringLiteral("TB")},
        {QStringLiteral("--foo"), QStringLiteral("caminho"), QStringLiteral("B")},
        {QStringLiteral("caminho"), QStringLiteral("B"), QStringLiteral("--foo")},
        {QStringLiteral("--ini")},
        {QStringLiteral("caminho"), QStringLiteral("B"), QStringLiteral("--ini")},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ProcessResult r = run(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("--help"))) << r.err.toStdString();
    }
    EXPECT_EQ(run({QStringLiteral("xyz")}).err,
              QByteArray("Comando desconhecido: xyz\nUse \"vediv-cli --help\" para ver o uso.\n"));
}

// Hand-written, code page 1252 ("à" is 0xE0), blanks around "=", a comment, another section.
const QByteArray serverIni = "; Qalo.ini escrito \xE0 m\xE3o\r\n"
                             "[qalo]\r\n"
                             "ano = 2024\r\n"
                             "Servidor = localhost\r\n"
                             "ServidorFOTOS = localhost\r\n"
                             "SO_Servidor = LINUX\r\n"
                             "Caminho_Base_Dados = /var/lib/firebird/qalo_8/\r\n"
                             "Caminho_Base_Fotos = /var/lib/firebird/fotos/\r\n"
                             "Diretorio_Servidor = @TMP@/QALO_8/\r\n"
                             "\r\n"
                             "[analytics]\r\n"
                             "pais=Brasil\r\n";

const QByteArray localIni = "[QALO]\r\n"
                            "ano=2024\r\n"
                            "SO_Servidor=LINUX\r\n"
                            "Caminho_Base_Dados=@TMP@/local/qalo_8/\r\n";

struct Answer
{
    const char *code;
    const char *line;
};

TEST_F(CliTest, EveryServerCodeAnswersOnOneLine)
{
    const QString ini = dir.filePath(QStringLiteral("conf/Qalo.ini"));
    writeFile(ini, tmpBytes(serverIni));
    const Answer answers[] = {
        {"D", "@TMP@/QALO_8/ARQ2024/"},
        {"DF", "@TMP@/QALO_8/FOTOS/"},
        {"B", "localhost:/var/lib/firebird/qalo_8/ARQ2024/"},
        {"BF", "localhost:/var/lib/firebird/fotos/FOTOS/QALOFOTOS.FDB"},
        {"DA", "@TMP@/QALO_8/ARQ2023/"},
        {"DA2", "@TMP@/QALO_8/ARQ2022/"},
        {"DS", "@TMP@/QALO_8/ARQ2025/"},
        {"DS2", "@TMP@/QALO_8/ARQ2026/"},
        {"BA", "localhost:/var/lib/firebird/qalo_8/ARQ2023/"},
        {"BA3", "localhost:/var/lib/firebird/qalo_8/ARQ2021/"},
        {"BP", "localhost:/var/lib/firebird/qalo_8/ARQ2025/"},
        {"BP2", "localhost:/var/lib/firebird/qalo_8/ARQ2026/"},
        {"BS", "localhost:/var/lib/firebird/qalo_8/ARQ2025/"},
        {"BS3", "localhost:/var/lib/firebird/qalo_8/ARQ2027/"},
        {"B2A", "localhost:/var/lib/firebird/qalo_8/ARQ2022/"},
        {"B3A", "localhost:/var/lib/firebird/qalo_8/ARQ2021/"},
        {"B4A", "localhost:/var/lib/firebird/qalo_8/ARQ2020/"},
        {"B5A", "localhost:/var/lib/firebird/qalo_8/ARQ2019/"},
        {"TD", "@TMP@/QALO_8/TABDEF/"},
        {"TB", "localhost:/var/lib/firebird/QALO_8/TABDEF/"},
        {"tb", "localhost:/var/lib/firebird/QALO_8/TABDEF/"},
        {"BK", "/var/lib/firebird/qalo_8/ARQ2024/"},
        {"BKF", "/var/lib/firebird/fotos/FOTOS/QALOFOTOS.FDB"},
        {"BKA", "/var/lib/firebird/qalo_8/ARQ2023/"},
        {"BKT", "/var/lib/firebird/qalo_8/ARQ2024/TEMP/"},
        {"BKAD", "@TMP@/QALO_8/ARQ2024/BCK/"},
        {"BKAB", "/var/lib/firebird/qalo_8/ARQ2024/BCK/"},
        {"AP", "@TMP@/QALO_8/"},
        {"TPD", "@TMP@/QALO_8/ARQ2024/TEMP/"},
        {"TPB", "/var/lib/firebird/qalo_8/ARQ2024/TEMP/"},
        {"DE", "@TMP@/QALO_8/ARQ2024/EXPORTA/"},
        {"DI", "@TMP@/QALO_8/ARQ2024/IMPORTA/"},
        {"RTM", "@TMP@/QALO_8/RTM/"},
        {"EXE", "@TMP@/QALO_8/"},
        {"XYZ", ""},
    };
    for (const Answer &a : answers) {
        SCOPED_TRACE(a.code);
        const ProcessResult r = caminho(ini, QString::fromUtf8(a.code));
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(r.out), tmp(QString::fromUtf8(a.line)) + QLatin1Char('\n'));
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    for (const char *created : {"QALO_8/TABDEF", "QALO_8/ARQ2024/BCK", "QALO_8/ARQ2024/TEMP", "QALO_8/ARQ2024/EXPORTA",
                                "QALO_8/ARQ2024/IMPORTA", "QALO_8/RTM"})
        EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromUtf8(created))).isDir()) << created;
}

TEST_F(CliTest, EveryLocalCodeAnswersOnOneLine)
{
    const QString ini = dir.filePath(QStringLiteral("conf/Qalo.ini"));
    writeFile(ini, tmpBytes(localIni));
    const Answer answers[] = {
        {"B", "@TMP@/local/qalo_8/ARQ2024/"},
        {"D", "@TMP@/local/qalo_8/ARQ2024/"},
        {"BK", "@TMP@/local/qalo_8/ARQ2024/"},
        {"BA", "@TMP@/local/qalo_8/ARQ2023/"},
        {"BA2", "@TMP@/local/qalo_8/ARQ2022/"},
        {"DA", "@TMP@/local/qalo_8/ARQ2023/"},
        {"DA3", "@TMP@/local/qalo_8/ARQ2021/"},
        {"B2A", "@TMP@/local/qalo_8/ARQ2022/"},
        {"B3A", "@TMP@/local/qalo_8/ARQ2021/"},
        {"B4A", "@TMP@/local/qalo_8/ARQ2020/"},
        {"AP", "@TMP@/local/qalo_8/"},
        {"BKAD", "@TMP@/local/qalo_8/ARQ2024/BCK/"},
        {"BKAB", "@TMP@/local/qalo_8/ARQ2024/BCK/"},
        {"TPB", "@TMP@/local/qalo_8/ARQ2024/TEMP/"},
        {"TPD", "@TMP@/local/qalo_8/ARQ2024/TEMP/"},
        {"DE", "@TMP@/local/qalo_8/ARQ2024/EXPORTA/"},
        {"DI", "@TMP@/local/qalo_8/ARQ2024/IMPORTA/"},
        {"RTM", "@TMP@/local/qalo_8/RTM/"},
        {"EXE", "@TMP@/local/QALO_8/"},
        {"TD", "@TMP@/local/QALO_8/TABDEF/"},
        {"TB", "@TMP@/local/QALO_8/TABDEF/"},
        {"DF", "@TMP@/local/QALO_8/TABDEF/"},
        {"BF", "@TMP@/local/QALO_8/TABDEF/"},
        {"DS", "@TMP@/local/QALO_8/TABDEF/"},
        {"BP", "@TMP@/local/QALO_8/TABDEF/"},
        {"BS", "@TMP@/local/QALO_8/TABDEF/"},
        {"B5A", "@TMP@/local/QALO_8/TABDEF/"},
        {"BKF", "@TMP@/local/QALO_8/TABDEF/"},
        {"BKA", "@TMP@/local/QALO_8/TABDEF/"},
        {"BKT", "@TMP@/local/QALO_8/TABDEF/"},
        {"XYZ", "@TMP@/local/QALO_8/TABDEF/"},
    };
    for (const Answer &a : answers) {
        SCOPED_TRACE(a.code);
        const ProcessResult r = caminho(ini, QString::fromUtf8(a.code));
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(r.out), tmp(QString::fromUtf8(a.line)) + QLatin1Char('\n'));
    }
}

TEST_F(CliTest, ServerPathsOfAWindowsServerKeepItsBackslashes)
{
    const QString ini = dir.filePath(QStringLiteral("Qalo.ini"));
    writeFile(ini, "[QALO]\r\nano=2024\r\nServidor=srv\r\nCaminho_Base_Dados=D:\\Sistemas\\qalo_8\\\r\n");
    EXPECT_EQ(caminho(ini, QStringLiteral("B")).out, QByteArray("srv:D:\\Sistemas\\qalo_8\\ARQ2024\\\n"));
    EXPECT_EQ(caminho(ini, QStringLiteral("TB")).out, QByteArray("srv:D:\\Sistemas\\QALO_8\\TABDEF\\\n"));
    EXPECT_EQ(caminho(ini, QStringLiteral("BKT")).out, QByteArray("D:\\Sistemas\\qalo_8\\ARQ2024\\TEMP\\\n"));
}

TEST_F(CliTest, IniOptionWorksAfterTheCommandToo)
{
    const QString ini = dir.filePath(QStringLiteral("conf/Qalo.ini"));
    writeFile(ini, tmpBytes(serverIni));
    const ProcessResult r = run({QStringLiteral("caminho"), QStringLiteral("B"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("localhost:/var/lib/firebird/qalo_8/ARQ2024/\n"));
}

TEST_F(CliTest, ErrorsGoToStandardErrorWithExitCodeOne)
{
    const QString ini = dir.filePath(QStringLiteral("Qalo.ini"));
    writeFile(ini, "[QALO]\r\nano=abc\r\nServidor=s\r\n");
    ProcessResult r = caminho(ini, QStringLiteral("BA"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    // The message the window's error handler shows for a conversion failure.
    EXPECT_EQ(
        QString::fromUtf8(r.err),
        QStringLiteral(
            "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:")
            + QStringLiteral("'abc' is not a valid integer value\n"));

    writeFile(ini, "[QALO]\r\nano=2024\r\nServidor=s\r\n");
    r = caminho(ini, QStringLiteral("BPX"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        QString::fromUtf8(r.err),
        QStringLiteral(
            "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:")
            + QStringLiteral("'X' is not a valid integer value\n"));

    writeFile(dir.filePath(QStringLiteral("afile")), "x");
    writeFile(ini, "[QALO]\r\nano=2024\r\nServidor=s\r\nDiretorio_Servidor=" + dir.path().toUtf8() + "/afile/sub/\r\n");
    r = caminho(ini, QStringLiteral("TPD"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "O seguinte erro ocorreu...\nErro:N\xC3\xA3o \xC3\xA9 poss\xC3\xADvel criar o diret\xC3\xB3rio: "
                         + dir.path().toUtf8() + "/afile/sub/ARQ2024/TEMP/\n");
}

TEST_F(CliTest, MissingIniFileIsAnError)
{
    const ProcessResult r = caminho(dir.filePath(QStringLiteral("nao-existe.ini")), QStringLiteral("B"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QStringLiteral("Arquivo de configuração não encontrado: ")))
        << r.err.toStdString();
}

TEST_F(CliTest, OutputIsUtf8WhateverTheSettingsFileCodePage)
{
    const QString ini = dir.filePath(QStringLiteral("Qalo.ini"));
    writeFile(ini, "[QALO]\r\nano=2024\r\nServidor=s\r\nCaminho_Base_Dados=/dados/S\xE3o Paulo/\r\n");
    const ProcessResult r = caminho(ini, QStringLiteral("B"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("s:/dados/S\xC3\xA3o Paulo/ARQ2024\\\n"));
}

TEST_F(CliTest, ACopyOfTheProgramReadsTheSettingsFileBesideIt)
{
    const QString installed = dir.filePath(QStringLiteral("instalacao/vediv-cli"));
    QDir().mkpath(dir.filePath(QStringLiteral("instalacao")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEDIV_CLI_PATH), installed));
    QFile(installed).setPermissions(QFile(installed).permissions() | QFileDevice::ExeOwner);

    // Nothing beside it: local mode with every key absent.
    ProcessResult r = run({QStringLiteral("caminho"), QStringLiteral("B")}, installed);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("ARQ\\\n"));

    // The suite names the file in any case; a Windows copy often has it in capitals.
    writeFile(dir.filePath(QStringLiteral("instalacao/QALO.INI")), tmpBytes(serverIni));
    r = run({QStringLiteral("caminho"), QStringLiteral("TB")}, installed);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("localhost:/var/lib/firebird/QALO_8/TABDEF/\n"));
}

} // namespace

#include "db/PathCodes.h"
#include "ParamNames.h"
#include "SettingsTestFiles.h"
#include "core/Exceptions.h"
#include "db/PathEnvironment.h"
#include "db/QaloSettings.h"
#include "db/SettingsPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using settings_test::writeBytes;
using vediv::db::PathCodes;
using vediv::db::PathEnvironment;
using vediv::db::QaloSettings;
using vediv::db::SettingsPaths;

namespace {

// Windows forms: this computer's separator is '\'. Folders that a code creates land under the
// test's working folder, named by the whole Windows path.
const QByteArray serverWindowsIni = "[QALO]\r\n"
                                    "ano=2024\r\n"
                                    "Servidor=srvqalo\r\n"
                                    "ServidorFOTOS=srvfotos\r\n"
                                    "ServidorTABDEF=srvtab\r\n"
                                    "SO_Servidor=WINDOWS\r\n"
                                    "Caminho_Base_Dados=D:\\Sistemas\\qalo_8\\\r\n"
                                    "Caminho_Base_Fotos=E:\\Fotos\\\r\n"
                                    "Caminho_Base_Dados_TABDEF=F:\\Tab\r\n"
                                    "Diretorio_Servidor=Q:\\QALO_8\\\r\n"
                                    "Diretorio_Servidor_TABDEF=T:\\Sistemas\\qalo_8\\cidade\\\r\n"
                                    "Diretorio_Servidor_FOTOS=\\\\srv\\fotos\\\r\n";

const QByteArray localWindowsIni = "[QALO]\r\n"
                                   "ano=2024\r\n"
                                   "Caminho_Base_Dados=D:\\Sistemas\\qalo_8\\\r\n"
                                   "Diretorio_Servidor=Q:\\QALO_8\\\r\n";

// Native forms: '/' here and on the server; @TMP@ is the test's temporary folder.
const QByteArray serverNativeIni = "[QALO]\r\n"
                                   "ano=2024\r\n"
                                   "Servidor=localhost\r\n"
                                   "ServidorFOTOS=fotos.local\r\n"
                                   "SO_Servidor=LINUX\r\n"
                                   "Caminho_Base_Dados=/var/lib/firebird/qalo_8/\r\n"
                                   "Caminho_Base_Fotos=/var/lib/firebird/fotos/qalofotos.fdb\r\n"
                                   "Diretorio_Servidor=@TMP@/QALO_8/\r\n";

const QByteArray localNativeIni = "[QALO]\r\n"
                                  "ano=2024\r\n"
                                  "SO_Servidor=LINUX\r\n"
                                  "Caminho_Base_Dados=@TMP@/dados/qalo_8/\r\n";

enum class Mode { ServerWindows, LocalWindows, ServerNative, LocalNative };

struct CodeCase
{
    Mode mode;
    const char *code;
    const char *expected;
    const char *ensured = ""; // the folder the code must have created, when it creates one
};

std::ostream &operator<<(std::ostream &out, const CodeCase &c)
{
    static const char *modes[] = {"ServerWindows", "LocalWindows", "ServerNative", "LocalNative"};
    return out << modes[int(c.mode)] << " '" << c.code << "'";
}

class PathCodesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString savedCwd;

    void SetUp() override
    {
        savedCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        SettingsPaths::resetProfileMemory();
    }
    void TearDown() override { QDir::setCurrent(savedCwd); }

    QString tmp(const char *text) const { return QString::fromUtf8(text).replace(QStringLiteral("@TMP@"), dir.path()); }

    // The Windows forms are computed from the settings file directly, with '\' as this computer's separator.
    QString resolveWindows(const QByteArray &ini, const QString &code)
    {
        writeBytes(dir.filePath(QStringLiteral("win/Qalo.ini")), ini);
        return PathCodes::resolve(code, QaloSettings::read(dir.filePath(QStringLiteral("win/Qalo.ini"))),
                                  QLatin1Char('\\'));
    }

    // The native forms go the whole way: program folder, settings lookup, path code.
    PathEnvironment nativeEnvironment() const
    {
        PathEnvironment env;
        env.programPath = dir.filePath(QStringLiteral("prog/vediv"));
        env.separator = QLatin1Char('/');
        env.environment = [](const QString &) { return std::optional<QString>(); };
        return env;
    }
    QString resolveNative(const QByteArray &ini, const QString &code)
    {
        writeBytes(dir.filePath(QStringLiteral("prog/Qalo.ini")), tmp(ini.constData()).toUtf8());
        return SettingsPaths(nativeEnvironment()).RetornaCaminho(code);
    }

    QString resolve(Mode mode, const QString &code)
    {
        switch (mode) {
        case Mode::ServerWindows:
            return resolveWindows(serverWindowsIni, code);
        case Mode::LocalWindows:
            return resolveWindows(localWindowsIni, code);
        case Mode::ServerNative:
            return resolveNative(serverNativeIni, code);
        case Mode::LocalNative:
            return resolveNative(localNativeIni, code);
        }
        return QString();
    }
};

class PathCodeTable : public PathCodesTest, public ::testing::WithParamInterface<CodeCase>
{ };

TEST_P(PathCodeTable, GivesThePathOfItsMode)
{
    const CodeCase &c = GetParam();
    EXPECT_EQ(resolve(c.mode, QString::fromUtf8(c.code)), tmp(c.expected));
    if (*c.ensured) {
        QString folder = tmp(c.ensured);
        if (QDir::isRelativePath(folder))
            folder = dir.filePath(folder);
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ServerWindows, PathCodeTable,
    ::testing::Values(
        CodeCase{Mode::ServerWindows, "D", "Q:\\QALO_8\\ARQ2024\\"},
        CodeCase{Mode::ServerWindows, "DF", "\\\\srv\\fotos\\FOTOS\\"},
        CodeCase{Mode::ServerWindows, "B", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2024\\"},
        CodeCase{Mode::ServerWindows, "BF", "srvfotos:E:\\Fotos\\FOTOS\\QALOFOTOS.FDB"},
        CodeCase{Mode::ServerWindows, "DA", "Q:\\QALO_8\\ARQ2023\\"},
        CodeCase{Mode::ServerWindows, "DA3", "Q:\\QALO_8\\ARQ2021\\"},
        CodeCase{Mode::ServerWindows, "DS", "Q:\\QALO_8\\ARQ2025\\"},
        CodeCase{Mode::ServerWindows, "DS2", "Q:\\QALO_8\\ARQ2026\\"},
        CodeCase{Mode::ServerWindows, "BA", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2023\\"},
        CodeCase{Mode::ServerWindows, "BA3", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2021\\"},
        CodeCase{Mode::ServerWindows, "BA0", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2024\\"},
        CodeCase{Mode::ServerWindows, "BP", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2025\\"},
        CodeCase{Mode::ServerWindows, "BP2", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2026\\"},
        CodeCase{Mode::ServerWindows, "BS", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2025\\"},
        CodeCase{Mode::ServerWindows, "BS3", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2027\\"},
        CodeCase{Mode::ServerWindows, "B2A", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2022\\"},
        CodeCase{Mode::ServerWindows, "B3A", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2021\\"},
        CodeCase{Mode::ServerWindows, "B4A", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2020\\"},
        CodeCase{Mode::ServerWindows, "B5A", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2019\\"},
        CodeCase{Mode::ServerWindows, "B5AXYZ", "srvqalo:D:\\Sistemas\\qalo_8\\ARQ2019\\"},
        CodeCase{Mode::ServerWindows, "TD", "T:\\Sistemas\\QALO_8\\TABDEF\\", "T:\\Sistemas\\QALO_8\\TABDEF\\"},
        CodeCase{Mode::ServerWindows, "TB", "srvtab:F:\\Tab\\TABDEF\\"},
        CodeCase{Mode::ServerWindows, "tb", "srvtab:F:\\Tab\\TABDEF\\"},
        CodeCase{Mode::ServerWindows, "BK", "D:\\Sistemas\\qalo_8\\ARQ2024\\"},
        CodeCase{Mode::ServerWindows, "BKF", "E:\\Fotos\\FOTOS\\QALOFOTOS.FDB"},
        CodeCase{Mode::ServerWindows, "BKA", "D:\\Sistemas\\qalo_8\\ARQ2023\\"},
        CodeCase{Mode::ServerWindows, "BKT", "D:\\Sistemas\\qalo_8\\ARQ2024\\TEMP\\"},
        CodeCase{Mode::ServerWindows, "BKAD", "Q:\\QALO_8\\ARQ2024\\BCK\\", "Q:\\QALO_8\\ARQ2024\\BCK\\"},
        CodeCase{Mode::ServerWindows, "BKAB", "D:\\Sistemas\\qalo_8\\ARQ2024\\BCK\\", "Q:\\QALO_8\\ARQ2024\\BCK\\"},
        CodeCase{Mode::ServerWindows, "AP", "Q:\\QALO_8\\"},
        CodeCase{Mode::ServerWindows, "TPD", "Q:\\QALO_8\\ARQ2024\\TEMP\\", "Q:\\QALO_8\\ARQ2024\\TEMP\\"},
        CodeCase{Mode::ServerWindows, "TPB", "D:\\Sistemas\\qalo_8\\ARQ2024\\TEMP\\", "Q:\\QALO_8\\ARQ2024\\TEMP\\"},
        CodeCase{Mode::ServerWindows, "DE", "Q:\\QALO_8\\ARQ2024\\EXPORTA\\", "Q:\\QALO_8\\ARQ2024\\EXPORTA\\"},
        CodeCase{Mode::ServerWindows, "DI", "Q:\\QALO_8\\ARQ2024\\IMPORTA\\", "Q:\\QALO_8\\ARQ2024\\IMPORTA\\"},
        CodeCase{Mode::ServerWindows, "RTM", "Q:\\QALO_8\\RTM\\", "Q:\\QALO_8\\RTM\\"},
        CodeCase{Mode::ServerWindows, "EXE", "Q:\\QALO_8\\"}, CodeCase{Mode::ServerWindows, "exe", "Q:\\QALO_8\\"},
        CodeCase{Mode::ServerWindows, "XYZ", ""}, CodeCase{Mode::ServerWindows, "", ""},
        CodeCase{Mode::ServerWindows, "BKX", ""}),
    vediv::testing::describedBy([](const CodeCase &c) { return c.code; }));

INSTANTIATE_TEST_SUITE_P(
    LocalWindows, PathCodeTable,
    ::testing::Values(CodeCase{Mode::LocalWindows, "B", "D:\\Sistemas\\qalo_8\\ARQ2024\\"},
                      CodeCase{Mode::LocalWindows, "D", "D:\\Sistemas\\qalo_8\\ARQ2024\\"},
                      CodeCase{Mode::LocalWindows, "BK", "D:\\Sistemas\\qalo_8\\ARQ2024\\"},
                      CodeCase{Mode::LocalWindows, "BA", "D:\\Sistemas\\qalo_8\\ARQ2023\\"},
                      CodeCase{Mode::LocalWindows, "BA2", "D:\\Sistemas\\qalo_8\\ARQ2022\\"},
                      CodeCase{Mode::LocalWindows, "DA", "D:\\Sistemas\\qalo_8\\ARQ2023\\"},
                      CodeCase{Mode::LocalWindows, "da3", "D:\\Sistemas\\qalo_8\\ARQ2021\\"},
                      CodeCase{Mode::LocalWindows, "B2A", "D:\\Sistemas\\qalo_8\\ARQ2022\\"},
                      CodeCase{Mode::LocalWindows, "B3A", "D:\\Sistemas\\qalo_8\\ARQ2021\\"},
                      CodeCase{Mode::LocalWindows, "B4A", "D:\\Sistemas\\qalo_8\\ARQ2020\\"},
                      CodeCase{Mode::LocalWindows, "AP", "D:\\Sistemas\\qalo_8\\"},
                      CodeCase{Mode::LocalWindows, "BKAD", "D:\\Sistemas\\qalo_8\\ARQ2024\\BCK\\",
                               "D:\\Sistemas\\qalo_8\\ARQ2024\\BCK\\"},
                      CodeCase{Mode::LocalWindows, "BKAB", "D:\\Sistemas\\qalo_8\\ARQ2024\\BCK\\",
                               "D:\\Sistemas\\qalo_8\\ARQ2024\\BCK\\"},
                      CodeCase{Mode::LocalWindows, "TPB", "D:\\Sistemas\\qalo_8\\ARQ2024\\TEMP\\",
                               "D:\\Sistemas\\qalo_8\\ARQ2024\\TEMP\\"},
                      CodeCase{Mode::LocalWindows, "TPD", "D:\\Sistemas\\qalo_8\\ARQ2024\\TEMP\\",
                               "D:\\Sistemas\\qalo_8\\ARQ2024\\TEMP\\"},
                      CodeCase{Mode::LocalWindows, "DE", "D:\\Sistemas\\qalo_8\\ARQ2024\\EXPORTA\\",
                               "D:\\Sistemas\\qalo_8\\ARQ2024\\EXPORTA\\"},
                      CodeCase{Mode::LocalWindows, "DI", "D:\\Sistemas\\qalo_8\\ARQ2024\\IMPORTA\\",
                               "D:\\Sistemas\\qalo_8\\ARQ2024\\IMPORTA\\"},
                      CodeCase{Mode::LocalWindows, "RTM", "D:\\Sistemas\\qalo_8\\RTM\\", "D:\\Sistemas\\qalo_8\\RTM\\"},
                      CodeCase{Mode::LocalWindows, "EXE", "D:\\Sistemas\\QALO_8\\"},
                      // Every other code gives the "TABDEF" folder under the installation root.
                      CodeCase{Mode::LocalWindows, "TD", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "TB", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "tb", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "DF", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "BF", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "DS", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "BP", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "BS", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "B5A", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "BKF", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "BKA", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "BKT", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "XYZ", "D:\\Sistemas\\QALO_8\\TABDEF\\"},
                      CodeCase{Mode::LocalWindows, "", "D:\\Sistemas\\QALO_8\\TABDEF\\"}),
    vediv::testing::describedBy([](const CodeCase &c) { return c.code; }));

INSTANTIATE_TEST_SUITE_P(
    ServerNative, PathCodeTable,
    ::testing::Values(
        CodeCase{Mode::ServerNative, "D", "@TMP@/QALO_8/ARQ2024/"},
        CodeCase{Mode::ServerNative, "DF", "@TMP@/QALO_8/FOTOS/"},
        CodeCase{Mode::ServerNative, "B", "localhost:/var/lib/firebird/qalo_8/ARQ2024/"},
        CodeCase{Mode::ServerNative, "BF", "fotos.local:/var/lib/firebird/fotos/qalofotos.fdb"},
        CodeCase{Mode::ServerNative, "DA", "@TMP@/QALO_8/ARQ2023/"},
        CodeCase{Mode::ServerNative, "DS2", "@TMP@/QALO_8/ARQ2026/"},
        CodeCase{Mode::ServerNative, "BA2", "localhost:/var/lib/firebird/qalo_8/ARQ2022/"},
        CodeCase{Mode::ServerNative, "BP", "localhost:/var/lib/firebird/qalo_8/ARQ2025/"},
        CodeCase{Mode::ServerNative, "BS", "localhost:/var/lib/firebird/qalo_8/ARQ2025/"},
        CodeCase{Mode::ServerNative, "B3A", "localhost:/var/lib/firebird/qalo_8/ARQ2021/"},
        CodeCase{Mode::ServerNative, "B5A", "localhost:/var/lib/firebird/qalo_8/ARQ2019/"},
        CodeCase{Mode::ServerNative, "TD", "@TMP@/QALO_8/TABDEF/", "@TMP@/QALO_8/TABDEF/"},
        CodeCase{Mode::ServerNative, "TB", "localhost:/var/lib/firebird/QALO_8/TABDEF/"},
        CodeCase{Mode::ServerNative, "BK", "/var/lib/firebird/qalo_8/ARQ2024/"},
        CodeCase{Mode::ServerNative, "BKF", "/var/lib/firebird/fotos/qalofotos.fdb"},
        CodeCase{Mode::ServerNative, "BKA", "/var/lib/firebird/qalo_8/ARQ2023/"},
        CodeCase{Mode::ServerNative, "BKT", "/var/lib/firebird/qalo_8/ARQ2024/TEMP/"},
        CodeCase{Mode::ServerNative, "BKAD", "@TMP@/QALO_8/ARQ2024/BCK/", "@TMP@/QALO_8/ARQ2024/BCK/"},
        CodeCase{Mode::ServerNative, "BKAB", "/var/lib/firebird/qalo_8/ARQ2024/BCK/", "@TMP@/QALO_8/ARQ2024/BCK/"},
        CodeCase{Mode::ServerNative, "AP", "@TMP@/QALO_8/"},
        CodeCase{Mode::ServerNative, "TPD", "@TMP@/QALO_8/ARQ2024/TEMP/", "@TMP@/QALO_8/ARQ2024/TEMP/"},
        CodeCase{Mode::ServerNative, "TPB", "/var/lib/firebird/qalo_8/ARQ2024/TEMP/", "@TMP@/QALO_8/ARQ2024/TEMP/"},
        CodeCase{Mode::ServerNative, "DE", "@TMP@/QALO_8/ARQ2024/EXPORTA/", "@TMP@/QALO_8/ARQ2024/EXPORTA/"},
        CodeCase{Mode::ServerNative, "DI", "@TMP@/QALO_8/ARQ2024/IMPORTA/", "@TMP@/QALO_8/ARQ2024/IMPORTA/"},
        CodeCase{Mode::ServerNative, "RTM", "@TMP@/QALO_8/RTM/", "@TMP@/QALO_8/RTM/"},
        CodeCase{Mode::ServerNative, "EXE", "@TMP@/QALO_8/"}, CodeCase{Mode::ServerNative, "XYZ", ""}),
    vediv::testing::describedBy([](const CodeCase &c) { return c.code; }));

INSTANTIATE_TEST_SUITE_P(
    LocalNative, PathCodeTable,
    ::testing::Values(
        CodeCase{Mode::LocalNative, "B", "@TMP@/dados/qalo_8/ARQ2024/"},
        CodeCase{Mode::LocalNative, "D", "@TMP@/dados/qalo_8/ARQ2024/"},
        CodeCase{Mode::LocalNative, "BK", "@TMP@/dados/qalo_8/ARQ2024/"},
        CodeCase{Mode::LocalNative, "BA", "@TMP@/dados/qalo_8/ARQ2023/"},
        CodeCase{Mode::LocalNative, "DA4", "@TMP@/dados/qalo_8/ARQ2020/"},
        CodeCase{Mode::LocalNative, "B2A", "@TMP@/dados/qalo_8/ARQ2022/"},
        CodeCase{Mode::LocalNative, "B3A", "@TMP@/dados/qalo_8/ARQ2021/"},
        CodeCase{Mode::LocalNative, "B4A", "@TMP@/dados/qalo_8/ARQ2020/"},
        CodeCase{Mode::LocalNative, "AP", "@TMP@/dados/qalo_8/"},
        CodeCase{Mode::LocalNative, "BKAD", "@TMP@/dados/qalo_8/ARQ2024/BCK/", "@TMP@/dados/qalo_8/ARQ2024/BCK/"},
        CodeCase{Mode::LocalNative, "BKAB", "@TMP@/dados/qalo_8/ARQ2024/BCK/", "@TMP@/dados/qalo_8/ARQ2024/BCK/"},
        CodeCase{Mode::LocalNative, "TPB", "@TMP@/dados/qalo_8/ARQ2024/TEMP/", "@TMP@/dados/qalo_8/ARQ2024/TEMP/"},
        CodeCase{Mode::LocalNative, "TPD", "@TMP@/dados/qalo_8/ARQ2024/TEMP/", "@TMP@/dados/qalo_8/ARQ2024/TEMP/"},
        CodeCase{Mode::LocalNative, "DE", "@TMP@/dados/qalo_8/ARQ2024/EXPORTA/", "@TMP@/dados/qalo_8/ARQ2024/EXPORTA/"},
        CodeCase{Mode::LocalNative, "DI", "@TMP@/dados/qalo_8/ARQ2024/IMPORTA/", "@TMP@/dados/qalo_8/ARQ2024/IMPORTA/"},
        CodeCase{Mode::LocalNative, "RTM", "@TMP@/dados/qalo_8/RTM/", "@TMP@/dados/qalo_8/RTM/"},
        CodeCase{Mode::LocalNative, "EXE", "@TMP@/dados/QALO_8/"},
        CodeCase{Mode::LocalNative, "TB", "@TMP@/dados/QALO_8/TABDEF/"},
        CodeCase{Mode::LocalNative, "TD", "@TMP@/dados/QALO_8/TABDEF/"},
        CodeCase{Mode::LocalNative, "B5A", "@TMP@/dados/QALO_8/TABDEF/"},
        CodeCase{Mode::LocalNative, "XYZ", "@TMP@/dados/QALO_8/TABDEF/"}),
    vediv::testing::describedBy([](const CodeCase &c) { return c.code; }));

TEST_F(PathCodesTest, LinuxInLowerCaseStillGivesBackslashes)
{
    QByteArray ini = serverWindowsIni;
    ini.replace("SO_Servidor=WINDOWS", "SO_Servidor=linux");
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("B")), QStringLiteral("srvqalo:D:\\Sistemas\\qalo_8\\ARQ2024\\"));
    ini.replace("SO_Servidor=linux", "SO_Servidor= LINUX ");
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("B")), QStringLiteral("srvqalo:D:\\Sistemas\\qalo_8\\ARQ2024/"));
}

TEST_F(PathCodesTest, DataFolderWithoutQalo8IsItsOwnRootInLocalMode)
{
    for (const QByteArray &folder : {QByteArray("D:\\Dados"), QByteArray("D:\\Dados\\")}) {
        const QByteArray ini = "[QALO]\r\nano=2024\r\nCaminho_Base_Dados=" + folder + "\r\n";
        EXPECT_EQ(resolveWindows(ini, QStringLiteral("TB")), QStringLiteral("D:\\Dados\\TABDEF\\"));
        EXPECT_EQ(resolveWindows(ini, QStringLiteral("EXE")), QStringLiteral("D:\\Dados\\"));
    }
}

TEST_F(PathCodesTest, EmptyTabdefServerAndFolderFallBackToServerAndInstallationRoot)
{
    QByteArray ini = serverWindowsIni;
    ini.replace("ServidorTABDEF=srvtab", "ServidorTABDEF=");
    ini.replace("Caminho_Base_Dados_TABDEF=F:\\Tab", "Caminho_Base_Dados_TABDEF=");
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("TB")), QStringLiteral("srvqalo:D:\\Sistemas\\QALO_8\\TABDEF\\"));
}

TEST_F(PathCodesTest, BlankLocalFoldersFallBackToDiretorioServidor)
{
    QByteArray ini = serverWindowsIni;
    ini.replace("Diretorio_Servidor_TABDEF=T:\\Sistemas\\qalo_8\\cidade\\", "Diretorio_Servidor_TABDEF=  ");
    ini.replace("Diretorio_Servidor_FOTOS=\\\\srv\\fotos\\", "Diretorio_Servidor_FOTOS=");
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("DF")), QStringLiteral("Q:\\QALO_8\\FOTOS\\"));
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("TD")), QStringLiteral("Q:\\QALO_8\\TABDEF\\"));
}

TEST_F(PathCodesTest, PhotoDatabaseEndingInLowerCaseFdbIsTheFileItself)
{
    QByteArray ini = serverWindowsIni;
    ini.replace("Caminho_Base_Fotos=E:\\Fotos\\", "Caminho_Base_Fotos=E:\\Fotos\\qalofotos.fdb");
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("BF")), QStringLiteral("srvfotos:E:\\Fotos\\qalofotos.fdb"));
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("BKF")), QStringLiteral("E:\\Fotos\\qalofotos.fdb"));
}

TEST_F(PathCodesTest, ExeWithEmptyDiretorioServidorIsTheSeparator)
{
    QByteArray ini = serverWindowsIni;
    ini.replace("Diretorio_Servidor=Q:\\QALO_8\\", "Diretorio_Servidor=");
    EXPECT_EQ(resolveWindows(ini, QStringLiteral("EXE")), QStringLiteral("\\"));
    QByteArray native = serverNativeIni;
    native.replace("Diretorio_Servidor=@TMP@/QALO_8/", "Diretorio_Servidor=");
    EXPECT_EQ(resolveNative(native, QStringLiteral("EXE")), QStringLiteral("/"));
}

TEST_F(PathCodesTest, MissingSettingsFileGivesLocalModeWithEmptyValues)
{
    const QaloSettings none = QaloSettings::read(dir.filePath(QStringLiteral("nao-existe.ini")));
    EXPECT_FALSE(none.serverMode());
    EXPECT_EQ(PathCodes::resolve(QStringLiteral("B"), none, QLatin1Char('\\')), QStringLiteral("ARQ\\"));
    EXPECT_EQ(PathCodes::resolve(QStringLiteral("TB"), none, QLatin1Char('\\')), QStringLiteral("\\TABDEF\\"));
    EXPECT_EQ(resolveNative(QByteArray(), QStringLiteral("B")), QStringLiteral("ARQ\\"));
}

struct ConversionCase
{
    const char *ini;
    const char *code;
    const char *message; // empty: no error
    const char *result = "";
};

TEST_F(PathCodesTest, YearArithmeticOnAWrongNumberIsAConversionError)
{
    const char *server = "[QALO]\r\nServidor=s\r\nCaminho_Base_Dados=D:\\Q\\\r\nDiretorio_Servidor=Q:\\\r\nano=";
    const char *local = "[QALO]\r\nCaminho_Base_Dados=D:\\Q\\\r\nano=";
    const ConversionCase cases[] = {
        {"abc", "BA", "'abc' is not a valid integer value"},
        {"abc", "DA2", "'abc' is not a valid integer value"},
        {"abc", "BKA", "'abc' is not a valid integer value"},
        {"abc", "B3A", "'abc' is not a valid integer value"},
        {"", "BP", "'' is not a valid integer value"},
        {"2024", "BAX", "'X' is not a valid integer value"},
        {"2024", "bpx", "'X' is not a valid integer value"},
        {"2024", "DS 1", "", "Q:\\ARQ2025\\"},
        {"2024", "DS1 ", "'1 ' is not a valid integer value"},
        {"2024", "DA-1", "", "Q:\\ARQ2025\\"},
        // The year is converted before the suffix.
        {"abc", "BAX", "'abc' is not a valid integer value"},
        // Codes without year arithmetic take the text as it is.
        {"abc", "B", "", "s:D:\\Q\\ARQabc\\"},
        {"abc", "TB", "", "s:D:\\Q\\TABDEF\\"},
    };
    for (const ConversionCase &c : cases) {
        const QByteArray ini = QByteArray(server) + c.ini + "\r\n";
        SCOPED_TRACE(std::string("ano='") + c.ini + "' code " + c.code);
        try {
            const QString result = resolveWindows(ini, QString::fromUtf8(c.code));
            EXPECT_EQ(*c.message, '\0') << "no error";
            if (*c.result) {
                EXPECT_EQ(result, QString::fromUtf8(c.result));
            }
        } catch (const vediv::EConvertError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    const QByteArray localAbc = QByteArray(local) + "abc\r\n";
    EXPECT_THROW(resolveWindows(localAbc, QStringLiteral("BA")), vediv::EConvertError);
    EXPECT_THROW(resolveWindows(localAbc, QStringLiteral("B4A")), vediv::EConvertError);
    EXPECT_EQ(resolveWindows(localAbc, QStringLiteral("B5A")), QStringLiteral("D:\\Q\\TABDEF\\"));
}

TEST_F(PathCodesTest, FolderThatCannotBeCreatedEndsTheCallWithTheSuitesMessage)
{
    writeBytes(dir.filePath(QStringLiteral("afile")), "not a folder");
    QByteArray server = serverNativeIni;
    server.replace("Diretorio_Servidor=@TMP@/QALO_8/", "Diretorio_Servidor=@TMP@/afile/sub/");
    QByteArray local = localNativeIni;
    local.replace("Caminho_Base_Dados=@TMP@/dados/qalo_8/", "Caminho_Base_Dados=@TMP@/afile/");
    const struct
    {
        const QByteArray &ini;
        const char *code;
        const char *folder;
    } cases[] = {
        {server, "TPD", "@TMP@/afile/sub/ARQ2024/TEMP/"}, {server, "TPB", "@TMP@/afile/sub/ARQ2024/TEMP/"},
        {server, "BKAB", "@TMP@/afile/sub/ARQ2024/BCK/"}, {server, "RTM", "@TMP@/afile/sub/RTM/"},
        {local, "DE", "@TMP@/afile/ARQ2024/EXPORTA/"},    {local, "RTM", "@TMP@/afile/RTM/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        try {
            resolveNative(c.ini, QString::fromUtf8(c.code));
            ADD_FAILURE() << "no error";
        } catch (const vediv::Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: ") + tmp(c.folder));
        }
    }
    // Codes that create nothing still answer.
    EXPECT_EQ(resolveNative(server, QStringLiteral("D")), tmp("@TMP@/afile/sub/ARQ2024/"));
}

} // namespace

/*
 * Checks how SettingsPaths finds the settings folder, the profile folder and the database path,
 * driven by a fake PathEnvironment so each test controls the program path, environment variables
 * and configuration folders. The fixture builds a fresh environment from its fields on every
 * paths() call, so a test sets a field and the next call sees it. The profile choice from
 * qalo_perfil.on is remembered for the process, so SetUp and TearDown clear it. In terminal-server
 * mode the settings file is copied once into a per-user folder; later tests cover the override
 * file, the configuration folders and perUserFolder's Windows forms.
 */
#include "db/SettingsPaths.h"
#include "SettingsTestFiles.h"
#include "db/PathEnvironment.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using settings_test::readBytes;
using settings_test::writeBytes;
using vediv::db::PathEnvironment;
using vediv::db::SettingsPaths;

namespace {

// The blanks around S show the value is trimmed; Caminho_Base_Dados feeds the RetornaCaminho
// checks.
const QByteArray terminalServerIni = "[QALO]\r\nano=2024\r\nTERMINAL_SERVICES= S \r\nCaminho_Base_Dados=/dados/\r\n";

class SettingsPathsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The only variables the code sees; a name missing from the map reads as unset (nullopt), not
    // as empty text.
    QMap<QString, QString> variables;
    QString userConfigFolder;
    QStringList configFolders;
    QString programPath;

    void SetUp() override
    {
        SettingsPaths::resetProfileMemory();
        // The program sits in dir/prog, so P() is that folder with a trailing '/'.
        programPath = dir.filePath(QStringLiteral("prog/vediv"));
        QDir().mkpath(dir.filePath(QStringLiteral("prog")));
    }
    void TearDown() override { SettingsPaths::resetProfileMemory(); }

    QString at(const QString &relative) const { return dir.filePath(relative); }
    QString P() const { return QFileInfo(programPath).path() + QLatin1Char('/'); }

    PathEnvironment environment() const
    {
        PathEnvironment env;
        env.programPath = programPath;
        env.separator = QLatin1Char('/');
        // Copied into the lambda by value, so changes to variables after environment() returns do
        // not reach an environment already built.
        const QMap<QString, QString> vars = variables;
        env.environment = [vars](const QString &name) -> std::optional<QString> {
            if (!vars.contains(name))
                return std::nullopt;
            return vars.value(name);
        };
        env.userConfigFolder = userConfigFolder;
        env.configFolders = configFolders;
        return env;
    }
    // A new SettingsPaths per call; state carries between calls only through the files and the
    // profile memory.
    SettingsPaths paths() const { return SettingsPaths(environment()); }

    void writeProfile(const QByteArray &bytes) { writeBytes(P() + QStringLiteral("qalo_perfil.on"), bytes); }
};

TEST_F(SettingsPathsTest, WithoutProfileOrTerminalServerTheProgramFolderIsUsed)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), "[QALO]\r\nano=2024\r\n");
    // Without a profile the profile folder is empty text.
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), QString());
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P());
    // The name comes back as spelled on disk (Qalo.ini) even though QALO.INI was asked for.
    EXPECT_EQ(paths().settingsFile(), P() + QStringLiteral("Qalo.ini"));
    EXPECT_EQ(paths().programFolderSettingsFile(), P() + QStringLiteral("Qalo.ini"));
}

TEST_F(SettingsPathsTest, ProfileSettingForTheBareFileNameInAnyCaseIsUnderTheProgramFolder)
{
    // Text after # is a comment, even at the end of a line; the key matches the program's file
    // name in any case; other programs' lines are skipped; a relative value is taken under the
    // program folder.
    writeProfile("# perfis desta maquina\r\n"
                 "outro.exe = /nada\r\n"
                 "  VEDIV = perfis/contab   # pasta da contabilidade\r\n");
    QDir().mkpath(P() + QStringLiteral("perfis/contab"));
    writeBytes(P() + QStringLiteral("perfis/contab/QALO.INI"),
               "[QALO]\r\nServidor=perfil\r\nCaminho_Base_Dados=/b/\r\n");
    writeBytes(P() + QStringLiteral("Qalo.ini"), "[QALO]\r\nServidor=programa\r\n");

    EXPECT_EQ(paths().RetornaDiretorioPerfil(), P() + QStringLiteral("perfis/contab/"));
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P() + QStringLiteral("perfis/contab/"));
    // RetornaCaminho joins Servidor, a colon, Caminho_Base_Dados and "ARQ" plus the year, ending
    // in a backslash; here the profile's file wins over the program's, and with no year "ARQ"
    // stands alone.
    EXPECT_EQ(paths().RetornaCaminho(QStringLiteral("B")), QStringLiteral("perfil:/b/ARQ\\"));
}

TEST_F(SettingsPathsTest, ProfileSettingForTheFullPathWithAnAbsoluteValue)
{
    const QString elsewhere = at(QStringLiteral("outra/pasta"));
    QDir().mkpath(elsewhere);
    // The key may also be the full program path in another case, and an absolute value is used as
    // it is with a separator added.
    writeProfile(programPath.toUpper().toUtf8() + "=" + elsewhere.toUtf8() + "\n");
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), elsewhere + QLatin1Char('/'));
}

TEST_F(SettingsPathsTest, OnlyTheFirstMatchingSettingCountsEvenWhenItsFolderIsMissing)
{
    QDir().mkpath(P() + QStringLiteral("existe"));
    // The first matching line wins even though its folder is missing, and the result is empty
    // instead of the second line's folder.
    writeProfile("vediv=nao-existe\r\nvediv=existe\r\n");
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), QString());
}

TEST_F(SettingsPathsTest, LinesThatAreNoSettingAreSkipped)
{
    QDir().mkpath(P() + QStringLiteral("certa"));
    // Skipped: a line with no '=', one with an empty key, one whose value is empty once the
    // comment is cut, and a commented line.
    writeProfile("vediv\r\n"
                 "=certa\r\n"
                 "vediv =   # sem valor\r\n"
                 "# vediv=comentada\r\n"
                 "vediv=certa\r\n");
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), P() + QStringLiteral("certa/"));
}

TEST_F(SettingsPathsTest, ProfileFolderIsRememberedForTheProcess)
{
    QDir().mkpath(P() + QStringLiteral("a"));
    QDir().mkpath(P() + QStringLiteral("b"));
    writeProfile("vediv=a\r\n");
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), P() + QStringLiteral("a/"));
    writeProfile("vediv=b\r\n");
    // The rewritten profile is not read again; only resetProfileMemory makes the next call see
    // "b".
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), P() + QStringLiteral("a/"));
    SettingsPaths::resetProfileMemory();
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), P() + QStringLiteral("b/"));
}

TEST_F(SettingsPathsTest, EmptyProfileResultIsRememberedToo)
{
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), QString());
    QDir().mkpath(P() + QStringLiteral("a"));
    writeProfile("vediv=a\r\n");
    // An empty first answer is remembered just like a folder, so a profile written later is not
    // seen.
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), QString());
}

TEST_F(SettingsPathsTest, UnreadableProfileCountsAsNoProfile)
{
    // A folder named like the profile cannot be read as a file and counts as no profile.
    QDir().mkpath(P() + QStringLiteral("qalo_perfil.on"));
    EXPECT_EQ(paths().RetornaDiretorioPerfil(), QString());
}

TEST_F(SettingsPathsTest, ProfileFolderWithoutTheSettingsFileFallsBackToTheProgramFolder)
{
    QDir().mkpath(P() + QStringLiteral("vazia"));
    writeProfile("vediv=vazia\r\n");
    // A profile folder holding no settings file does not count, and the program folder is named.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P());
}

TEST_F(SettingsPathsTest, TerminalServerGivesEachUserACopy)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), terminalServerIni);
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    const QString U = at(QStringLiteral("appdata/Tamberic/QALO_8/"));
    // TERMINAL_SERVICES=S with APPDATA set gives APPDATA, a fixed folder and QALO_8, which is
    // created and given a byte-for-byte copy of the program's file.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), U);
    EXPECT_EQ(readBytes(U + QStringLiteral("QALO.INI")), terminalServerIni);
    EXPECT_EQ(paths().settingsFile(), U + QStringLiteral("Qalo.ini"));
    // The program folder's own file stays the one some readers open directly.
    EXPECT_EQ(paths().programFolderSettingsFile(), P() + QStringLiteral("Qalo.ini"));
    // The year 2024 is read from the copy; with no Servidor the path is just the folder plus
    // "ARQ2024\".
    EXPECT_EQ(paths().RetornaCaminho(QStringLiteral("B")), QStringLiteral("/dados/ARQ2024\\"));
}

TEST_F(SettingsPathsTest, ExistingUserCopyIsNeverRefreshed)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), terminalServerIni);
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    const QString U = paths().RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    QByteArray changed = terminalServerIni;
    changed.replace("ano=2024", "ano=2030");
    // The program's file changes after the copy exists, but the copy keeps ano=2024.
    writeBytes(P() + QStringLiteral("Qalo.ini"), changed);
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), U);
    EXPECT_EQ(readBytes(U + QStringLiteral("QALO.INI")), terminalServerIni);
    EXPECT_EQ(paths().RetornaCaminho(QStringLiteral("B")), QStringLiteral("/dados/ARQ2024\\"));
}

TEST_F(SettingsPathsTest, TerminalServerNeedsAnUpperCaseS)
{
    writeBytes(P() + QStringLiteral("qalo.ini"), "[QALO]\r\nTERMINAL_SERVICES=s\r\n");
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    // A lower-case s does not turn the mode on, and nothing is created under APPDATA.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P());
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("appdata"))));
}

TEST_F(SettingsPathsTest, CityInstallPutsTheFolderAboveTheProgramsIntoTheUserFolder)
{
    programPath = at(QStringLiteral("Prefeitura de Itu/qalo/vediv"));
    writeBytes(P() + QStringLiteral("QALO.INI"),
               "[QALO]\r\nTERMINAL_SERVICES=S\r\nTERMINAL_SERVICES_INSTALL_TAMBERIC_CIDADE_QALO_EXES=S\r\n");
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    // With the city flag, the folder above the program folder is added to the user folder with
    // spaces turned into underscores.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")),
              at(QStringLiteral("appdata/Tamberic/Prefeitura_de_Itu/QALO_8/")));
}

TEST_F(SettingsPathsTest, DomainZirovodedeActsAsACityInstall)
{
    programPath = at(QStringLiteral("Cidade/qalo/vediv"));
    writeBytes(P() + QStringLiteral("Qalo.ini"), "[QALO]\r\nTERMINAL_SERVICES=S\r\n");
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    // USERDOMAIN is compared after trimming and ignoring case, and turns on the city form without
    // the flag.
    variables[QStringLiteral("USERDOMAIN")] = QStringLiteral(" zirovodede ");
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")),
              at(QStringLiteral("appdata/Tamberic/Cidade/QALO_8/")));
}

TEST_F(SettingsPathsTest, CityFlagWithoutTerminalServerChangesNothing)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), "[QALO]\r\nTERMINAL_SERVICES_INSTALL_TAMBERIC_CIDADE_QALO_EXES=S\r\n");
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    // The city flag alone does not turn on terminal-server mode.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P());
}

TEST_F(SettingsPathsTest, WithoutAppDataThePlatformsUserFolderStandsIn)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), terminalServerIni);
    userConfigFolder = at(QStringLiteral("config"));
    // With no APPDATA, the platform's user configuration folder takes its place.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), at(QStringLiteral("config/Tamberic/QALO_8/")));
}

TEST_F(SettingsPathsTest, WithoutAnyUserFolderOrWithABlankAppDataTheProgramFolderIsUsed)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), terminalServerIni);
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P()); // as on Windows without APPDATA

    userConfigFolder = at(QStringLiteral("config"));
    variables[QStringLiteral("APPDATA")] = QStringLiteral("  ");
    // A blank APPDATA is not replaced by the configuration folder: the program folder is named and
    // nothing is created.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P());
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("config"))));
}

TEST_F(SettingsPathsTest, UserFolderThatCannotBeCreatedFallsBackToTheProgramFolder)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), terminalServerIni);
    writeBytes(at(QStringLiteral("afile")), "x");
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("afile"));
    // APPDATA naming a regular file makes the user folder impossible to create, so the program
    // folder is used.
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), P());
}

TEST_F(SettingsPathsTest, PerUserFolderInWindowsForms)
{
    const QString appData = QStringLiteral("C:\\Users\\ana\\AppData\\Roaming");
    const QChar bs = QLatin1Char('\\');
    // Arguments are the program folder, the separator, the user folder, the domain and the city
    // flag; the program folder's last name is always replaced by QALO_8.
    EXPECT_EQ(SettingsPaths::perUserFolder(QStringLiteral("C:\\QALO_8\\"), bs, appData, QString(), false),
              QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\Tamberic\\QALO_8\\"));
    // The city part is the parent folder's name with spaces turned into underscores.
    EXPECT_EQ(SettingsPaths::perUserFolder(QStringLiteral("D:\\Prefeituras\\Nova Odessa\\QALO\\"), bs, appData,
                                           QString(), true),
              QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\Tamberic\\Nova_Odessa\\QALO_8\\"));
    // Program folder right below a drive root: the drive itself is taken, a folder Windows cannot create.
    EXPECT_EQ(
        SettingsPaths::perUserFolder(QStringLiteral("C:\\QALO\\"), bs, appData, QStringLiteral("ZIROVODEDE"), false),
        QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\Tamberic\\C:\\QALO_8\\"));
    // A program folder with no parent adds no city part even with the flag on.
    EXPECT_EQ(SettingsPaths::perUserFolder(QStringLiteral("QALO\\"), bs, appData, QString(), true),
              QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\Tamberic\\QALO_8\\"));
    // A user folder written with '/' gets '/' throughout, even though a backslash was passed as
    // the separator.
    EXPECT_EQ(SettingsPaths::perUserFolder(QStringLiteral("C:\\A\\B\\"), bs, QStringLiteral("C:/Users/ana"), QString(),
                                           false),
              QStringLiteral("C:/Users/ana/Tamberic/QALO_8/"));
}

TEST_F(SettingsPathsTest, SettingsFileNameIgnoresLetterCase)
{
    writeBytes(P() + QStringLiteral("qalo.ini"),
               "[QALO]\r\nServidor=srv\r\nCaminho_Base_Dados=/b/\r\nSO_Servidor=LINUX\r\n");
    // The lower-case file name is still found; SO_Servidor=LINUX ends the path with '/' instead of
    // a backslash.
    EXPECT_EQ(paths().RetornaCaminho(QStringLiteral("B")), QStringLiteral("srv:/b/ARQ/"));
}

TEST_F(SettingsPathsTest, OverrideFileIsReadInsteadOfEverySettingsFile)
{
    writeBytes(P() + QStringLiteral("Qalo.ini"), "[QALO]\r\nServidor=programa\r\n");
    const QString other = at(QStringLiteral("outro/config.ini"));
    writeBytes(other, "[QALO]\r\nServidor=outro\r\nCaminho_Base_Dados=/x/\r\nano=2024\r\n");
    PathEnvironment env = environment();
    env.settingsFileOverride = other;
    const SettingsPaths overridden(env);
    // The override file stands in for both the settings file and the program folder's file, and
    // its values feed RetornaCaminho.
    EXPECT_EQ(overridden.settingsFile(), other);
    EXPECT_EQ(overridden.programFolderSettingsFile(), other);
    EXPECT_EQ(overridden.RetornaCaminho(QStringLiteral("B")), QStringLiteral("outro:/x/ARQ2024\\"));
}

TEST_F(SettingsPathsTest, OverrideFileDecidesTheTerminalServerModeToo)
{
    const QString other = at(QStringLiteral("outro/config.ini"));
    writeBytes(other, terminalServerIni);
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    PathEnvironment env = environment();
    env.settingsFileOverride = other;
    const QString U = at(QStringLiteral("appdata/Tamberic/QALO_8/"));
    // Terminal-server mode is read from the override file, and the per-user copy holds its bytes.
    EXPECT_EQ(SettingsPaths(env).RetornaDiretorioIni(QStringLiteral("QALO.INI")), U);
    EXPECT_EQ(readBytes(U + QStringLiteral("QALO.INI")), terminalServerIni);
}

// An installed program (/usr/bin/vediv) has no settings beside it: the user's configuration folder
// and then the machine's stand in, in that order; a settings file beside the program still wins.
TEST_F(SettingsPathsTest, InstalledProgramFindsTheSettingsInTheConfigurationFolders)
{
    const QString user = at(QStringLiteral("home/.config/qalo/"));
    const QString machine = at(QStringLiteral("etc/xdg/qalo/"));
    // Searched in this order: the user's folder first, then the machine's.
    configFolders = {user, machine};
    const struct
    {
        const char *name;
        bool inProgram;
        bool inUser;
        bool inMachine;
        QString expected;
    } cases[] = {
        {"only the machine's", false, false, true, machine},
        {"the user's before the machine's", false, true, true, user},
        {"beside the program before both", true, true, true, P()},
        {"nowhere: the program folder is named", false, false, false, P()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no settings file in any of the three folders, so one case's files
        // cannot decide the next.
        for (const QString &folder : {P(), user, machine})
            QFile::remove(folder + QStringLiteral("Qalo.ini"));
        if (c.inProgram)
            writeBytes(P() + QStringLiteral("Qalo.ini"), "[QALO]\r\nServidor=programa\r\n");
        if (c.inUser)
            writeBytes(user + QStringLiteral("Qalo.ini"), "[QALO]\r\nServidor=usuario\r\n");
        if (c.inMachine)
            writeBytes(machine + QStringLiteral("Qalo.ini"), "[QALO]\r\nServidor=maquina\r\n");
        EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), c.expected);
        EXPECT_EQ(paths().settingsFile(), c.expected + QStringLiteral("Qalo.ini"));
        EXPECT_EQ(paths().programFolderSettingsFile(), c.expected + QStringLiteral("Qalo.ini"));
    }
}

TEST_F(SettingsPathsTest, ConfigurationFolderSettingsCanAskForATerminalServerCopy)
{
    const QString user = at(QStringLiteral("home/.config/qalo/"));
    configFolders = {user};
    // A lower-case settings file found in a configuration folder can also turn on terminal-server
    // mode, and it is the one copied.
    writeBytes(user + QStringLiteral("qalo.ini"), terminalServerIni);
    variables[QStringLiteral("APPDATA")] = at(QStringLiteral("appdata"));
    const QString U = at(QStringLiteral("appdata/Tamberic/QALO_8/"));
    EXPECT_EQ(paths().RetornaDiretorioIni(QStringLiteral("QALO.INI")), U);
    EXPECT_EQ(readBytes(U + QStringLiteral("QALO.INI")), terminalServerIni);
}

TEST(PathEnvironmentTest, ProgramFolderAndNameInBothForms)
{
    PathEnvironment windows;
    windows.programPath = QStringLiteral("C:\\QALO_8\\VEDIV.exe");
    windows.separator = QLatin1Char('\\');
    // The program folder keeps its trailing separator.
    EXPECT_EQ(windows.programFolder(), QStringLiteral("C:\\QALO_8\\"));
    EXPECT_EQ(windows.programFileName(), QStringLiteral("VEDIV.exe"));

    PathEnvironment native;
    native.programPath = QStringLiteral("/opt/qalo/vediv");
    // With no separator set, the '/' form is used.
    EXPECT_EQ(native.programFolder(), QStringLiteral("/opt/qalo/"));
    EXPECT_EQ(native.programFileName(), QStringLiteral("vediv"));
    // With no environment function set, every variable reads as unset.
    EXPECT_EQ(native.variable(QStringLiteral("APPDATA")), std::nullopt);
}

} // namespace

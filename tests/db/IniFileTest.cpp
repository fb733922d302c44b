#include "db/IniFile.h"
#include "FileSizeLimit.h"
#include "SettingsTestFiles.h"
#include "core/Exceptions.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using settings_test::readBytes;
using settings_test::writeBytes;
using vediv::EFileError;
using vediv::db::IniFile;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("Qalo.ini")) const { return dir.filePath(name); }

    IniFile fileWith(const QByteArray &bytes)
    {
        writeBytes(path(), bytes);
        return IniFile(path());
    }
};

TEST_F(IniFileTest, SectionAndKeyNamesIgnoreTheCaseOfLetters)
{
    const IniFile ini = fileWith("[qalo]\r\nANO=2024\r\nServidor=srv\r\n");
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), QStringLiteral("2024"));
    EXPECT_EQ(ini.readString(u"Qalo", u"SERVIDOR"), QStringLiteral("srv"));
    EXPECT_TRUE(ini.sectionExists(u"QALO"));
    EXPECT_FALSE(ini.sectionExists(u"analytics"));
}

TEST_F(IniFileTest, ValueIsTheTextAfterTheFirstEqualsSignTrimmed)
{
    const IniFile ini = fileWith("[QALO]\r\n"
                                 "  Caminho_Base_Dados \t=\t D:\\a=b\\c  \t\r\n"
                                 "Servidor= srv = 2 \r\n"
                                 "  [ Outra ]  \r\n"
                                 "x = 1\r\n");
    EXPECT_EQ(ini.readString(u"QALO", u"Caminho_Base_Dados"), QStringLiteral("D:\\a=b\\c"));
    EXPECT_EQ(ini.readString(u"QALO", u"Servidor"), QStringLiteral("srv = 2"));
    EXPECT_EQ(ini.readString(u"OUTRA", u"X"), QStringLiteral("1"));
}

TEST_F(IniFileTest, EmptyValueIsEmptyAbsentKeyIsTheDefault)
{
    const IniFile ini = fileWith("[QALO]\r\nServidor=\r\nSO_Servidor=   \r\n");
    EXPECT_EQ(ini.readString(u"QALO", u"Servidor", QStringLiteral("padrao")), QString());
    EXPECT_TRUE(ini.valueExists(u"QALO", u"Servidor"));
    EXPECT_EQ(ini.readString(u"QALO", u"SO_Servidor", QStringLiteral("WINDOWS")), QString());
    EXPECT_EQ(ini.readString(u"QALO", u"ano", QStringLiteral("2007")), QStringLiteral("2007"));
    EXPECT_FALSE(ini.valueExists(u"QALO", u"ano"));
    EXPECT_EQ(ini.readString(u"OUTRA", u"Servidor", QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(IniFileTest, KeysOfOtherSectionsAndBeforeAnySectionAreNotSeen)
{
    const IniFile ini = fileWith("ano=1999\r\n[analytics]\r\nano=2000\r\n[QALO]\r\nServidor=s\r\n");
    EXPECT_EQ(ini.readString(u"QALO", u"ano", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.readString(u"analytics", u"ano"), QStringLiteral("2000"));
}

TEST_F(IniFileTest, FirstOfRepeatedKeysAndSectionsWins)
{
    const IniFile ini = fileWith("[QALO]\r\nano=2024\r\nANO=2025\r\n[qalo]\r\nano=2026\r\nServidor=s2\r\n");
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), QStringLiteral("2024"));
    EXPECT_FALSE(ini.valueExists(u"QALO", u"Servidor"));
}

TEST_F(IniFileTest, LinesWithoutEqualsSignCommentsAndBrokenHeadersSetNothing)
{
    const IniFile ini = fileWith("[QALO]\r\n; ano=1990\r\nlinha solta\r\n=sem chave\r\n[QUEBRADA\r\nano=2024\r\n");
    // "[QUEBRADA" is no header, so "ano" still belongs to QALO.
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), QStringLiteral("2024"));
    EXPECT_FALSE(ini.valueExists(u"QALO", u""));
}

TEST_F(IniFileTest, AnyLineBreakEndsALine)
{
    const IniFile ini = fileWith("[QALO]\nano=2024\rServidor=s\r\nSO_Servidor=LINUX");
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), QStringLiteral("2024"));
    EXPECT_EQ(ini.readString(u"QALO", u"Servidor"), QStringLiteral("s"));
    EXPECT_EQ(ini.readString(u"QALO", u"SO_Servidor"), QStringLiteral("LINUX"));
}

TEST_F(IniFileTest, BytesAreCodePage1252UnlessTheFileStartsWithAUtf8Mark)
{
    IniFile ansi = fileWith("[QALO]\r\nCaminho_Base_Dados=C:\\S\xE3o Paulo\\\r\n");
    EXPECT_EQ(ansi.readString(u"QALO", u"Caminho_Base_Dados"), QStringLiteral("C:\\São Paulo\\"));

    IniFile utf8 = fileWith("\xEF\xBB\xBF[QALO]\r\nCaminho_Base_Dados=C:\\S\xC3\xA3o Paulo\\\r\n");
    EXPECT_EQ(utf8.readString(u"QALO", u"Caminho_Base_Dados"), QStringLiteral("C:\\São Paulo\\"));
}

TEST_F(IniFileTest, MissingOrUnreadableFileReadsAsEveryKeyAbsent)
{
    const IniFile missing(path(QStringLiteral("nao-existe.ini")));
    EXPECT_EQ(missing.readString(u"QALO", u"ano", QStringLiteral("2007")), QStringLiteral("2007"));
    EXPECT_FALSE(missing.sectionExists(u"QALO"));

    QDir().mkpath(path(QStringLiteral("pasta.ini")));
    const IniFile folder(path(QStringLiteral("pasta.ini")));
    EXPECT_EQ(folder.readString(u"QALO", u"ano", QStringLiteral("2007")), QStringLiteral("2007"));
}

TEST_F(IniFileTest, NameOfTheFileIgnoresLetterCase)
{
    writeBytes(path(QStringLiteral("qalo.INI")), "[QALO]\r\nano=2024\r\n");
    const IniFile ini(path(QStringLiteral("QALO.INI")));
    EXPECT_EQ(ini.path(), path(QStringLiteral("qalo.INI")));
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), QStringLiteral("2024"));
}

// The bytes of a settings file as an installation keeps it: comments, blank lines, odd spacing,
// a line of its own, another section.
const QByteArray installed = "; Configuracao do QALO\r\n"
                             "\r\n"
                             "[QALO]\r\n"
                             "  Ano = 2024   ; exercicio\r\n"
                             "Servidor=srv\r\n"
                             "linha sem igual\r\n"
                             "\r\n"
                             "; uso do sistema\r\n"
                             "[analytics]\r\n"
                             "cidade=S\xE3o Paulo\r\n"
                             "\r\n"
                             "# fim\r\n";

TEST_F(IniFileTest, WritingAnExistingKeyChangesOnlyItsLine)
{
    IniFile ini = fileWith(installed);
    ini.writeString(QStringLiteral("qalo"), QStringLiteral("servidor"), QStringLiteral("novo"));
    QByteArray expected = installed;
    expected.replace("Servidor=srv\r\n", "Servidor=novo\r\n");
    EXPECT_EQ(readBytes(path()), expected);
    EXPECT_EQ(ini.readString(u"QALO", u"Servidor"), QStringLiteral("novo"));

    // The comment after the year was part of its value; rewriting the key keeps the key's spelling.
    ini.writeString(QStringLiteral("QALO"), QStringLiteral("ANO"), QStringLiteral("2025"));
    expected.replace("  Ano = 2024   ; exercicio\r\n", "Ano=2025\r\n");
    EXPECT_EQ(readBytes(path()), expected);
}

TEST_F(IniFileTest, WritingANewKeyPutsItAtTheEndOfItsSection)
{
    IniFile ini = fileWith(installed);
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), QStringLiteral("2024   ; exercicio"));
    ini.writeString(QStringLiteral("QALO"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini.writeString(QStringLiteral("analytics"), QStringLiteral("pais"), QStringLiteral("Brasil"));
    QByteArray expected = installed;
    expected.replace("Servidor=srv\r\n", "Servidor=srv\r\nSO_Servidor=LINUX\r\n");
    expected.replace("cidade=S\xE3o Paulo\r\n", "cidade=S\xE3o Paulo\r\npais=Brasil\r\n");
    EXPECT_EQ(readBytes(path()), expected);
}

TEST_F(IniFileTest, WritingANewSectionAppendsIt)
{
    IniFile ini = fileWith("[QALO]\r\nano=2024");
    ini.writeString(QStringLiteral("VEDIV-123"), QStringLiteral("SISOCP_Diretorio"), QStringLiteral("C:\\Saída\\"));
    EXPECT_EQ(readBytes(path()), QByteArray("[QALO]\r\nano=2024\r\n\r\n[VEDIV-123]\r\nSISOCP_Diretorio=C:\\Sa\xED"
                                            "da\\\r\n"));
}

TEST_F(IniFileTest, WritingKeepsTheLineBreaksOfTheFileAndItsUtf8Mark)
{
    IniFile lf = fileWith("[QALO]\nano=2024\n");
    lf.writeString(QStringLiteral("QALO"), QStringLiteral("Servidor"), QStringLiteral("s"));
    EXPECT_EQ(readBytes(path()), QByteArray("[QALO]\nano=2024\nServidor=s\n"));

    IniFile utf8 = fileWith("\xEF\xBB\xBF[QALO]\r\nano=2024\r\n");
    utf8.writeString(QStringLiteral("QALO"), QStringLiteral("Diretorio_Servidor"), QStringLiteral("C:\\São\\"));
    EXPECT_EQ(readBytes(path()),
              QByteArray("\xEF\xBB\xBF[QALO]\r\nano=2024\r\nDiretorio_Servidor=C:\\S\xC3\xA3o\\\r\n"));
}

TEST_F(IniFileTest, WritingCreatesAMissingFile)
{
    IniFile ini(path(QStringLiteral("Param.ini")));
    ini.writeString(QStringLiteral("analytics"), QStringLiteral("pais"), QStringLiteral("Brasil"));
    ini.writeString(QStringLiteral("analytics"), QStringLiteral("first_open"), QStringLiteral(""));
    EXPECT_EQ(readBytes(path(QStringLiteral("Param.ini"))),
              QByteArray("[analytics]\r\npais=Brasil\r\nfirst_open=\r\n"));
}

TEST_F(IniFileTest, WritingSeesWhatAnotherWriterSavedMeanwhile)
{
    writeBytes(path(), "[QALO]\r\nano=2024\r\n");
    IniFile first(path());
    IniFile second(path());
    first.writeString(QStringLiteral("QALO"), QStringLiteral("Servidor"), QStringLiteral("a"));
    second.writeString(QStringLiteral("analytics"), QStringLiteral("pais"), QStringLiteral("Brasil"));
    EXPECT_EQ(readBytes(path()), QByteArray("[QALO]\r\nano=2024\r\nServidor=a\r\n\r\n[analytics]\r\npais=Brasil\r\n"));
}

TEST_F(IniFileTest, ValueWithALineBreakIsRefusedAndTheFileKept)
{
    IniFile ini = fileWith(installed);
    EXPECT_THROW(ini.writeString(QStringLiteral("QALO"), QStringLiteral("Servidor"), QStringLiteral("x\r\nano=1900")),
                 EFileError);
    EXPECT_THROW(ini.writeString(QStringLiteral("QALO"), QStringLiteral("a=b"), QStringLiteral("x")), EFileError);
    EXPECT_THROW(ini.writeString(QStringLiteral("QA]LO"), QStringLiteral("a"), QStringLiteral("x")), EFileError);
    EXPECT_EQ(readBytes(path()), installed);
}

TEST_F(IniFileTest, WritingIntoAMissingFolderFailsAndCreatesNothing)
{
    IniFile ini(path(QStringLiteral("nao/existe/Param.ini")));
    try {
        ini.writeString(QStringLiteral("VEDIV-1"), QStringLiteral("a"), QStringLiteral("b"));
        FAIL() << "no error";
    } catch (const EFileError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo de configuração")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nao"))));
}

TEST_F(IniFileTest, AnUnreadableFileIsNeverOverwritten)
{
    QDir().mkpath(path(QStringLiteral("pasta.ini")));
    IniFile ini(path(QStringLiteral("pasta.ini")));
    EXPECT_THROW(ini.writeString(QStringLiteral("QALO"), QStringLiteral("a"), QStringLiteral("b")), EFileError);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pasta.ini"))).isDir());
}

TEST_F(IniFileTest, AWriteThatFailsPartWayLeavesTheFileAsItWas)
{
    QByteArray big = "[QALO]\r\nano=2024\r\n";
    for (int i = 0; i < 400; ++i)
        big += "chave" + QByteArray::number(i) + "=valor valor valor valor\r\n";
    IniFile ini = fileWith(big);
    {
        vediv::testing::FileSizeLimit limit(4096);
        EXPECT_THROW(ini.writeString(QStringLiteral("QALO"), QStringLiteral("ano"), QStringLiteral("2025")),
                     EFileError);
    }
    EXPECT_EQ(readBytes(path()), big);
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), QStringLiteral("2024"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Qalo.ini")});
}

} // namespace

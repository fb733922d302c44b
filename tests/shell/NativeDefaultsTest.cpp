// The path fields' starting texts: the layout's Windows paths where the environment has no
// documents folder (Windows, and every other test of this suite), the same names under the user's
// documents folder elsewhere; Param.ini values win over both.
#include "ShellTestFixture.h"

#include "shell/PathFieldDefaults.h"

#include <QByteArray>
#include <QLineEdit>
#include <QToolButton>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

// Checks PathFieldDefaults::forEnvironment alone, for pairs of documents folder and separator,
// without opening a window.
TEST(PathFieldDefaultsTest, LayoutPathsWithoutADocumentsFolderAndTheSameNamesUnderOne)
{
    // An empty documents folder gives the fixed Windows layout paths whatever the separator.
    // Otherwise the names are joined under the folder with its separator, without doubling a
    // trailing one: "/" gives "/SisOcp/Imp_QALO.txt". The spreadsheet folder is the documents
    // folder itself.
    const struct
    {
        const char16_t *documents;
        char16_t separator;
        const char16_t *sisocp;
        const char16_t *sisadi;
        const char16_t *siops;
        const char16_t *spreadsheet;
    } cases[] = {
        {u"", u'\\', u"c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt",
         u"C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt", u"C:\\Siopsm2004_Semestral\\", u"C:\\"},
        {u"", u'/', u"c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt",
         u"C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt", u"C:\\Siopsm2004_Semestral\\", u"C:\\"},
        {u"/home/ana/Documentos", u'/', u"/home/ana/Documentos/SisOcp/Imp_QALO.txt",
         u"/home/ana/Documentos/SisAdi/SisAdi_QALO.txt", u"/home/ana/Documentos/Siopsm2004_Semestral/",
         u"/home/ana/Documentos"},
        {u"/home/ana/", u'/', u"/home/ana/SisOcp/Imp_QALO.txt", u"/home/ana/SisAdi/SisAdi_QALO.txt",
         u"/home/ana/Siopsm2004_Semestral/", u"/home/ana/"},
        {u"/", u'/', u"/SisOcp/Imp_QALO.txt", u"/SisAdi/SisAdi_QALO.txt", u"/Siopsm2004_Semestral/", u"/"},
        {u"D:\\Meus Documentos", u'\\', u"D:\\Meus Documentos\\SisOcp\\Imp_QALO.txt",
         u"D:\\Meus Documentos\\SisAdi\\SisAdi_QALO.txt", u"D:\\Meus Documentos\\Siopsm2004_Semestral\\",
         u"D:\\Meus Documentos"},
    };
    for (const auto &c : cases) {
        db::PathEnvironment environment;
        environment.documentsFolder = QString::fromUtf16(c.documents);
        environment.separator = QChar(c.separator);
        const PathFieldDefaults defaults = PathFieldDefaults::forEnvironment(environment);
        // Tags each failure with the case's documents folder, since the loop has no other label.
        const std::string label = environment.documentsFolder.toStdString();
        EXPECT_EQ(defaults.sisocpFile, QString::fromUtf16(c.sisocp)) << label;
        EXPECT_EQ(defaults.sisadiFile, QString::fromUtf16(c.sisadi)) << label;
        EXPECT_EQ(defaults.siopsFolder, QString::fromUtf16(c.siops)) << label;
        EXPECT_EQ(defaults.spreadsheetFolder, QString::fromUtf16(c.spreadsheet)) << label;
    }
}

#ifndef Q_OS_WIN
// The running process's environment under a home folder of the test's own, whose desktop names
// its documents folder "Documentos" as a Brazilian desktop does.
class NativeDefaultsTest : public ShellTest
{
protected:
    QString home;
    QString documents;
    // The process's own values, kept so TearDown can put them back for the suites that run later.
    QByteArray savedHome;
    QByteArray savedConfigHome;
    // Recorded apart from the value because an unset variable and an empty one differ. TearDown
    // unsets it rather than leaving it empty.
    bool hadConfigHome = false;

    void SetUp() override
    {
        ShellTest::SetUp();
        home = temp.path() + QStringLiteral("/home/ana");
        documents = home + QStringLiteral("/Documentos");
        // The desktop's folder file names the documents folder relative to $HOME. The folder
        // itself is not made here; each test decides whether it exists.
        writeBytes(home + QStringLiteral("/.config/user-dirs.dirs"),
                   QByteArrayLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n"));
        savedHome = qgetenv("HOME");
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    }

    // The environment is restored before the base TearDown runs.
    void TearDown() override
    {
        qputenv("HOME", savedHome);
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        ShellTest::TearDown();
    }

    // What main() gives the window, with the fixture's program folder (its Qalo.ini).
    db::PathEnvironment systemEnvironment() const
    {
        // PathEnvironment::system() reads the live environment as set up above. Only programPath
        // is changed, so the window finds the fixture's program folder.
        db::PathEnvironment env = db::PathEnvironment::system();
        env.programPath = programFolder + QStringLiteral("vediv");
        return env;
    }
    // Unlike the other tests of the suite, the window gets the system environment, so its
    // documents folder comes from the desktop's folder file.
    std::unique_ptr<TFrmPrincipalSP> openNativeWindow()
    {
        auto window = std::make_unique<TFrmPrincipalSP>(services(), systemEnvironment(), desktop());
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
    QString text(const QWidget &window, const char *name)
    {
        return child<QLineEdit>(window, QString::fromLatin1(name))->text();
    }
    // Param.ini is read from the fixture's server folder, not the program folder.
    QString paramIni() const { return serverFolder + QStringLiteral("Param.ini"); }
};

TEST_F(NativeDefaultsTest, PathFieldsStartUnderTheDocumentsFolder)
{
    // The folder must exist for system() to report it as the documents folder.
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(db::PathEnvironment::system().documentsFolder, documents);

    const auto window = openNativeWindow();
    ASSERT_TRUE(window->startedUp());
    EXPECT_EQ(text(*window, "edDirSISOCP"), documents + QStringLiteral("/SisOcp/Imp_QALO.txt"));
    EXPECT_EQ(text(*window, "edDirSisadi"), documents + QStringLiteral("/SisAdi/SisAdi_QALO.txt"));
    EXPECT_EQ(text(*window, "Edit1"), documents + QStringLiteral("/Siopsm2004_Semestral/"));

    // The spreadsheet picker opens there too.
    child<QToolButton>(*window, QStringLiteral("BtnCam"))->click();
    // Clicking BtnCam makes exactly one file request, which is expected to start in the documents
    // folder.
    ASSERT_EQ(pickers->fileRequests.size(), 1u);
    EXPECT_EQ(pickers->fileRequests[0].initialFolder, documents);
}

TEST_F(NativeDefaultsTest, WithoutADocumentsFolderTheHomeFolderTakesItsPlace)
{
    ASSERT_TRUE(QDir().mkpath(home));
    // With the named folder absent, system() falls back to the home folder itself.
    ASSERT_FALSE(QFileInfo::exists(documents));
    EXPECT_EQ(db::PathEnvironment::system().documentsFolder, home);

    const auto window = openNativeWindow();
    ASSERT_TRUE(window->startedUp());
    EXPECT_EQ(text(*window, "edDirSISOCP"), home + QStringLiteral("/SisOcp/Imp_QALO.txt"));
    EXPECT_EQ(text(*window, "edDirSisadi"), home + QStringLiteral("/SisAdi/SisAdi_QALO.txt"));
    EXPECT_EQ(text(*window, "Edit1"), home + QStringLiteral("/Siopsm2004_Semestral/"));
    // Nothing is created on the clerk's behalf just by opening the window.
    EXPECT_FALSE(QFileInfo::exists(documents));
}

TEST_F(NativeDefaultsTest, WindowsPathsOfParamIniStayAsTheyAre)
{
    ASSERT_TRUE(QDir().mkpath(documents));
    // Windows paths and empty keys, with CRLF line ends, as a stored Param.ini would hold them.
    const QByteArray stored =
        QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\n"
                          "Caminho_Planilha=C:\\Planilhas\\adiantamentos(origem).xls\r\n"
                          "Limpar_Planilha=0\r\n"
                          "SISOCP_Diretorio=c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt\r\n"
                          "SISADI_Diretorio=C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt\r\n"
                          "SISADI_Elaborador=\r\n"
                          "SISADI_Responsavel=\r\n");
    writeBytes(paramIni(), stored);

    const auto window = openNativeWindow();
    ASSERT_TRUE(window->startedUp());
    EXPECT_EQ(text(*window, "edPlanAD"), QStringLiteral("C:\\Planilhas\\adiantamentos(origem).xls"));
    EXPECT_EQ(text(*window, "edDirSISOCP"), QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
    EXPECT_EQ(text(*window, "edDirSisadi"), QStringLiteral("C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt"));
    // Closing writes them back byte for byte: the native defaults never overwrite a stored path.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readBytes(paramIni()), stored);
}
#endif

} // namespace

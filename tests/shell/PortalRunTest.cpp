// The Anexos row "PORTAL DA TRANSPARÊNCIA" end to end: the window as main() builds it on a demo
// installation with the databases of this year and the one before (embedded Firebird), the site built
// under the wait window in the folder the clerk picks; only the pickers and the boxes are the test's.
#include "ShellTestFixture.h"

#include "DemoGenerator.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "shell/DatabaseServices.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

constexpr int portalRow = 4;

// Every file under a folder, by relative path, with its bytes.
QMap<QString, QByteArray> conteudo(const QString &pasta)
{
    QMap<QString, QByteArray> arquivos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        arquivos.insert(QDir(pasta).relativeFilePath(arquivo), readBytes(arquivo));
    }
    return arquivos;
}

// A window and the connection it works on; the connection outlives the window, as in main().
struct RealWindow
{
    std::unique_ptr<db::TConexao> conexao;
    std::unique_ptr<TFrmPrincipalSP> window;
};

class PortalRunTest : public ShellTest
{
protected:
    // The months under way depend on today's date, so the years do too.
    static int anoAtual() { return QDate::currentDate().year(); }

    static void SetUpTestSuite()
    {
        installationDir = new QTemporaryDir;
        for (const int ano : {anoAtual() - 1, anoAtual()}) {
            demo::DemoGenerator::Options options;
            options.folder = installationDir->path();
            options.year = ano;
            options.payments = 200;
            options.replace = true; // the second run makes the shared TABDEF database again
            settingsFile = demo::DemoGenerator::generate(options).settingsFile;
        }
    }
    static void TearDownTestSuite()
    {
        delete installationDir;
        installationDir = nullptr;
    }
    static inline QTemporaryDir *installationDir = nullptr;
    static inline QString settingsFile;

    db::PathEnvironment savedEnvironment;

    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NE(installationDir, nullptr);
        savedEnvironment = db::PathEnvironment::current();
        db::SettingsPaths::resetProfileMemory();
        db::PathEnvironment env = environment();
        env.userConfigFolder = temp.path() + QStringLiteral("/home/.config");
        env.settingsFileOverride = settingsFile;
        db::PathEnvironment::setCurrent(env);
    }
    void TearDown() override
    {
        db::PathEnvironment::setCurrent(savedEnvironment);
        db::SettingsPaths::resetProfileMemory();
        ShellTest::TearDown();
    }

    std::unique_ptr<RealWindow> open()
    {
        auto real = std::make_unique<RealWindow>();
        MainWindowServices services = makeDatabaseServices(real->conexao);
        services.endApplication = [this] { ++endRequests; };
        real->window =
            std::make_unique<TFrmPrincipalSP>(std::move(services), db::PathEnvironment::current(), desktop());
        EXPECT_TRUE(real->window->startedUp());
        real->window->show();
        QCoreApplication::processEvents();
        return real;
    }

    static void clickPortal(const QWidget &window)
    {
        auto *view = child<QTreeWidget>(window, QStringLiteral("ListView1"));
        const QRect rect = view->visualItemRect(view->topLevelItem(portalRow));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    QStringList told() const
    {
        QStringList texts;
        for (const auto &message : boxes->messages)
            texts << message.text;
        return texts;
    }

    // An earlier site of the folder, as the clerk published it before.
    static QMap<QString, QByteArray> sitePublicado(const QString &pasta)
    {
        const QMap<QString, QByteArray> arquivos{
            {QStringLiteral("index.html"), QByteArrayLiteral("<html>o site publicado</html>")},
            {QStringLiteral("portal.css"), QByteArrayLiteral("body{}")},
            {QStringLiteral("2025-01.html"), QByteArrayLiteral("<html>janeiro</html>")},
            {QStringLiteral("2025-01/ordem-cronologica-2025-01.csv"), QByteArrayLiteral("\xEF\xBB\xBF"
                                                                                        "entidade;\r\n")},
        };
        for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
            QDir().mkpath(QFileInfo(pasta + u'/' + it.key()).path());
            writeBytes(pasta + u'/' + it.key(), it.value());
        }
        return arquivos;
    }
};

TEST_F(PortalRunTest, BuildsTheSiteOfTheYearAndTheThreeBeforeInTheChosenFolder)
{
    const QString pasta = temp.path() + QStringLiteral("/ordem");
    QDir().mkpath(pasta);
    pickers->folder = QDir::toNativeSeparators(pasta);
    const auto real = open();

    clickPortal(*real->window);
    waitForRun(*real->window);

    EXPECT_EQ(pickers->folderTitles, QStringList{QStringLiteral("Pasta do site da ordem cronológica")});
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    const int ano = anoAtual();
    const auto semBase = [](int semDados) {
        return QStringLiteral("%1: a base de dados QALO%1.FDB não foi encontrada.").arg(semDados);
    };
    ASSERT_EQ(boxes->messages.size(), 1u) << told().join(u'\n').toStdString();
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Site gravado em \"") + QDir::toNativeSeparators(pasta)
                                           + QStringLiteral("\".\n\nExercícios sem dados:\n") + semBase(ano - 3) + u'\n'
                                           + semBase(ano - 2));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Information);

    EXPECT_TRUE(readBytes(pasta + QStringLiteral("/index.html")).contains("<html"));
    // Every month of the year before, this year's up to the month under way, none of the years without data.
    for (int mes = 1; mes <= 12; ++mes) {
        EXPECT_TRUE(QFileInfo::exists(pasta + u'/'
                                      + QStringLiteral("%1-%2.html").arg(ano - 1).arg(mes, 2, 10, QLatin1Char('0'))))
            << ano - 1 << '-' << mes;
        EXPECT_EQ(
            QFileInfo::exists(pasta + u'/' + QStringLiteral("%1-%2.html").arg(ano).arg(mes, 2, 10, QLatin1Char('0'))),
            mes <= QDate::currentDate().month())
            << ano << '-' << mes;
        EXPECT_FALSE(QFileInfo::exists(pasta + u'/'
                                       + QStringLiteral("%1-%2.html").arg(ano - 2).arg(mes, 2, 10, QLatin1Char('0'))));
    }
    EXPECT_TRUE(readBytes(pasta + QStringLiteral("/%1-01/ordem-cronologica-%1-01.pdf").arg(ano)).startsWith("%PDF"));
    // Nothing is left beside the site.
    EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral(".ordem*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Cancelar" once the new site has its first month: the earlier site is as it was, byte for byte, and
// nothing half-written is left beside it.
TEST_F(PortalRunTest, CancelarLeavesTheEarlierSiteAsItWas)
{
    const QString pasta = temp.path() + QStringLiteral("/ordem");
    const QMap<QString, QByteArray> antes = sitePublicado(pasta);
    pickers->folder = pasta;
    const auto real = open();

    // The new site is made beside the folder; the clerk presses "Cancelar" once a month page is there.
    bool pressed = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        const QStringList novos =
            QDir(temp.path()).entryList({QStringLiteral(".ordem-novo-*")}, QDir::Dirs | QDir::Hidden);
        for (const QString &novo : novos)
            if (!QDir(temp.path() + u'/' + novo).entryList({QStringLiteral("*.html")}, QDir::Files).isEmpty()) {
                watch.stop();
                pressed = true;
                pressWaitWindowCancelar();
            }
    });
    watch.start();
    clickPortal(*real->window);
    waitForRun(*real->window);
    watch.stop();

    ASSERT_TRUE(pressed) << "the run ended before its first month page";
    EXPECT_EQ(told(), QStringList{QStringLiteral("Execução interrompida; nenhum arquivo foi gravado.")});
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(conteudo(pasta), antes);
    EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral(".ordem*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_FALSE(waitWindowVisible());
}

// The clerk cancels the folder picker: nothing runs, nothing is said, nothing is written.
TEST_F(PortalRunTest, CancellingTheFolderPickerRunsNothing)
{
    pickers->folder = std::nullopt;
    const auto real = open();
    const QStringList antes = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    clickPortal(*real->window);
    EXPECT_FALSE(real->window->commandRunning());
    waitForRun(*real->window);

    EXPECT_EQ(pickers->folderTitles.size(), 1);
    EXPECT_TRUE(boxes->messages.empty()) << told().join(u'\n').toStdString();
    EXPECT_FALSE(waitWindowVisible());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
}

// The folder is replaced whole by the site: a folder with other files is refused before anything is made,
// and a folder that cannot be written is told in a box; either way the folder's files are as they were.
TEST_F(PortalRunTest, AFolderThatCannotTakeTheSiteIsToldAndKept)
{
    const QString outros = temp.path() + QStringLiteral("/documentos");
    writeBytes(outros + QStringLiteral("/carta.odt"), QByteArrayLiteral("a carta do prefeito"));
    // A file where the folder's parent should be: nothing can be made there.
    writeBytes(temp.path() + QStringLiteral("/arquivo"), QByteArrayLiteral("não é pasta"));
    const QString semEscrita = temp.path() + QStringLiteral("/arquivo/ordem");
    struct Caso
    {
        QString pasta;
        QString inicio; // how the box's text begins
    };
    const Caso casos[] = {
        {outros, QStringLiteral("A pasta \"") + outros
                     + QStringLiteral("\" tem outros arquivos, e o site a substitui por inteiro. Escolha uma pasta "
                                      "vazia ou a do site já publicado.")},
        {semEscrita, QStringLiteral("Não é possível criar o diretório: ") + temp.path() + QStringLiteral("/arquivo")},
    };
    const auto real = open();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.pasta.toStdString());
        boxes->messages.clear();
        pickers->folder = caso.pasta;
        clickPortal(*real->window);
        waitForRun(*real->window);
        ASSERT_EQ(boxes->messages.size(), 1u);
        EXPECT_TRUE(boxes->messages[0].text.startsWith(caso.inicio)) << boxes->messages[0].text.toStdString();
        EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    }
    EXPECT_EQ(readBytes(outros + QStringLiteral("/carta.odt")), QByteArrayLiteral("a carta do prefeito"));
    EXPECT_EQ(QDir(outros).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("carta.odt")});
    EXPECT_EQ(readBytes(temp.path() + QStringLiteral("/arquivo")), QByteArrayLiteral("não é pasta"));
}

} // namespace

#include "ShellTestFixture.h"

#include "shell/LinkLabel.h"
#include "shell/SpreadsheetDownload.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

class PickersTest : public ShellTest
{
protected:
    static void click(const QWidget &window, const char16_t *button)
    {
        child<QToolButton>(window, QString::fromUtf16(button))->click();
    }
    static QString text(const QWidget &window, const char16_t *edit)
    {
        return child<QLineEdit>(window, QString::fromUtf16(edit))->text();
    }
};

TEST_F(PickersTest, SpreadsheetPickerPutsTheFileIntoItsEdit)
{
    const auto window = openWindow();
    pickers->file = QStringLiteral("/dados/planilhas/adiantamentos(origem).xls");
    click(*window, u"BtnCam");
    EXPECT_EQ(text(*window, u"edPlanAD"), QStringLiteral("/dados/planilhas/adiantamentos(origem).xls"));
    ASSERT_EQ(pickers->fileRequests.size(), 1u);
    EXPECT_EQ(pickers->fileRequests[0].title, QStringLiteral("Selecionar Planilha"));
    EXPECT_TRUE(pickers->fileRequests[0].filter.startsWith(QStringLiteral("Planilha do Excel (*.XLS")));
    EXPECT_EQ(pickers->fileRequests[0].initialFolder, QStringLiteral("C:\\"));

    pickers->file.reset();
    click(*window, u"BtnCam");
    EXPECT_EQ(text(*window, u"edPlanAD"), QStringLiteral("/dados/planilhas/adiantamentos(origem).xls"));
}

TEST_F(PickersTest, FolderPickersNameTheFileInThePickedFolder)
{
    const auto window = openWindow();
    const struct
    {
        const char16_t *folder;
        const char16_t *sisocp;
        const char16_t *sisadi;
    } cases[] = {
        {u"/home/contab/tce", u"/home/contab/tce/Imp_QALO.txt", u"/home/contab/tce/SisAdi_QALO.txt"},
        {u"/", u"/Imp_QALO.txt", u"/SisAdi_QALO.txt"},
        {u"C:\\", u"C:\\Imp_QALO.txt", u"C:\\SisAdi_QALO.txt"},
    };
    for (const auto &c : cases) {
        pickers->folder = QString::fromUtf16(c.folder);
        click(*window, u"sb");
        click(*window, u"BtnCamSISADI");
        EXPECT_EQ(text(*window, u"edDirSISOCP"), QString::fromUtf16(c.sisocp));
        EXPECT_EQ(text(*window, u"edDirSisadi"), QString::fromUtf16(c.sisadi));
    }
    for (const QString &title : pickers->folderTitles)
        EXPECT_EQ(title, QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"));

    pickers->folder.reset();
    click(*window, u"sb");
    EXPECT_EQ(text(*window, u"edDirSISOCP"), QStringLiteral("C:\\Imp_QALO.txt"));
}

TEST_F(PickersTest, LinkOpensTheSpreadsheetDownload)
{
    const auto window = openWindow();
    child<LinkLabel>(*window, QStringLiteral("Label5"))->clicked();
    ASSERT_EQ(urls->opened.size(), 1u);
    EXPECT_EQ(urls->opened[0].toString(), QStringLiteral("https://www.tamberic.com.br/adiantamentos(origem).zip"));
    EXPECT_TRUE(boxes->messages.empty());
}

TEST_F(PickersTest, LinkUsesTheConfiguredSite)
{
    writeQaloIni(QStringLiteral("2024"), serverFolder,
                 QByteArrayLiteral("[VEDIV]\r\nSite_Planilha=downloads.exemplo.com.br\r\n"));
    const auto window = openWindow();
    EXPECT_EQ(window->downloadSite(), QStringLiteral("downloads.exemplo.com.br"));
    auto *link = child<LinkLabel>(*window, QStringLiteral("Label5"));
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(urls->opened.size(), 1u);
    EXPECT_EQ(urls->opened[0].toString(), QStringLiteral("https://downloads.exemplo.com.br/adiantamentos(origem).zip"));
}

TEST_F(PickersTest, LinkThatCannotBeOpenedTellsTheAddress)
{
    urls->succeed = false;
    const auto window = openWindow();
    child<LinkLabel>(*window, QStringLiteral("Label5"))->clicked();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_TRUE(
        boxes->messages[0].text.endsWith(QStringLiteral("https://www.tamberic.com.br/adiantamentos(origem).zip")));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
}

TEST_F(PickersTest, LinkIsBlueAndUnderlinedOnlyUnderTheMouse)
{
    const auto window = openWindow();
    auto *link = child<LinkLabel>(*window, QStringLiteral("Label5"));
    EXPECT_EQ(link->text(), QStringLiteral("aqui."));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(link->isUnderlined());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->isUnderlined());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->isUnderlined());
}

TEST(SpreadsheetDownloadTest, AddressIsTheSitesHostOverHttpsWithTheFixedPath)
{
    const struct
    {
        const char16_t *configured;
        const char16_t *expected;
    } cases[] = {
        {u"", u"https://www.tamberic.com.br/adiantamentos(origem).zip"},
        {u"   ", u"https://www.tamberic.com.br/adiantamentos(origem).zip"},
        {u"site.com.br", u"https://site.com.br/adiantamentos(origem).zip"},
        {u" https://site.com.br/ ", u"https://site.com.br/adiantamentos(origem).zip"},
        {u"http://site.com.br", u"https://site.com.br/adiantamentos(origem).zip"},
        {u"https://site.com.br:8443/outra/pasta?x=1", u"https://site.com.br:8443/adiantamentos(origem).zip"},
        {u"https://usuario:senha@site.com.br", u"https://site.com.br/adiantamentos(origem).zip"},
        {u"https://", u"https://www.tamberic.com.br/adiantamentos(origem).zip"},
        {u"site com espaço", u"https://www.tamberic.com.br/adiantamentos(origem).zip"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SpreadsheetDownload::address(QString::fromUtf16(c.configured)).toString(),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.configured).toStdString();
    }
}

} // namespace

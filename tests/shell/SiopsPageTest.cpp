/*
 * Tests the SIOPS page of the main window on the ShellTest fixture. The folder button takes its
 * answer from the scripted pickers. The menu entry's visibility follows Param.ini in the server
 * folder, which is read when a window is opened. Pressing the registration button with no database
 * connection ends in exactly one entry in the fixture's failure list. Each test opens its own
 * window with the fixture's default services.
 */
#include "ShellTestFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

class SiopsPageTest : public ShellTest
{
protected:
    // Param.ini sits in the server folder that SetUp writes into Qalo.ini as Diretorio_Servidor.
    QString paramIni() const { return serverFolder + QStringLiteral("Param.ini"); }
};

TEST_F(SiopsPageTest, FolderButtonPutsThePickedFolderWithATrailingSeparator)
{
    const auto window = openWindow();
    const struct
    {
        const char16_t *picked;
        const char16_t *shown;
    } cases[] = {{u"/home/contab/siops", u"/home/contab/siops/"}, {u"/", u"/"}, {u"/srv/siops/", u"/srv/siops/"}};
    for (const auto &c : cases) {
        pickers->folder = QString::fromUtf16(c.picked);
        child<QToolButton>(*window, QStringLiteral("BtnAbre"))->click();
        EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("Edit1"))->text(), QString::fromUtf16(c.shown));
    }
    EXPECT_EQ(pickers->folderTitles.back(), QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"));
    // With no folder set, the picker answers as if the clerk cancelled. The field must keep the
    // previous case's "/srv/siops/" rather than be cleared.
    pickers->folder.reset();
    child<QToolButton>(*window, QStringLiteral("BtnAbre"))->click();
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("Edit1"))->text(), QStringLiteral("/srv/siops/"));
}

TEST_F(SiopsPageTest, TheMenuEntryIsHiddenUnlessTheEntitysSettingsShowIt)
{
    {
        const auto window = openWindow();
        const auto *entry = child<QPushButton>(*window, QStringLiteral("SpeedButton11"));
        EXPECT_FALSE(entry->isVisibleTo(window.get()));
        EXPECT_FALSE(entry->isEnabled());
    }
    // The section is named after the fixture entity's CGC, and SIOPS=1 turns the entry on. A
    // second window is opened because the file is read when a window is shown, so the first window
    // never sees this write.
    writeBytes(paramIni(), QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\nSIOPS=1\r\n"));
    const auto window = openWindow();
    const auto *entry = child<QPushButton>(*window, QStringLiteral("SpeedButton11"));
    EXPECT_TRUE(entry->isVisibleTo(window.get()));
    EXPECT_TRUE(entry->isEnabled());
}

TEST_F(SiopsPageTest, RegistrationButtonWithoutAConnectionIsReported)
{
    const auto window = openWindow();
    child<QPushButton>(*window, QStringLiteral("BtnCad"))->click();
    // The failure is counted by the handler that SetUp installs on UnhandledFailures, not by a
    // recorded box.
    EXPECT_EQ(failures.size(), 1);
}

} // namespace

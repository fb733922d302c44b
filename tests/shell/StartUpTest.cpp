/*
 * These tests build the main window through the ShellTest fixture and check what its start-up
 * leaves behind: the caption, the format settings, the database check and connection, the status
 * bar and the initial state of every page. makeWindow runs start-up without showing the window,
 * and openWindow also shows it. The fixture's databaseTests, connects, endRequests, failures and
 * boxes->messages are read as the record of what the window asked of its services. Tests change
 * the outcome by setting the process-wide application version, writing files into programFolder,
 * or swapping single callbacks in a MainWindowServices copy.
 */
#include "ShellTestFixture.h"

#include "controls/TEvNumEdit.h"
#include "core/FormatSettings.h"
#include "shell/GroupBar.h"
#include "shell/MenuGroup.h"
#include "shell/RadioGroup.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

// Adds nothing to ShellTest; it only gives these tests a shared suite name and the fixture's
// per-test setup.
class StartUpTest : public ShellTest
{ };

TEST_F(StartUpTest, CaptionStaysTheCourtsNameWithoutTheUpdaterBesideTheProgram)
{
    // No updater file is written into programFolder here, so the caption keeps its fixed
    // institutional text instead of the versioned form.
    const auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tribunal de Contas do Estado de São Paulo"));
}

TEST_F(StartUpTest, CaptionTellsTheUpdatersDateAndTheVersion)
{
    // Set before makeWindow because the caption is read right after construction; the three parts
    // come out padded to four in the caption's tail.
    QCoreApplication::setApplicationVersion(QStringLiteral("8.0.0"));
    const QString updater = programFolder + QStringLiteral("varelo8.exe");
    // Two bytes are enough for the updater to be found; the caption then takes its stamp from the
    // file's modification time.
    writeBytes(updater, QByteArrayLiteral("MZ"));
    QFile file(updater);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A fixed modification time gives a predictable day-first stamp, formatted as day/month/year
    // followed by hours:minutes:seconds.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 22, 10)), QFileDevice::FileModificationTime));
    file.close();

    const auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("QALO 8.0 - MODULO TCE-SP - Atualizado dia 05/03/2024 14:22:10 - Vrs. 8.0.0.0"));
    // The application version is process-wide state, so it is cleared to keep it from leaking into
    // later tests.
    QCoreApplication::setApplicationVersion(QString());
}

TEST_F(StartUpTest, UpdaterIsFoundWhateverTheCaseOfItsName)
{
    QCoreApplication::setApplicationVersion(QString());
    // An upper-case name must still be found, which matters on file systems that are
    // case-sensitive.
    writeBytes(programFolder + QStringLiteral("VARELO8.EXE"), QByteArrayLiteral("MZ"));
    const auto window = makeWindow();
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("QALO 8.0 - MODULO TCE-SP - Atualizado dia ")));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Vrs. 0.0.0.0")));
}

TEST_F(StartUpTest, BuildInfoHasFourNumbersOrZeros)
{
    const struct
    {
        const char16_t *version;
        const char16_t *expected;
    } cases[] = {
        {u"8.0.0", u"8.0.0.0"}, {u"8.1.2.345", u"8.1.2.345"}, {u"7", u"7.0.0.0"},    {u"", u"0.0.0.0"},
        {u"8.x", u"0.0.0.0"},   {u"1.2.3.4.5", u"0.0.0.0"},   {u"8..1", u"0.0.0.0"}, {u"-1.0", u"0.0.0.0"},
    };
    for (const auto &c : cases) {
        QCoreApplication::setApplicationVersion(QString::fromUtf16(c.version));
        // The streamed input names the failing case, since every case shares one assertion.
        EXPECT_EQ(TFrmPrincipalSP::GetBuildInfo(), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.version).toStdString();
    }
    QCoreApplication::setApplicationVersion(QString());
}

TEST_F(StartUpTest, ReadsTheProgramFoldersSettingsAndTestsThatYearsDatabase)
{
    // A different format is preset so the check below proves that start-up replaces it with
    // dd/mm/yyyy.
    formatSettings().shortDateFormat = QStringLiteral("mm-dd-yy");
    const auto window = makeWindow();

    EXPECT_TRUE(window->startedUp());
    EXPECT_EQ(formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    // Exactly one database check is made, for the file carrying the year 2024 in its name, with
    // "D" as its second argument.
    ASSERT_EQ(databaseTests.size(), 1u);
    EXPECT_EQ(databaseTests[0].first, QStringLiteral("QALO2024.FDB"));
    EXPECT_EQ(databaseTests[0].second, QStringLiteral("D"));
    // Both paths are derived from the fixture's serverFolder, with Param.ini placed inside it.
    EXPECT_EQ(window->serverFolder(), serverFolder);
    EXPECT_EQ(window->paramIniPath(), serverFolder + QStringLiteral("Param.ini"));
    // One connect and no end request is the normal path, with no box shown.
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(endRequests, 0);
    EXPECT_TRUE(boxes->messages.empty());
}

TEST_F(StartUpTest, FillsTheMonthNamesAndTheStatusBar)
{
    const auto window = makeWindow();
    EXPECT_EQ(window->monthNames(),
              QStringList({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                           QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                           QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                           QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")}));
    // Panel 0 holds the year read from the settings; panel 1 is today's long Brazilian Portuguese
    // date, computed when the test runs so the result does not depend on the run date.
    EXPECT_EQ(window->statusPanelText(0), QStringLiteral("2024"));
    const QString today =
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), QLocale::LongFormat);
    EXPECT_EQ(window->statusPanelText(1), today);
    // Guards that the long format really includes the month name, so the comparison above checks a
    // full date.
    EXPECT_TRUE(today.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(QDate::currentDate().month())));
}

TEST_F(StartUpTest, MissingYearLeavesTheDefaultsOfTheSettingsFile)
{
    // A settings file holding only its section header has no year, so the database name falls back
    // to QALO.FDB, the server folder is empty, Param.ini stays relative and the year panel is
    // blank.
    writeBytes(programFolder + QStringLiteral("Qalo.ini"), QByteArrayLiteral("[QALO]\r\n"));
    const auto window = makeWindow();
    ASSERT_EQ(databaseTests.size(), 1u);
    EXPECT_EQ(databaseTests[0].first, QStringLiteral("QALO.FDB"));
    EXPECT_EQ(window->serverFolder(), QString());
    EXPECT_EQ(window->paramIniPath(), QStringLiteral("Param.ini"));
    EXPECT_EQ(window->statusPanelText(0), QString());
}

TEST_F(StartUpTest, MissingDatabaseShowsTheBoxAndEndsTheApplication)
{
    // Makes the fixture's database check report the file as absent.
    databaseFound = false;
    const auto window = makeWindow();

    EXPECT_FALSE(window->startedUp());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text,
              QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes->messages[0].buttons, MessageButtons::Ok);
    // One end request; the later checks show that connection, month names, status bar and showing
    // are all skipped.
    EXPECT_EQ(endRequests, 1);
    // The remaining steps are skipped.
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(window->monthNames().isEmpty());
    EXPECT_EQ(window->statusPanelText(0), QString());
    EXPECT_FALSE(window->isVisible());

    // Nothing was read, so nothing is written, and no second box follows the first.
    window->close();
    // Closing would normally write the settings back; since none were read, Param.ini is never
    // created under serverFolder.
    EXPECT_EQ(readBytes(serverFolder + QStringLiteral("Param.ini")), QByteArrayLiteral("<missing>"));
    EXPECT_EQ(boxes->messages.size(), 1u);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(StartUpTest, DatabaseTestThatFailsIsReportedAndEndsTheApplication)
{
    // A throwing database check is handled like a missing database: the message goes to failures,
    // then the same box and one end request follow.
    MainWindowServices s = services();
    s.testDatabase = [](const QString &, const QString &) -> bool {
        throw Exception(QStringLiteral("Não é possível criar o diretório: /sem/permissao/"));
    };
    const auto window = makeWindow(std::move(s));
    EXPECT_FALSE(window->startedUp());
    EXPECT_EQ(failures, QStringList{QStringLiteral("Não é possível criar o diretório: /sem/permissao/")});
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(endRequests, 1);
}

TEST_F(StartUpTest, WithoutADatabaseSideTheDatabaseCountsAsNotFound)
{
    // A default MainWindowServices has no database check at all; only endApplication is set so the
    // end can be counted.
    MainWindowServices s;
    s.endApplication = [this] { ++endRequests; };
    const auto window = makeWindow(std::move(s));
    EXPECT_FALSE(window->startedUp());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(endRequests, 1);
}

TEST_F(StartUpTest, ConnectionBoxesGoThroughTheWindow)
{
    MainWindowServices s = services();
    // The connection callback receives the window as its ICommandHost, so a box it raises lands in
    // the fixture's record.
    s.connectDatabase = [](ICommandHost &host) {
        host.showMessage(
            QStringLiteral("Base de Dados do sistema não encontrada QALO2024.FDB!!! O Sistema será finalizado."),
            QStringLiteral("Erro na Base de Dados"), MessageIcon::Error);
    };
    const auto window = makeWindow(std::move(s));
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Erro na Base de Dados"));
    // No override cursor remains afterwards, even though the callback showed a box during the
    // connection.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StartUpTest, ConnectionFailureIsReportedAndTheWindowGoesOn)
{
    MainWindowServices s = services();
    // An exception from connecting is reported but is not fatal: startedUp stays true and the
    // status bar is still filled.
    s.connectDatabase = [](ICommandHost &) {
        throw EFDException(QStringLiteral("connection rejected by remote interface"));
    };
    const auto window = makeWindow(std::move(s));
    EXPECT_TRUE(window->startedUp());
    EXPECT_EQ(failures, QStringList{QStringLiteral("connection rejected by remote interface")});
    EXPECT_EQ(window->statusPanelText(0), QStringLiteral("2024"));
}

TEST_F(StartUpTest, ShowingTheWindowOpensTheAnexosPageWithTheMenuOpen)
{
    // openWindow shows the window; showing it selects tsAnexos and maximizes it.
    const auto window = openWindow();
    const auto *pages = child<QStackedWidget>(*window, QStringLiteral("PageControl1"));
    ASSERT_NE(pages->currentWidget(), nullptr);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tsAnexos"));
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));

    // Both groups are MenuGroup; the month group is visible but collapsed while the menu is
    // expanded.
    const auto *monthGroup = child<MenuGroup>(*window, QStringLiteral("GroupBox1"));
    const auto *menuGroup = child<MenuGroup>(*window, QStringLiteral("RzGroup2"));
    EXPECT_EQ(monthGroup->caption(), QStringLiteral(" Mês de Referência "));
    EXPECT_EQ(menuGroup->caption(), QStringLiteral("Menu"));
    EXPECT_FALSE(monthGroup->isHidden());
    EXPECT_FALSE(monthGroup->isOpen());
    EXPECT_TRUE(menuGroup->isOpen());
}

TEST_F(StartUpTest, MenuHoldsThePageButtonsInOrderWithSiopsHidden)
{
    const auto window = openWindow();
    const auto *menuGroup = child<MenuGroup>(*window, QStringLiteral("RzGroup2"));
    QStringList captions;
    QStringList names;
    // Captions are gathered in findChildren order, so the expected lists also fix the order in
    // which the buttons sit in the items area.
    for (const QPushButton *button : menuGroup->itemsArea()->findChildren<QPushButton *>()) {
        captions << button->text();
        names << button->objectName();
    }
    EXPECT_EQ(captions, QStringList({QStringLiteral("Parâmetros"), QStringLiteral("Anexos"), QStringLiteral("SisOCP"),
                                     QStringLiteral("SisADI"), QStringLiteral("SIOPS")}));
    EXPECT_EQ(names, QStringList({QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton4"),
                                  QStringLiteral("SpeedButton5"), QStringLiteral("SpeedButton7"),
                                  QStringLiteral("SpeedButton11")}));
    // SIOPS stays in the menu's list but is both hidden and disabled.
    const auto *siops = child<QPushButton>(*window, QStringLiteral("SpeedButton11"));
    EXPECT_TRUE(siops->isHidden());
    EXPECT_FALSE(siops->isEnabled());
    // spfechar sits outside that list yet carries the same tag, 66, as the four page buttons.
    for (const char16_t *name : {u"SpeedButton2", u"SpeedButton4", u"SpeedButton5", u"SpeedButton7", u"spfechar"})
        EXPECT_EQ(child<QPushButton>(*window, QString::fromUtf16(name))->property("tag").toInt(), 66);
    EXPECT_EQ(child<QPushButton>(*window, QStringLiteral("spfechar"))->text(), QStringLiteral("Sair"));
}

TEST_F(StartUpTest, ControlsStartWithTheirDefaults)
{
    const auto window = openWindow();

    const auto *months = child<QComboBox>(*window, QStringLiteral("cbMesRef"));
    ASSERT_EQ(months->count(), 12);
    EXPECT_EQ(months->itemText(0), QStringLiteral("01 - Janeiro"));
    EXPECT_EQ(months->itemText(2), QStringLiteral("03 - Março"));
    EXPECT_EQ(months->itemText(11), QStringLiteral("12 - Dezembro"));
    // No month is preselected, and the list accepts no typed text.
    EXPECT_EQ(months->currentIndex(), -1);
    EXPECT_FALSE(months->isEditable());

    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"))->text(),
              QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("edDirSisadi"))->text(),
              QStringLiteral("C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt"));
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("Edit1"))->text(), QStringLiteral("C:\\Siopsm2004_Semestral\\"));
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->text(), QString());
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("edElaborador"))->text(), QString());
    EXPECT_EQ(child<QLineEdit>(*window, QStringLiteral("edResponsavel"))->text(), QString());

    // Both semester boxes are editable and start empty, so their line edit shows the placeholder.
    for (const char16_t *name : {u"cbSemestre", u"ComboBox1"}) {
        const auto *semester = child<QComboBox>(*window, QString::fromUtf16(name));
        EXPECT_TRUE(semester->isEditable());
        EXPECT_EQ(semester->count(), 2);
        EXPECT_EQ(semester->itemText(0), QStringLiteral("1º Semestre"));
        EXPECT_EQ(semester->itemText(1), QStringLiteral("2º Semestre"));
        EXPECT_EQ(semester->currentIndex(), -1);
        EXPECT_EQ(semester->currentText(), QString());
        EXPECT_EQ(semester->lineEdit()->placeholderText(), QStringLiteral("  [Informe o Semestre]"));
    }

    const auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
    // The value 80000 is shown with a decimal comma and two places, without a thousands separator.
    EXPECT_DOUBLE_EQ(threshold->Value(), 80000.0);
    EXPECT_EQ(threshold->text(), QStringLiteral("80000,00"));

    const auto *clear = child<RadioGroup>(*window, QStringLiteral("rgLimpar"));
    EXPECT_EQ(clear->title(), QStringLiteral(" Opção de Exportação: "));
    ASSERT_EQ(clear->count(), 2);
    EXPECT_EQ(clear->item(0)->text(), QStringLiteral("Limpar Planilha"));
    EXPECT_EQ(clear->item(1)->text(), QStringLiteral("Acumulativa"));
    // The first option, clearing the sheet, is selected by default.
    EXPECT_EQ(clear->itemIndex(), 0);

    // GA1 starts hidden.
    EXPECT_TRUE(child<QWidget>(*window, QStringLiteral("GA1"))->isHidden());
    EXPECT_EQ(child<QPushButton>(*window, QStringLiteral("SpeedButton6"))->text(), QStringLiteral("Gerar Arquivos"));
    EXPECT_EQ(child<QPushButton>(*window, QStringLiteral("SpeedButton8"))->text(), QStringLiteral("&Gerar Arquivos"));
    EXPECT_EQ(child<QPushButton>(*window, QStringLiteral("SpeedButton9"))->text(),
              QStringLiteral("&Verifica Empenho com Erro"));
    EXPECT_EQ(child<QPushButton>(*window, QStringLiteral("SpeedButton10"))->text(), QStringLiteral("Gerar Arquivos"));
    EXPECT_EQ(child<QPushButton>(*window, QStringLiteral("BtnCad"))->text(), QStringLiteral("Dados Cadastrais"));
    for (const char16_t *name : {u"ProgressBar1", u"ProgressBar2", u"ProgressBar3"})
        EXPECT_EQ(child<QProgressBar>(*window, QString::fromUtf16(name))->value(), 0);
}

TEST_F(StartUpTest, AnexosListHasItsFiveRows)
{
    const auto window = openWindow();
    const auto *list = child<QTreeWidget>(*window, QStringLiteral("ListView1"));
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("ANEXOS"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("DEMONSTRATIVO"));
    // The column widths are fixed rather than fitted to their contents.
    EXPECT_EQ(list->columnWidth(0), 150);
    EXPECT_EQ(list->columnWidth(1), 350);
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("ANEXO I"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Adiantamentos"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("ANEXO II"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Balancete Financeiro (Imprima pelo módulo contas)"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("ORDEM CRONOLÓGICA DE PAGAMENTOS"));
    // The last three rows are single titles spanning both columns, with no description.
    EXPECT_TRUE(list->topLevelItem(2)->isFirstColumnSpanned());
    EXPECT_EQ(list->topLevelItem(3)->text(0), QStringLiteral("FILA DE PAGAMENTOS"));
    EXPECT_TRUE(list->topLevelItem(3)->isFirstColumnSpanned());
    EXPECT_EQ(list->topLevelItem(4)->text(0), QStringLiteral("PORTAL DA TRANSPARÊNCIA"));
    EXPECT_TRUE(list->topLevelItem(4)->isFirstColumnSpanned());
    // Every row in sight, the last one too.
    EXPECT_LE(list->visualItemRect(list->topLevelItem(4)).bottom(), list->viewport()->height());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(StartUpTest, PagesCarryTheirTitleBands)
{
    const auto window = openWindow();
    const struct
    {
        const char16_t *page;
        const char16_t *title;
    } pages[] = {
        {u"tsParametros", u"  Parâmetros"},
        {u"tsAnexos", u"  SISADI - Sistema de Adiantamentos"},
        {u"tsSISOCP", u"  SISOCP - ORDEM CRONOLÓGICA DE PAGAMENTO"},
        {u"tsSISADI", u"  SISADI - Sistema de Adiantamentos"},
        {u"tsSIOPS", u"  SIOPS - Sistema de Informações sobre Orçamentos Públicos em Saúde"},
    };
    // The five pages sit in this order; each has a QLabel named after the page plus "Title", and
    // tsAnexos and tsSISADI share one band text.
    const auto *stack = child<QStackedWidget>(*window, QStringLiteral("PageControl1"));
    ASSERT_EQ(stack->count(), 5);
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::fromUtf16(pages[i].page);
        EXPECT_EQ(stack->widget(i)->objectName(), name);
        const auto *band = child<QLabel>(*window, name + QStringLiteral("Title"));
        EXPECT_EQ(band->text(), QString::fromUtf16(pages[i].title));
    }
    const auto *sisocp = child<QWidget>(*window, QStringLiteral("tsSISOCP"));
    bool instruction = false;
    // Any label on tsSISOCP may hold the instruction, so the search does not depend on label
    // order.
    for (const QLabel *label : sisocp->findChildren<QLabel *>())
        instruction =
            instruction
            || label->text()
                   == QStringLiteral("Informe o \"Nome\" do arquivo e o \"Diretório\" que deseja criar as informações "
                                     "para importação pelo programa SISOCP.");
    EXPECT_TRUE(instruction);
}

} // namespace

// Annex I's hand-over to the clerk, as the clerk meets it: the main window (offscreen) runs "ANEXO I" with
// a workbook path, and the export goes to a LibreOffice Calc that shows its windows, on a private X server.
// The workbook must be left open in a visible window, filled, modified and unsaved, on the sheet the rows
// were written to.
#include "CalcTestSupport.h"

#include "FixtureDatabase.h"
#include "office/AnexoIPlanilhaExporter.h"
#include "shell/AnexoIRun.h"
#include "shell/RadioGroup.h"
#include "shell/ShellTestFixture.h"
#include "sisadi/AdvanceFixture.h"
#include "sisadi/AnexoICommand.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/util/XModifiable.hpp>

using namespace calctest;
using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

// The court's workbook as clerks keep it: an instructions sheet first, open at it, then "ADIANTAMENTOS".
void makeCourtWorkbook(const QString &path)
{
    makeWorkbook(path, QStringLiteral("ADIANTAMENTOS"),
                 {CellRow{QStringLiteral("ANEXO TC-01")}, CellRow{QStringLiteral("Emp."), QStringLiteral("Nome")}});
    const Reference<css::sheet::XSpreadsheetDocument> document = load(vediv::office::fileUrl(path));
    document->getSheets()->insertNewByName(rtl::OUString("INSTRUCOES"), 0);
    const Reference<css::frame::XModel> model(document, uno::UNO_QUERY_THROW);
    const Reference<css::sheet::XSpreadsheetView> view(model->getCurrentController(), uno::UNO_QUERY_THROW);
    view->setActiveSheet(Reference<css::sheet::XSpreadsheet>(
        document->getSheets()->getByName(rtl::OUString("INSTRUCOES")), uno::UNO_QUERY_THROW));
    Sequence<css::beans::PropertyValue> args(1);
    args.getArray()[0] = property("FilterName", Any(rtl::OUString("MS Excel 97")));
    Reference<css::frame::XStorable>(document, uno::UNO_QUERY_THROW)->storeToURL(vediv::office::fileUrl(path), args);
    close(document);
}

QString activeSheetName(const Reference<css::sheet::XSpreadsheetDocument> &document)
{
    const Reference<css::frame::XModel> model(document, uno::UNO_QUERY_THROW);
    const Reference<css::sheet::XSpreadsheetView> view(model->getCurrentController(), uno::UNO_QUERY_THROW);
    return toQString(Reference<css::container::XNamed>(view->getActiveSheet(), uno::UNO_QUERY_THROW)->getName());
}

class CalcHandOverTest : public ShellTest
{
protected:
    vediv::test::FixtureDatabase db;
    vediv::sisadi::test::AdvanceFixture advances{db};

    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs under an X server (xvfb-run)";
        // The clerk's office runs with the clerk's own profile: here a private home.
        const QString home = temp.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
        sisadi::AnexoICommand::esquecerCaminhoPlanilha();
        db.insert("CADCLI", {{"EMPRESA", 1},
                             {"MEXER", "2026"},
                             {"CGC", "46.523.015/0001-35"},
                             {"CLNT1", "Prefeitura Municipal de Salto"},
                             {"PREN", "Maria Prefeita"},
                             {"PRE", "Prefeita"},
                             {"CONN", "Carlos Contador"},
                             {"CON", "Contador"}});
        advances.advance(31, 150.25, vediv::sisadi::test::AdvanceFixture::at(2026, 3, 3));
        advances.advance(32, 80, vediv::sisadi::test::AdvanceFixture::at(2026, 3, 20, 9, 15));
    }

    void TearDown() override
    {
        sisadi::AnexoICommand::esquecerCaminhoPlanilha();
        ShellTest::TearDown();
    }

    // Closes the report's preview as soon as it is up: the clerk has seen it.
    static void closePreviewWhenShown()
    {
        auto *timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                dialog->reject();
            }
        });
        timer->start();
    }
};

TEST_F(CalcHandOverTest, TheWorkbookIsLeftVisibleFilledUnsavedOnTheAdvancesSheet)
{
    const QString path = temp.path() + QStringLiteral("/Planilha AD.xls");
    makeCourtWorkbook(path);
    {
        const Reference<css::sheet::XSpreadsheetDocument> asStored = load(vediv::office::fileUrl(path));
        ASSERT_EQ(activeSheetName(asStored), QStringLiteral("INSTRUCOES")) << "the workbook opens on another sheet";
        close(asStored);
    }
    const QByteArray before = fileBytes(path);

    MainWindowServices s = services();
    s.runAnexoI = [this](const AnexoIRequest &request) {
        runAnexoIOn(db.database(), request, vediv::office::makeAnexoIPlanilhaExporter(true));
    };
    const auto window = openWindow(std::move(s));
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(path);
    child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->setItemIndex(0);
    closePreviewWhenShown();
    auto *view = child<QTreeWidget>(*window, QStringLiteral("ListView1"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualItemRect(view->topLevelItem(0)).center());
    waitForRun(*window);
    ASSERT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();

    // The clerk's office, reached again the way the program reaches it.
    CalcOffice::Options visible;
    visible.visible = true;
    const std::unique_ptr<CalcOffice> clerks = CalcOffice::start(visible);
    const rtl::OUString url = vediv::office::fileUrl(path);
    Reference<css::sheet::XSpreadsheetDocument> handed;
    const Reference<css::container::XEnumeration> all = clerks->desktop()->getComponents()->createEnumeration();
    while (all->hasMoreElements()) {
        const Reference<css::frame::XModel> model(all->nextElement(), uno::UNO_QUERY);
        if (model.is() && model->getURL() == url)
            handed.set(model, uno::UNO_QUERY);
    }
    ASSERT_TRUE(handed.is()) << "the workbook is not open in the clerk's office";

    const Reference<css::frame::XModel> model(handed, uno::UNO_QUERY_THROW);
    const Reference<css::awt::XWindow2> frameWindow(model->getCurrentController()->getFrame()->getContainerWindow(),
                                                    uno::UNO_QUERY_THROW);
    EXPECT_TRUE(frameWindow->isVisible());
    EXPECT_TRUE(Reference<css::util::XModifiable>(handed, uno::UNO_QUERY_THROW)->isModified());
    EXPECT_EQ(activeSheetName(handed), QStringLiteral("ADIANTAMENTOS"));
    const std::vector<CellRow> rows = readSheet(handed, QStringLiteral("ADIANTAMENTOS"), 2002);
    EXPECT_EQ(rows[2][0], CellValue(31.0));
    EXPECT_EQ(rows[3][0], CellValue(32.0));
    EXPECT_EQ(rows[2001][1], CellValue(QStringLiteral("Carlos Contador")));
    EXPECT_EQ(rows[2001][4], CellValue(QStringLiteral("Maria Prefeita")));
    EXPECT_EQ(fileBytes(path), before) << "the workbook was saved";

    close(handed);
    try {
        clerks->desktop()->terminate();
    } catch (const uno::Exception &) {
        // The office goes down with the bridge; the call may not come back.
    }
}

} // namespace

/*
 * Checks what holds for the whole application: that exceptions escaping event handlers and timer
 * slots reach the fixture's failures list and the loop goes on, and that an end requested before
 * the loop still ends it with code 1. It also checks that Qt's own dialogs and menus are in
 * Portuguese, how UnhandledFailures describes each kind of failure and survives a failing handler,
 * and how QtMessageBoxes turns carriage returns into line breaks and picks the window that owns a
 * box. The wait and error forms are checked for size, texts and cursor handling. The built program
 * is started without any display to print its version.
 */
#include "ShellTestFixture.h"

#include "core/Exceptions.h"
#include "shell/QtMessageBoxes.h"
#include "shell/TFrmAguarde.h"
#include "shell/TFrmErro.h"
#include "shell/UnhandledFailures.h"
#include "shell/VedivApplication.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

// Counts every User event it receives and throws an EConvertError from each; other events go to
// QObject as usual.
class ThrowingObject : public QObject
{
public:
    int events = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++events;
            throw EConvertError(QStringLiteral("'12a' is not a valid integer value"));
        }
        return QObject::event(e);
    }
};

class ApplicationTest : public ShellTest
{ };

TEST_F(ApplicationTest, FailureEscapingAnEventIsReportedAndTheApplicationGoesOn)
{
    // The catching relies on the application object being a VedivApplication.
    ASSERT_NE(qobject_cast<VedivApplication *>(QCoreApplication::instance()), nullptr);
    ThrowingObject target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    // Both posted events are delivered: the exception from the first does not stop the second, and
    // each is reported once.
    QCoreApplication::processEvents();
    EXPECT_EQ(target.events, 2);
    EXPECT_EQ(failures, QStringList({QStringLiteral("'12a' is not a valid integer value"),
                                     QStringLiteral("'12a' is not a valid integer value")}));

    QEvent direct(QEvent::User);
    // A direct sendEvent whose handler throws comes back as false and adds a third report.
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &direct));
    EXPECT_EQ(failures.size(), 3);
}

TEST_F(ApplicationTest, FailureInATimerSlotIsReported)
{
    // The exception's what() text is what reaches the failures list.
    QTimer::singleShot(0, [] { throw std::runtime_error("timer failed"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, QStringList{QStringLiteral("timer failed")});
}

TEST_F(ApplicationTest, EndRequestedBeforeTheEventLoopStillEndsIt)
{
    TFrmPrincipalSP::endApplicationLater();
    // Requested before exec, the end still happens once the loop starts, and exec returns 1.
    EXPECT_EQ(QCoreApplication::exec(), 1);
}

// Qt's own texts speak Portuguese from the application's start: the save dialog of the previews ("Salvar PDF",
// Qt's own dialog where the desktop offers none) and an edit's context menu.
TEST_F(ApplicationTest, QtsOwnDialogsAndMenusSpeakPortuguese)
{
    QFileDialog dialog(nullptr, QStringLiteral("Salvar PDF"));
    // Forces Qt's own dialog so its buttons and labels exist as child widgets to inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto caption = [](const QAbstractButton *button) {
        // Mnemonic ampersands are removed before comparing; a missing button shows as "(nenhum)"
        // instead of crashing the test.
        return button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("(nenhum)");
    };
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(caption(buttons->button(QDialogButtonBox::Save)), QStringLiteral("Salvar"));
    EXPECT_EQ(caption(buttons->button(QDialogButtonBox::Cancel)), QStringLiteral("Cancelar"));
    const auto label = [&dialog](const char *name) {
        const auto *found = dialog.findChild<QLabel *>(QLatin1String(name));
        return found ? found->text().remove(QLatin1Char('&')) : QStringLiteral("(nenhum)");
    };
    EXPECT_EQ(label("lookInLabel"), QStringLiteral("Procurar em:"));
    EXPECT_EQ(label("fileNameLabel"), QStringLiteral("Nome do arquivo:"));
    EXPECT_EQ(label("fileTypeLabel"), QStringLiteral("Arquivos do tipo:"));

    QLineEdit edit;
    // The caller owns the menu createStandardContextMenu returns; the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    EXPECT_TRUE(entries.contains(QStringLiteral("Colar"))) << entries.join(QLatin1Char('|')).toStdString();
}

TEST(UnhandledFailuresTest, DescribesEachKindOfFailure)
{
    const auto text = [](auto failure) { return UnhandledFailures::describe(std::make_exception_ptr(failure)); };
    EXPECT_EQ(text(Exception(QStringLiteral("Não é possível criar o diretório: X"))),
              QStringLiteral("Não é possível criar o diretório: X"));
    EXPECT_EQ(text(EIBInterBaseError(QStringLiteral("lock conflict on no wait transaction"), 335544345)),
              QStringLiteral("lock conflict on no wait transaction"));
    EXPECT_EQ(text(std::runtime_error("plain failure")), QStringLiteral("plain failure"));
    // A thrown value that is not an exception still gets a generic text.
    EXPECT_EQ(text(42), QStringLiteral("Erro desconhecido."));
    // A null exception_ptr describes as an empty string.
    EXPECT_EQ(UnhandledFailures::describe(nullptr), QString());
}

TEST(UnhandledFailuresTest, HandlerThatFailsDoesNotEscape)
{
    // The handler itself throws; report must absorb it, and the handler is reset afterwards so
    // later tests use the default.
    UnhandledFailures::setHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });
    EXPECT_NO_THROW(UnhandledFailures::report(std::make_exception_ptr(std::runtime_error("x"))));
    UnhandledFailures::setHandler({});
}

TEST(QtMessageBoxesTest, CarriageReturnsBreakLines)
{
    // Each "\r\n" and each lone "\r" becomes one "\n"; for example "\r\n\r" gives two line breaks.
    const struct
    {
        const char16_t *text;
        const char16_t *shown;
    } cases[] = {
        {u"Arquivo SisOCP criado com sucesso!\r\nAviso: 3", u"Arquivo SisOCP criado com sucesso!\nAviso: 3"},
        {u"Linha 1\rLinha 2\r\rFim", u"Linha 1\nLinha 2\n\nFim"},
        {u"Sem quebra", u"Sem quebra"},
        {u"\r\n\r", u"\n\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtMessageBoxes::displayText(QString::fromUtf16(c.text)), QString::fromUtf16(c.shown));
}

TEST(QtMessageBoxesTest, TheBoxesBelongToTheWindowInFront)
{
    // Requires that no modal or active window is left from earlier tests, since either would
    // change the owner.
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QWidget mainWindow;
    const QtMessageBoxes boxes(&mainWindow);
    // No window of the program in front: the main window, or none before it exists.
    EXPECT_EQ(boxes.owner(), &mainWindow);
    // A default-constructed instance has no main window to fall back to.
    EXPECT_EQ(QtMessageBoxes().owner(), nullptr);

    // A modal window in front (the SIOPS registration, a report preview, the pending items): it,
    // also when it is only window-modal.
    for (const bool applicationModal : {true, false}) {
        SCOPED_TRACE(applicationModal ? "application-modal" : "window-modal");
        QDialog dialog(&mainWindow);
        dialog.setWindowModality(applicationModal ? Qt::ApplicationModal : Qt::WindowModal);
        dialog.show();
        EXPECT_EQ(boxes.owner(), &dialog);
        EXPECT_EQ(QtMessageBoxes().owner(), &dialog);
        // Hidden before the next iteration so the owner falls back to the main window.
        dialog.hide();
    }
    EXPECT_EQ(boxes.owner(), &mainWindow);
}

TEST(TFrmAguardeTest, BorderlessStripOnTopThatShowsTheBusyCursor)
{
    {
        TFrmAguarde wait;
        EXPECT_EQ(wait.windowTitle(), QStringLiteral("Aguarde...."));
        EXPECT_EQ(wait.size(), QSize(639, 71));
        EXPECT_TRUE(wait.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(wait.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Opacity of 235 on a 0–255 scale.
        EXPECT_NEAR(wait.windowOpacity(), 235.0 / 255.0, 0.01);
        EXPECT_EQ(wait.lblTitulo()->objectName(), QStringLiteral("lblTitulo"));
        EXPECT_EQ(wait.lblTitulo()->text(), QStringLiteral("  Aguarde..."));
        EXPECT_TRUE(wait.lblTitulo()->font().bold());
        EXPECT_EQ(wait.progresso()->objectName(), QStringLiteral("progresso"));

        // Showing the strip sets the wait cursor as the override, hiding it removes the override.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        wait.show();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        wait.hide();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Shown again and left shown, so the destructor at the end of this block must remove the
        // override itself.
        wait.show();
    }
    // Destroyed while shown: the cursor comes back all the same.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TFrmErroTest, ListsTheLinesAndCloses)
{
    TFrmErro form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Listagem de Erros"));
    EXPECT_EQ(form.Memo1()->objectName(), QStringLiteral("Memo1"));
    EXPECT_EQ(form.Button1()->text(), QStringLiteral("Fechar"));
    // The button's exact place and size on the form.
    EXPECT_EQ(form.Button1()->geometry(), QRect(536, 10, 79, 29));
    form.Memo1()->appendPlainText(QStringLiteral("Linha 12: empenho 345 sem credor"));
    form.Memo1()->appendPlainText(QStringLiteral("Linha 40: data inválida"));
    EXPECT_EQ(form.Memo1()->toPlainText(), QStringLiteral("Linha 12: empenho 345 sem credor\nLinha 40: data inválida"));
    form.show();
    EXPECT_TRUE(form.isVisible());
    // Clicking Fechar both hides the form and accepts it.
    form.Button1()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Packaging and scripts ask the version on machines without a screen: no platform, no display.
TEST(ProgramVersionTest, VersionIsPrintedWithoutAScreen)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every variable that would name a platform or a display is removed from the child's
    // environment.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VEDIV_PROGRAM_PATH), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // Standard output must be exactly "vediv", the build's version and a newline.
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray("vediv " VEDIV_VERSION "\n"));
}

} // namespace

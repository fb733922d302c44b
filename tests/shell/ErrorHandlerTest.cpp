// The application's exception handler as the window program installs it: through the settings
// lookup, with its boxes the main window's (owned by it), and reconnecting the data module's connection.
#include "ShellTestFixture.h"

#include "core/Exceptions.h"
#include "db/SettingsPaths.h"
#include "shell/ApplicationErrorHandler.h"
#include "shell/QtMessageBoxes.h"
#include "shell/TfrmAppException.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

class ErrorHandlerTest : public ShellTest
{
protected:
    std::shared_ptr<RecordingCommandHost> handlerBoxes = std::make_shared<RecordingCommandHost>();

    template <typename Failure>
    static void raise(const Failure &failure)
    {
        UnhandledFailures::report(std::make_exception_ptr(failure));
    }
};

TEST_F(ErrorHandlerTest, TheSettingsLookupInstallsItAndItsBoxesAreTheMainWindows)
{
    const auto startUpBoxes = std::make_shared<RecordingCommandHost>();
    ApplicationErrorHandler handler(startUpBoxes, environment());
    raise(EFDException(QStringLiteral("Key violation")));
    EXPECT_EQ(failures.size(), 1) << "installed before the settings lookup ran";

    handler.setBoxes(handlerBoxes);
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EFDException(QStringLiteral("Key violation")));

    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(startUpBoxes->messages.empty());
    ASSERT_EQ(handlerBoxes->messages.size(), 1u);
    EXPECT_EQ(handlerBoxes->messages[0].text,
              QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    EXPECT_EQ(handlerBoxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(handlerBoxes->messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(handlerBoxes->messages[0].buttons, MessageButtons::Ok);
}

TEST_F(ErrorHandlerTest, ItsBoxesAreOwnedByTheMainWindow)
{
    // As the program puts it together: the main window's real boxes, with the window as their owner.
    QWidget mainWindow;
    ApplicationErrorHandler handler(std::make_shared<QtMessageBoxes>(), environment());
    handler.setBoxes(std::make_shared<QtMessageBoxes>(&mainWindow));
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));

    // The box is modal: it is read and closed from the event loop that shows it.
    bool seen = false;
    QString text;
    QWidget *owner = nullptr;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        text = box->text();
        owner = box->parentWidget();
        box->defaultButton()->click();
    });
    poll.start();
    raise(EFDException(QStringLiteral("Key violation")));
    poll.stop();

    EXPECT_EQ(failures.size(), 0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(text, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    EXPECT_EQ(owner, &mainWindow);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ErrorHandlerTest, TheFirstInstallationCreatesTheOneCarrierWindowNeverShown)
{
    const auto carriers = [] {
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            n += qobject_cast<TfrmAppException *>(w) != nullptr;
        return n;
    };
    {
        ApplicationErrorHandler handler(handlerBoxes, environment());
        EXPECT_EQ(carriers(), 0);
        db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
        TfrmAppException *first = handler.carrier();
        ASSERT_NE(first, nullptr);
        db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
        EXPECT_EQ(handler.carrier(), first);
        EXPECT_EQ(carriers(), 1);
        EXPECT_FALSE(first->isVisible());
    }
    EXPECT_EQ(carriers(), 0) << "destroyed with the program";
}

TEST_F(ErrorHandlerTest, TheServerProgramKeepsTheDefaultTreatment)
{
    ApplicationErrorHandler handler(handlerBoxes, environment());
    db::PathEnvironment server = environment();
    server.programPath = programFolder + QStringLiteral("QaloServidor.exe");
    db::SettingsPaths(server).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EFDException(QStringLiteral("Key violation")));
    EXPECT_EQ(failures, QStringList{QStringLiteral("Key violation")});
    EXPECT_TRUE(handlerBoxes->messages.empty());
}

TEST_F(ErrorHandlerTest, TheSupportContactIsASettingOfTheProgramFolder)
{
    ApplicationErrorHandler handler(handlerBoxes, environment());
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EIBInterBaseError(QStringLiteral("database file appears corrupt"), 335544404));
    writeQaloIni(QStringLiteral("2024"), serverFolder,
                 QByteArrayLiteral("[VEDIV]\r\nContato_Suporte=a Contabilidade (ramal 21).\r\n"));
    raise(EIBInterBaseError(QStringLiteral("database file appears corrupt"), 335544404));
    ASSERT_EQ(handlerBoxes->messages.size(), 2u);
    EXPECT_TRUE(handlerBoxes->messages[0].text.endsWith(
        QStringLiteral(" e contate o Suporte Técnico da Tamberic (www.tamberic.com.br).")))
        << handlerBoxes->messages[0].text.toStdString();
    EXPECT_TRUE(handlerBoxes->messages[1].text.endsWith(QStringLiteral(" e contate a Contabilidade (ramal 21).")))
        << handlerBoxes->messages[1].text.toStdString();
}

TEST_F(ErrorHandlerTest, WithoutTheDataModuleAConnectionFailureShowsOnlyItsFirstBox)
{
    ApplicationErrorHandler handler(handlerBoxes, environment());
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(Exception(QStringLiteral("Unable to complete network request to host \"db\"")));
    ASSERT_EQ(handlerBoxes->messages.size(), 1u);
    EXPECT_EQ(handlerBoxes->messages[0].text,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"db\""));
}

TEST_F(ErrorHandlerTest, UninstalledWithTheProgram)
{
    {
        ApplicationErrorHandler handler(handlerBoxes, environment());
        db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    }
    UnhandledFailures::setHandler(
        [this](std::exception_ptr failure) { failures << UnhandledFailures::describe(failure); });
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EFDException(QStringLiteral("Key violation")));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(handlerBoxes->messages.empty());
}

} // namespace

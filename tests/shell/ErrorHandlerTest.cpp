// The application's exception handler as the window program installs it: through the settings
// lookup, with its boxes owned by the main window, and reconnecting the data module's connection.
#include "ShellTestFixture.h"

#include "core/Exceptions.h"
#include "db/SettingsPaths.h"
#include "shell/ApplicationErrorHandler.h"
#include "shell/TfrmAppException.h"

#include <QApplication>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

// Records, besides each box, the window that owns it.
class OwnerRecordingBoxes : public RecordingMessageBoxes
{
public:
    std::vector<QWidget *> owners;
    MessageAnswer showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons) override
    {
        owners.push_back(parent);
        return RecordingMessageBoxes::showMessage(parent, text, caption, icon, buttons);
    }
};

class ErrorHandlerTest : public ShellTest
{
protected:
    std::shared_ptr<OwnerRecordingBoxes> ownedBoxes = std::make_shared<OwnerRecordingBoxes>();

    template <typename Failure>
    static void raise(const Failure &failure)
    {
        UnhandledFailures::report(std::make_exception_ptr(failure));
    }
};

TEST_F(ErrorHandlerTest, TheSettingsLookupInstallsItAndItsBoxesAreOwnedByTheMainWindow)
{
    ApplicationErrorHandler handler(ownedBoxes, environment());
    raise(EFDException(QStringLiteral("Key violation")));
    EXPECT_EQ(failures.size(), 1) << "installed before the settings lookup ran";

    QWidget mainWindow;
    handler.setMainWindow(&mainWindow);
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EFDException(QStringLiteral("Key violation")));

    EXPECT_EQ(failures.size(), 1);
    ASSERT_EQ(ownedBoxes->messages.size(), 1u);
    EXPECT_EQ(ownedBoxes->messages[0].text,
              QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    EXPECT_EQ(ownedBoxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(ownedBoxes->messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ownedBoxes->messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ownedBoxes->owners[0], &mainWindow);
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
        ApplicationErrorHandler handler(ownedBoxes, environment());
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
    ApplicationErrorHandler handler(ownedBoxes, environment());
    db::PathEnvironment server = environment();
    server.programPath = programFolder + QStringLiteral("QaloServidor.exe");
    db::SettingsPaths(server).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EFDException(QStringLiteral("Key violation")));
    EXPECT_EQ(failures, QStringList{QStringLiteral("Key violation")});
    EXPECT_TRUE(ownedBoxes->messages.empty());
}

TEST_F(ErrorHandlerTest, TheSupportContactIsASettingOfTheProgramFolder)
{
    ApplicationErrorHandler handler(ownedBoxes, environment());
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EIBInterBaseError(QStringLiteral("database file appears corrupt"), 335544404));
    writeQaloIni(QStringLiteral("2024"), serverFolder,
                 QByteArrayLiteral("[VEDIV]\r\nContato_Suporte=a Contabilidade (ramal 21).\r\n"));
    raise(EIBInterBaseError(QStringLiteral("database file appears corrupt"), 335544404));
    ASSERT_EQ(ownedBoxes->messages.size(), 2u);
    EXPECT_TRUE(ownedBoxes->messages[0].text.endsWith(
        QStringLiteral(" e contate o Suporte Técnico da Tamberic (www.tamberic.com.br).")))
        << ownedBoxes->messages[0].text.toStdString();
    EXPECT_TRUE(ownedBoxes->messages[1].text.endsWith(QStringLiteral(" e contate a Contabilidade (ramal 21).")))
        << ownedBoxes->messages[1].text.toStdString();
}

TEST_F(ErrorHandlerTest, WithoutTheDataModuleAConnectionFailureShowsOnlyItsFirstBox)
{
    ApplicationErrorHandler handler(ownedBoxes, environment());
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(Exception(QStringLiteral("Unable to complete network request to host \"db\"")));
    ASSERT_EQ(ownedBoxes->messages.size(), 1u);
    EXPECT_EQ(ownedBoxes->messages[0].text,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"db\""));
}

TEST_F(ErrorHandlerTest, UninstalledWithTheProgram)
{
    {
        ApplicationErrorHandler handler(ownedBoxes, environment());
        db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    }
    UnhandledFailures::setHandler(
        [this](std::exception_ptr failure) { failures << UnhandledFailures::describe(failure); });
    db::SettingsPaths(environment()).RetornaDiretorioIni(QStringLiteral("QALO.INI"));
    raise(EFDException(QStringLiteral("Key violation")));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(ownedBoxes->messages.empty());
}

} // namespace

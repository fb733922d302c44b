#pragma once

#include "QStringPrinter.h"

#include "RecordingDesktop.h"

#include "TestFiles.h"
#include "WaitBounds.h"
#include "core/Exceptions.h"
#include "db/PathEnvironment.h"
#include "shell/MainWindowServices.h"
#include "shell/TFrmAguarde.h"
#include "shell/TFrmPrincipalSP.h"
#include "shell/UnhandledFailures.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace vediv::shell::testing {

using vediv::testing::readBytes;
using vediv::testing::writeBytes;

using vediv::testing::RunBoundMs;

// Runs of the window go on off its thread: waits, handling the window's events (its boxes,
// its progress), until the run started from it has ended; a run that hangs fails the test.
inline void waitForRun(const QWidget &anyControl)
{
    const auto *window = qobject_cast<const TFrmPrincipalSP *>(anyControl.window());
    ASSERT_NE(window, nullptr);
    const bool ended = QTest::qWaitFor([window] { return !window->commandRunning(); }, RunBoundMs);
    ASSERT_TRUE(ended) << "the run did not end within " << RunBoundMs / 1000 << " s";
}

// Runs `call` on the window's thread from a run's thread and waits for it: what a run's
// service sees of the window is read there.
inline void onWindowThread(const QWidget &window, const std::function<void()> &call)
{
    QMetaObject::invokeMethod(const_cast<QWidget *>(&window), call, Qt::BlockingQueuedConnection);
}

// Runs `look` on the application's thread, from whichever thread asks (a run's service looks at the
// window while the run goes on).
inline void onApplicationThread(const std::function<void()> &look)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        look();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), look, Qt::BlockingQueuedConnection);
}

// Whether the wait window (TFrmAguarde) is up; from any thread.
inline bool waitWindowVisible()
{
    bool visible = false;
    onApplicationThread([&visible] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<TFrmAguarde *>(top) && top->isVisible())
                visible = true;
    });
    return visible;
}

// The clerk presses "Cancelar" on the wait window that is up; from any thread.
inline void pressWaitWindowCancelar()
{
    onApplicationThread([] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *wait = qobject_cast<TFrmAguarde *>(top); wait && wait->isVisible())
                QTest::mouseClick(wait->btnCancelar(), Qt::LeftButton);
    });
}

// Whether the busy cursor is shown; from any thread.
inline bool busyCursorShown()
{
    bool busy = false;
    onApplicationThread([&busy] { busy = QApplication::overrideCursor() != nullptr; });
    return busy;
}

// A program folder with its Qalo.ini, a server folder for Param.ini, a database stand-in that
// answers the window's connection test and entity query, and the clerk's side recorded.
class ShellTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    QString programFolder;
    QString serverFolder;

    std::shared_ptr<RecordingCommandHost> boxes = std::make_shared<RecordingCommandHost>();
    std::shared_ptr<ScriptedFilePickers> pickers = std::make_shared<ScriptedFilePickers>();
    std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();

    // The database stand-in.
    bool databaseFound = true;
    std::vector<std::pair<QString, QString>> databaseTests;
    int connects = 0;
    int endRequests = 0;
    db::EntityValues entity{QStringLiteral("46.523.015/0001-35"), QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA"),
                            QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("2024")};
    bool entityFails = false;

    // What reached the application's failure handler.
    QStringList failures;

    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        programFolder = temp.path() + QStringLiteral("/programa/");
        serverFolder = temp.path() + QStringLiteral("/servidor/");
        QDir().mkpath(programFolder);
        QDir().mkpath(serverFolder);
        writeQaloIni(QStringLiteral("2024"), serverFolder);
        UnhandledFailures::setHandler(
            [this](std::exception_ptr failure) { failures << UnhandledFailures::describe(failure); });
    }

    void TearDown() override
    {
        UnhandledFailures::setHandler({});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a busy cursor was left behind";
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void writeQaloIni(const QString &ano, const QString &diretorioServidor, const QByteArray &more = QByteArray())
    {
        writeBytes(programFolder + QStringLiteral("Qalo.ini"),
                   QByteArrayLiteral("[QALO]\r\nano=") + ano.toUtf8() + QByteArrayLiteral("\r\nDiretorio_Servidor=")
                       + diretorioServidor.toUtf8() + QByteArrayLiteral("\r\n") + more);
    }

    db::PathEnvironment environment() const
    {
        db::PathEnvironment env;
        env.programPath = programFolder + QStringLiteral("vediv");
        env.separator = QLatin1Char('/');
        env.environment = [](const QString &) -> std::optional<QString> { return std::nullopt; };
        return env;
    }

    MainWindowServices services()
    {
        MainWindowServices s;
        s.testDatabase = [this](const QString &nomeBanco, const QString &codigo) {
            databaseTests.emplace_back(nomeBanco, codigo);
            return databaseFound;
        };
        s.connectDatabase = [this](ICommandHost &) { ++connects; };
        s.readEntity = [this] {
            if (entityFails)
                throw EDatabaseError(QStringLiteral("unable to complete network request to host \"servidor\""));
            return entity;
        };
        s.endApplication = [this] { ++endRequests; };
        return s;
    }

    DesktopInterfaces desktop() const { return DesktopInterfaces{boxes, pickers, urls}; }

    std::unique_ptr<TFrmPrincipalSP> makeWindow(MainWindowServices s)
    {
        return std::make_unique<TFrmPrincipalSP>(std::move(s), environment(), desktop());
    }
    std::unique_ptr<TFrmPrincipalSP> makeWindow() { return makeWindow(services()); }

    // A window as the clerk gets it: created, then shown (Param.ini read, "Anexos" page).
    std::unique_ptr<TFrmPrincipalSP> openWindow(MainWindowServices s)
    {
        auto window = makeWindow(std::move(s));
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
    std::unique_ptr<TFrmPrincipalSP> openWindow() { return openWindow(services()); }

    template <typename T>
    static T *child(const QWidget &window, const QString &name)
    {
        T *found = window.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
        return found;
    }
};

} // namespace vediv::shell::testing

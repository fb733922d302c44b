#pragma once

#include "db/PathEnvironment.h"
#include "errors/AppException.h"
#include "shell/IMessageBoxes.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>

namespace vediv::db {
class TDM;
}

namespace vediv::shell {

class TfrmAppException;

// The application's exception handler (errors::AppException) as the window program installs it:
// its boxes are modal, owned by the main window, shown through the window's message boxes; it
// reconnects the data module's DM.Conexao; it reads the support contact from the program folder's
// Qalo.ini at each failure and sees a debugger through /proc/self/status.
//
// Creating it lets InstallAppException install it (the settings lookup calls that from the main
// window's start-up on); until then failures keep the default box. The first installation creates the
// one TfrmAppException, the never-shown window that carries the handler. Destroying it uninstalls it.
class ApplicationErrorHandler
{
public:
    ApplicationErrorHandler(std::shared_ptr<IMessageBoxes> boxes, db::PathEnvironment environment);
    ~ApplicationErrorHandler();
    ApplicationErrorHandler(const ApplicationErrorHandler &) = delete;
    ApplicationErrorHandler &operator=(const ApplicationErrorHandler &) = delete;

    // The owner of the boxes; none gives unowned boxes (before the window exists).
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    // DM; none while the data module does not exist (reconnection then does nothing more).
    void setDataModule(db::TDM *dm) { m_dataModule = dm; }

    // AppException(Sender, E).
    void handle(std::exception_ptr failure) const noexcept;

    // The carrier window, once InstallAppException has run.
    TfrmAppException *carrier() const { return m_carrier.get(); }

private:
    std::shared_ptr<IMessageBoxes> m_boxes;
    db::PathEnvironment m_environment;
    QPointer<QWidget> m_mainWindow;
    db::TDM *m_dataModule = nullptr;
    std::unique_ptr<errors::AppException> m_handler;
    std::unique_ptr<TfrmAppException> m_carrier;
};

} // namespace vediv::shell

#pragma once

#include "core/IDialogs.h"
#include "db/PathEnvironment.h"
#include "errors/AppException.h"

#include <exception>
#include <memory>

namespace vediv::db {
class TDM;
}

namespace vediv::shell {

class TfrmAppException;

// The application's exception handler (errors::AppException) as the window program installs it:
// its boxes are modal, shown through the main window's boxes once the window exists; it
// reconnects the data module's DM.Conexao; it reads the support contact from the program folder's
// Qalo.ini at each failure and sees a debugger through /proc/self/status.
//
// Creating it lets InstallAppException install it (the settings lookup calls that from the main
// window's start-up on); until then failures keep the default box. The first installation creates the
// one TfrmAppException, the never-shown window that carries the handler. Destroying it uninstalls it.
class ApplicationErrorHandler
{
public:
    // `boxes` serve until the main window exists (they have no window of the program to belong to).
    ApplicationErrorHandler(std::shared_ptr<IDialogs> boxes, db::PathEnvironment environment);
    ~ApplicationErrorHandler();
    ApplicationErrorHandler(const ApplicationErrorHandler &) = delete;
    ApplicationErrorHandler &operator=(const ApplicationErrorHandler &) = delete;

    // The main window's boxes, which show the failures from then on.
    void setBoxes(std::shared_ptr<IDialogs> boxes) { m_boxes = std::move(boxes); }
    // DM; none while the data module does not exist (reconnection then does nothing more).
    void setDataModule(db::TDM *dm) { m_dataModule = dm; }

    // AppException(Sender, E).
    void handle(std::exception_ptr failure) const noexcept;

    // The carrier window, once InstallAppException has run.
    TfrmAppException *carrier() const { return m_carrier.get(); }

private:
    std::shared_ptr<IDialogs> m_boxes;
    db::PathEnvironment m_environment;
    db::TDM *m_dataModule = nullptr;
    std::unique_ptr<errors::AppException> m_handler;
    std::unique_ptr<TfrmAppException> m_carrier;
};

} // namespace vediv::shell

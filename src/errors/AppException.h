#pragma once

#include "errors/ErrorTranslation.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

namespace vediv::errors {

// The data module's connection as the handler reconnects it. The application gives the real one;
// tests give a recorder.
class IReconnectableConnection
{
public:
    virtual ~IReconnectableConnection() = default;
    // The parameter list, one "name=value" line per parameter, each ended by CR LF.
    virtual QString parameterListText() const = 0;
    // The user names and passwords to hide from the clerk: the suite's and those in use.
    virtual QStringList secrets() const = 0;
    virtual void setTag(int tag) = 0;
    virtual void close() = 0;
    // Runs the connection's before-connect step, then connects.
    virtual void open() = 0;
};

// The application exception handler: every failure that escapes a command or an event ends here.
// It shows the failure as one of the suite's messages, reconnects the data module's connection
// after some connection failures, and returns: the application goes on. It keeps nothing between
// calls, so a second failure that arrives while one of its boxes is open is handled like the first.
class AppException
{
public:
    struct Ports
    {
        // Shows one modal box owned by the main window.
        std::function<void(const ErrorBox &)> showBox;
        // DM.Conexao, for this call; null while the data module or its connection does not exist.
        std::function<std::shared_ptr<IReconnectableConnection>()> conexao;
        std::function<bool()> debuggerAttached;
        std::function<QString()> supportContact;
    };

    explicit AppException(Ports ports);

    // Never throws. A failure raised while the connection is closed or reopened is shown as a
    // failure of no listed kind (no second reconnection): never lost, never a crash.
    void operator()(std::exception_ptr failure) const noexcept;

    // The boxes and reconnection for a failure, as the handler would act on them.
    Translation translate(std::exception_ptr failure) const;

private:
    void show(const Translation &translation) const;
    void reconnect(Reconnection variant, IReconnectableConnection &conexao) const;

    Ports m_ports;
};

// The name, without extension and in lower case, of the suite's server program, which installs no
// handler of this kind.
QString serverProgramName(); // "qaloservidor"
// Whether a program file ("C:\QALO_8\QaloServidor.exe", "qaloservidor") is the server program:
// compared in lower case, without its extension and trimmed of blanks.
bool isServerProgram(const QString &programFileName);

// Makes the application's handler the handler for every unhandled failure, in place of any earlier
// one; calling it again changes nothing. The settings lookup calls it each time it runs (except in
// the server program), so the handler is in force from the main window's start-up on. The
// application says how to install it (setAppExceptionInstaller); until it does, this does nothing
// and failures keep the default treatment.
void InstallAppException();
void setAppExceptionInstaller(std::function<void()> installer);

} // namespace vediv::errors

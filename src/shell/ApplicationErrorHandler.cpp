#include "shell/ApplicationErrorHandler.h"

#include "db/ConexaoReconnection.h"
#include "db/IniFile.h"
#include "db/SettingsPaths.h"
#include "db/TDM.h"
#include "errors/DebuggerPresence.h"
#include "errors/SupportContact.h"
#include "shell/TfrmAppException.h"
#include "shell/UnhandledFailures.h"

namespace vediv::shell {

ApplicationErrorHandler::ApplicationErrorHandler(std::shared_ptr<IDialogs> boxes, db::PathEnvironment environment)
    : m_boxes(std::move(boxes)), m_environment(std::move(environment))
{
    errors::AppException::Ports ports;
    ports.showBox = [this](const errors::ErrorBox &box) {
        m_boxes->showMessage(box.text, box.caption, box.icon, MessageButtons::Ok);
    };
    ports.conexao = [this]() -> std::shared_ptr<errors::IReconnectableConnection> {
        if (!m_dataModule)
            return nullptr;
        // One per failure: the handler keeps nothing between calls (a second failure may arrive
        // while a box of the first is open), and the credentials in use are the data module's.
        return std::make_shared<db::ConexaoReconnection>(m_dataModule->Conexao, m_dataModule->services().credentials);
    };
    ports.debuggerAttached = [] { return errors::debuggerAttached(); };
    ports.supportContact = [this] {
        const db::IniFile qalo(db::SettingsPaths(m_environment).programFolderSettingsFile());
        return errors::SupportContact::orDefault(
            qalo.readString(errors::SupportContact::settingSection(), errors::SupportContact::settingKey(), QString()));
    };
    m_handler = std::make_unique<errors::AppException>(std::move(ports));

    errors::setAppExceptionInstaller([this] {
        if (!m_carrier)
            m_carrier = std::make_unique<TfrmAppException>();
        UnhandledFailures::setHandler([this](std::exception_ptr failure) { handle(failure); });
    });
}

ApplicationErrorHandler::~ApplicationErrorHandler()
{
    errors::setAppExceptionInstaller(nullptr);
    UnhandledFailures::setHandler({});
}

void ApplicationErrorHandler::handle(std::exception_ptr failure) const noexcept
{
    (*m_handler)(failure);
}

} // namespace vediv::shell

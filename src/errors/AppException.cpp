#include "errors/AppException.h"

#include "core/Text.h"
#include "errors/FailureClassification.h"

#include <QFileInfo>

namespace vediv::errors {

namespace {

std::function<void()> &installerSlot()
{
    static std::function<void()> installer;
    return installer;
}

} // namespace

AppException::AppException(Ports ports) : m_ports(std::move(ports)) { }

Translation AppException::translate(std::exception_ptr failure) const
{
    TranslationSettings settings;
    settings.supportContact = m_ports.supportContact ? m_ports.supportContact() : QString();
    const Failure classified = classifyFailure(failure);
    if (classified.kind == FailureKind::AccessViolation)
        settings.debuggerAttached = m_ports.debuggerAttached && m_ports.debuggerAttached();
    return translateFailure(classified, settings);
}

void AppException::operator()(std::exception_ptr failure) const noexcept
{
    try {
        const Translation translation = translate(failure);
        show(translation);
        if (translation.reconnection == Reconnection::None || !m_ports.conexao)
            return;
        const std::shared_ptr<IReconnectableConnection> conexao = m_ports.conexao();
        if (!conexao)
            return;
        try {
            reconnect(translation.reconnection, *conexao);
        } catch (...) {
            // Shown as a failure of no listed kind, without a further reconnection: a connection
            // that cannot be reopened must not send the handler round in circles.
            Failure again = classifyFailure(std::current_exception());
            again.kind = FailureKind::Other;
            Translation shown = translateFailure(again, {});
            shown.reconnection = Reconnection::None;
            show(shown);
        }
    } catch (...) {
        // Nothing is left to report a failure of the boxes themselves to.
    }
}

void AppException::show(const Translation &translation) const
{
    if (!m_ports.showBox)
        return;
    for (const ErrorBox &box : translation.boxes)
        m_ports.showBox(box);
}

void AppException::reconnect(Reconnection variant, IReconnectableConnection &conexao) const
{
    if (variant == Reconnection::Variant2 || variant == Reconnection::Variant3)
        show(Translation{{parameterListBox(conexao.parameterListText(), conexao.secrets())}, Reconnection::None});
    conexao.setTag(1);
    conexao.close();
    if (variant == Reconnection::Variant3)
        conexao.setTag(33);
    conexao.open();
}

QString serverProgramName()
{
    return QStringLiteral("qaloservidor");
}

bool isServerProgram(const QString &programFileName)
{
    // The bare name, whichever separator the path uses.
    QString name = programFileName;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name = name.left(dot);
    return text::trim(text::lowerAscii(name)) == serverProgramName();
}

void InstallAppException()
{
    if (installerSlot())
        installerSlot()();
}

void setAppExceptionInstaller(std::function<void()> installer)
{
    installerSlot() = std::move(installer);
}

} // namespace vediv::errors

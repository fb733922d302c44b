#include "office/CalcOffice.h"

#include "core/Exceptions.h"
#include "office/UnoText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <csignal>
#include <mutex>

namespace vediv::office {

namespace uno = css::uno;

namespace {

// soffice.bin asks to be started again when a new profile needs it (the launcher script would do it).
constexpr int RestartRequested = 81;

QString messageNotInstalled(const QString &what)
{
    return QStringLiteral("O LibreOffice Calc não está instalado neste computador (falta %1).\r"
                          "Instale o pacote libreoffice-calc e tente de novo.")
        .arg(QDir::toNativeSeparators(what));
}

// The local side of the connection, made once per process from the office's own bootstrap file.
uno::Reference<uno::XComponentContext> localContext(const QString &programDir)
{
    static std::mutex mutex;
    // Never destroyed: releasing it while the process exits, after UNO's own statics, crashes.
    static auto *context = new uno::Reference<uno::XComponentContext>();
    const std::lock_guard lock(mutex);
    if (!context->is()) {
#ifndef Q_OS_WIN
        // The bridge writes to the office's pipe from its own threads. An office that quits (asked to, after
        // the workbook is saved, or by itself) must end such a write in an error the bridge reports, not in
        // SIGPIPE ending this program.
        std::signal(SIGPIPE, SIG_IGN);
#endif
        try {
            // The bootstrap file lists only the runtime's own types; the office's (frame, sheet, ...) are
            // in the program's types folder, which the office itself finds through its launcher.
            rtl::Bootstrap::set(
                rtl::OUString("URE_MORE_TYPES"),
                toOUString(QStringLiteral("<%1>*").arg(toQString(fileUrl(programDir + QStringLiteral("/types"))))));
            *context = cppu::defaultBootstrap_InitialComponentContext(fileUrl(programDir + QStringLiteral("/unorc")));
        } catch (const cppu::BootstrapException &e) {
            throw Exception(messageNotInstalled(programDir + QStringLiteral("/unorc")) + QStringLiteral(" (")
                            + toQString(e.getMessage()) + QLatin1Char(')'));
        } catch (const uno::Exception &e) {
            throw Exception(messageNotInstalled(programDir + QStringLiteral("/unorc")) + QStringLiteral(" (")
                            + toQString(e.Message) + QLatin1Char(')'));
        }
    }
    return *context;
}

} // namespace

QString CalcOffice::programDir()
{
    const QString fromEnvironment = qEnvironmentVariable("VEDIV_LIBREOFFICE_PROGRAM");
    return fromEnvironment.isEmpty() ? QStringLiteral(VEDIV_LIBREOFFICE_PROGRAM_DIR) : fromEnvironment;
}

CalcOffice::CalcOffice(const Options &options) : m_options(options) { }

std::unique_ptr<CalcOffice> CalcOffice::start(const Options &options)
{
    const QString dir = programDir();
    const QString program = dir + (options.visible ? QStringLiteral("/soffice") : QStringLiteral("/soffice.bin"));
    if (!QFileInfo(program).isExecutable())
        throw Exception(messageNotInstalled(program));
    // Calc is a module of its own; without it the office would open the workbook in no spreadsheet at all.
    if (!QFileInfo::exists(dir + QStringLiteral("/libscfiltlo.so")))
        throw Exception(messageNotInstalled(dir + QStringLiteral("/libscfiltlo.so")));

    // The windowless build (libreoffice-calc-nogui) has no window system plugin and aborts when asked to
    // show a document.
    if (options.visible && QDir(dir).entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty())
        throw Exception(QStringLiteral("O LibreOffice instalado neste computador não abre janelas "
                                       "(libreoffice-calc-nogui).\rInstale o pacote libreoffice-calc e tente "
                                       "de novo."));

    std::unique_ptr<CalcOffice> office(new CalcOffice(options));
    const QString pipeName = QStringLiteral("vediv_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate64(), 0, 36);
    office->launch(pipeName);
    office->connect(pipeName);
    return office;
}

std::unique_ptr<CalcOffice> CalcOffice::attach(const QString &pipeName, int waitSeconds)
{
    Options options;
    options.startSeconds = waitSeconds;
    std::unique_ptr<CalcOffice> office(new CalcOffice(options));
    office->connect(pipeName);
    return office;
}

QStringList CalcOffice::headlessArguments(const QString &pipeName, const QString &profileDir)
{
    return {QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName),
            QStringLiteral("--headless"),
            QStringLiteral("--invisible"),
            QStringLiteral("--nologo"),
            QStringLiteral("--norestore"),
            QStringLiteral("--nodefault"),
            QStringLiteral("--nolockcheck"),
            QStringLiteral("-env:UserInstallation=") + toQString(fileUrl(profileDir))};
}

void CalcOffice::launch(const QString &pipeName)
{
    if (m_options.visible) {
        // The clerk's own office and profile; when one is already running, the launcher hands it the pipe.
        const QStringList arguments{
            QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName),
            QStringLiteral("--nologo"), QStringLiteral("--norestore"), QStringLiteral("--nodefault")};
        if (!QProcess::startDetached(programDir() + QStringLiteral("/soffice"), arguments))
            throw Exception(messageNotInstalled(programDir() + QStringLiteral("/soffice")));
        return;
    }

    QString profile = m_options.profileDir;
    if (profile.isEmpty()) {
        m_profile = std::make_unique<QTemporaryDir>();
        if (!m_profile->isValid())
            throw Exception(QStringLiteral("Não foi possível criar uma pasta temporária para o LibreOffice (%1).\r"
                                           "Verifique o espaço livre em disco e tente de novo.")
                                .arg(m_profile->errorString()));
        profile = m_profile->path();
    }

    m_process = std::make_unique<QProcess>();
    m_process->setProgram(programDir() + QStringLiteral("/soffice.bin"));
    m_process->setArguments(headlessArguments(pipeName, profile));
    m_process->setStandardInputFile(QProcess::nullDevice());
    // The office's own chatter would mix with the batch tool's messages on standard error.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->start();
    if (!m_process->waitForStarted(m_options.startSeconds * 1000))
        throw Exception(messageNotInstalled(m_process->program()) + QStringLiteral(" (") + m_process->errorString()
                        + QLatin1Char(')'));
}

void CalcOffice::connect(const QString &pipeName)
{
    const uno::Reference<uno::XComponentContext> local = localContext(programDir());
    const uno::Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
    const rtl::OUString url =
        toOUString(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName));

    bool restarted = false;
    const QDeadlineTimer deadline(std::chrono::seconds(m_options.startSeconds));
    for (;;) {
        try {
            m_context.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
            m_desktop = css::frame::Desktop::create(m_context);
            return;
        } catch (const css::connection::NoConnectException &) {
            // Not listening yet.
        } catch (const uno::RuntimeException &) {
            // The pipe went away while the office set itself up; try again.
        }
        // Without an event loop the process's end is noticed only when asked for.
        if (m_process && (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(0))) {
            if (m_process->exitCode() == RestartRequested && !restarted) {
                restarted = true;
                m_process->start();
                m_process->waitForStarted(m_options.startSeconds * 1000);
            } else {
                throw Exception(QStringLiteral("O LibreOffice Calc fechou ao iniciar (código %1).\r"
                                               "Verifique a instalação do pacote libreoffice-calc e tente de novo.")
                                    .arg(m_process->exitCode()));
            }
        }
        if (deadline.hasExpired()) {
            shutDown();
            throw Exception(QStringLiteral("O LibreOffice Calc não respondeu em %1 segundos.\r"
                                           "Feche as janelas do LibreOffice que estiverem abertas e tente de novo.")
                                .arg(m_options.startSeconds));
        }
        QThread::msleep(100);
    }
}

void CalcOffice::shutDown()
{
    if (!m_process)
        return;
    if (!m_desktop.is()) {
        // Never answered: nothing to ask politely.
        m_process->kill();
    } else {
        try {
            m_desktop->terminate();
        } catch (const uno::Exception &) {
            // The bridge goes down with the office; the call may not come back.
        }
    }
    m_desktop.clear();
    m_context.clear();
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(10000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
}

CalcOffice::~CalcOffice()
{
    shutDown();
}

} // namespace vediv::office

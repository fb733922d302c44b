#include "shell/CommandRunner.h"

#include "core/Cancellation.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/UnhandledFailures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>
#include <utility>

namespace vediv::shell {

CommandRunner::CommandRunner(QObject *parent) : QObject(parent) { }

CommandRunner::~CommandRunner()
{
    if (m_thread)
        stopAndWait();
}

QString CommandRunner::MensagemInterrompida()
{
    return QStringLiteral("Execução interrompida; nenhum arquivo foi gravado.");
}

void CommandRunner::setDatabaseStop(std::function<void()> cancelCall, std::function<void()> forgetCancel,
                                    std::function<void()> abortCall)
{
    m_cancelCall = std::move(cancelCall);
    m_forgetCancel = std::move(forgetCancel);
    m_abortCall = std::move(abortCall);
}

void CommandRunner::run(const std::function<void()> &command)
{
    if (running())
        return;
    m_running = true;
    try {
        command();
    } catch (...) {
        m_running = false;
        UnhandledFailures::report(std::current_exception());
        return;
    }
    m_running = false;
}

void CommandRunner::runInBackground(MainWindowCommandHost &host, std::function<void()> work, std::function<void()> done)
{
    if (m_thread)
        return;
    // The request of an earlier stop is forgotten: this run starts afresh.
    Cancellation::reset();
    m_host = &host;
    m_done = std::move(done);
    m_failure = nullptr;
    m_cancelled = false;
    m_stopRequested = false;
    m_quiet = false;
    ++m_runNumber;
    m_thread = QThread::create([this, work = std::move(work)] {
        try {
            work();
        } catch (const OperationCancelled &) {
            m_cancelled = true;
        } catch (...) {
            m_failure = std::current_exception();
        }
    });
    m_thread->setObjectName(QStringLiteral("vediv-run"));
    // Delivered on the window's thread once the work has returned.
    connect(m_thread, &QThread::finished, this, &CommandRunner::finishBackground, Qt::QueuedConnection);
    m_thread->start();
    emit runningChanged(true);
}

void CommandRunner::stop()
{
    if (!m_thread || m_stopRequested)
        return;
    m_stopRequested = true;
    Cancellation::request(0);
    if (m_cancelCall) {
        try {
            m_cancelCall();
        } catch (...) {
            // The progress points stop the run all the same.
        }
    }
    if (m_abortCall) {
        // A call waiting for a server that no longer answers does not take the stop up. A precise
        // timer: a coarse one may fire up to 5 % early, and the call is given its whole time.
        QTimer::singleShot(AbortAfterMs, Qt::PreciseTimer, this, [this, run = m_runNumber] {
            if (!m_thread || run != m_runNumber || m_thread->isFinished())
                return;
            try {
                m_abortCall();
            } catch (...) {
            }
        });
    }
}

void CommandRunner::stopAndWait()
{
    if (!m_thread)
        return;
    m_quiet = true;
    stop();
    // The run may be waiting for the window's thread (a box it asked for before the stop): the
    // events go on being handled until it has unwound.
    while (m_thread)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void CommandRunner::finishBackground()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;

    const bool stopped = m_cancelled || m_stopRequested || Cancellation::requested();
    if (m_host && m_host->isBusy())
        m_host->setBusy(false); // the run's own reset may have been cut short by the stop
    if (stopped && m_forgetCancel) {
        try {
            m_forgetCancel();
        } catch (...) {
        }
    }
    Cancellation::reset();

    MainWindowCommandHost *host = m_host;
    const std::function<void()> done = std::move(m_done);
    const std::exception_ptr failure = std::exchange(m_failure, nullptr);
    m_host = nullptr;
    m_done = {};
    // The window's commands come back before the outcome is told: a box may start the next run.
    emit runningChanged(false);

    if (stopped) {
        // A failure after the stop is the stop's own doing (the cancelled database call).
        if (!m_quiet && host)
            host->showMessage(MensagemInterrompida(), QStringLiteral("Atenção"), MessageIcon::Information);
        return;
    }
    if (failure) {
        UnhandledFailures::report(failure);
        return;
    }
    if (done) {
        try {
            done();
        } catch (...) {
            UnhandledFailures::report(std::current_exception());
        }
    }
}

} // namespace vediv::shell

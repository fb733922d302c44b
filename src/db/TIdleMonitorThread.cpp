/*
 * Runs the idle-close loop on a worker thread. Start launches Execute, which sleeps on FSleepEvent
 * for each check interval. When the connection's stamp looks stale, it posts a Decision job to the
 * user-interface thread and blocks until that job is done or cancelled. Stop takes m_sleepLock,
 * sets the end flags and cancels any pending Decision, so the worker never waits for a job that
 * will not run.
 */
#include "db/TIdleMonitorThread.h"

#include "db/TConexao.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vediv::db {

// One hand-over to the user-interface thread. Cancelled (on that thread) when the monitor stops,
// so a job still queued then does nothing when it finally runs.
struct TIdleMonitorThread::Decision
{
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    bool cancelled = false;
};

TIdleMonitorThread::TIdleMonitorThread(TConexao &AConnection) : TIdleMonitorThread(AConnection, Options()) { }

TIdleMonitorThread::TIdleMonitorThread(TConexao &AConnection, Options options)
    : FConnection(&AConnection), m_options(std::move(options))
{
    // Without a test clock the idle time is measured against the machine's local time.
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentDateTime(); };
    if (!m_options.runOnUiThread)
        m_options.runOnUiThread = [](std::function<void()> job) {
            if (QCoreApplication *application = QCoreApplication::instance())
                QMetaObject::invokeMethod(application, std::move(job), Qt::QueuedConnection);
        };
}

TIdleMonitorThread::~TIdleMonitorThread()
{
    Stop();
}

void TIdleMonitorThread::Start()
{
    // Once Stop has run, m_terminated stays true and Start does nothing, so a stopped monitor
    // cannot be started again.
    if (!m_thread.joinable() && !m_terminated)
        m_thread = std::thread([this] { Execute(); });
}

void TIdleMonitorThread::Stop()
{
    {
        const std::lock_guard<std::mutex> guard(m_sleepLock);
        m_terminated = true;
        m_signalled = true;
        // Stop runs on the user-interface thread, so a queued job cannot run while Stop waits in
        // join; cancelling the Decision is what releases the worker blocked on it.
        if (m_pending) {
            const std::lock_guard<std::mutex> decisionGuard(m_pending->lock);
            m_pending->cancelled = true;
            m_pending->changed.notify_all();
        }
    }
    FSleepEvent.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool TIdleMonitorThread::isIdle(const QDateTime &lastActivity, const QDateTime &now, int idleTimeoutSeconds)
{
    // Last activity 10:00:00 and now 10:01:00 give 60, which is idle at 60; now 10:00:59 gives 59,
    // not idle. A clock set back gives a negative count, never idle.
    return lastActivity.secsTo(now) >= idleTimeoutSeconds;
}

QDateTime TIdleMonitorThread::now() const
{
    return m_options.now();
}

bool TIdleMonitorThread::looksIdle() const
{
    return isIdle(FConnection->LastActivity(), now(), m_options.idleTimeoutSeconds);
}

void TIdleMonitorThread::Execute()
{
    while (!m_terminated) {
        std::shared_ptr<Decision> decision;
        {
            std::unique_lock<std::mutex> guard(m_sleepLock);
            // True only when Stop has signalled; a timeout returns false and the idle check
            // follows.
            if (FSleepEvent.wait_for(guard, m_options.checkInterval, [this] { return m_signalled; }))
                return;
            if (!looksIdle())
                continue;
            // Shared by the worker, m_pending and the queued job, so a job that runs late still
            // finds its Decision alive.
            decision = std::make_shared<Decision>();
            m_pending = decision;
        }

        m_options.runOnUiThread([this, decision] {
            {
                const std::lock_guard<std::mutex> guard(decision->lock);
                if (decision->cancelled)
                    return;
            }
            try {
                DisconnectIfIdle();
            } catch (...) {
                // The monitor goes on watching; the next use reports a real problem.
            }
            const std::lock_guard<std::mutex> guard(decision->lock);
            decision->done = true;
            decision->changed.notify_all();
        });

        std::unique_lock<std::mutex> guard(decision->lock);
        // Waits with m_sleepLock released, so Stop can take that lock and cancel.
        decision->changed.wait(guard, [&] { return decision->done || decision->cancelled; });
        guard.unlock();
        const std::lock_guard<std::mutex> sleepGuard(m_sleepLock);
        // Cleared only if Stop has not already replaced or dropped it.
        if (m_pending == decision)
            m_pending.reset();
    }
}

void TIdleMonitorThread::DisconnectIfIdle()
{
    // Checked again on the user-interface thread, because activity may have been stamped after the
    // job was queued.
    if (!FConnection->Connected() || !looksIdle())
        return;
    // A transaction left open is work in progress: the idle time starts again.
    if (FConnection->InTransaction()) {
        FConnection->UpdateActivity();
        return;
    }
    FConnection->Close();
}

} // namespace vediv::db

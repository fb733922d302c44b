#pragma once

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vediv::db {

class TConexao;

// Closes a connection that has had no activity for a minute; its next use connects it again.
//
// A background thread wakes every check interval and reads only the connection's activity stamp
// (under the connection's lock). When the connection looks idle it hands the decision to the
// user-interface thread, which alone touches the connection: there the idle time is computed
// again, a connection inside a transaction has its stamp renewed instead, and an idle one is
// closed. Errors of that close are dropped; the monitor goes on watching.
class TIdleMonitorThread
{
public:
    // Queues a job on the user-interface thread; it may return before the job has run.
    using UiDispatcher = std::function<void(std::function<void()> job)>;

    struct Options
    {
        std::chrono::milliseconds checkInterval{10000};
        int idleTimeoutSeconds = 60;
        // The local time; a test passes a clock of its own.
        std::function<QDateTime()> now;
        // Empty: the application's event loop (the job is posted to the QCoreApplication instance).
        UiDispatcher runOnUiThread;
    };

    // Created stopped; Start() runs the thread. The connection is not owned.
    explicit TIdleMonitorThread(TConexao &AConnection);
    TIdleMonitorThread(TConexao &AConnection, Options options);
    // Wakes the thread at once, waits for it to end and drops a decision still queued.
    ~TIdleMonitorThread();
    TIdleMonitorThread(const TIdleMonitorThread &) = delete;
    TIdleMonitorThread &operator=(const TIdleMonitorThread &) = delete;

    void Start();
    // Asks the thread to end and waits until it has. Must run on the user-interface thread.
    void Stop();

    // Whole seconds from lastActivity to now reach the timeout.
    static bool isIdle(const QDateTime &lastActivity, const QDateTime &now, int idleTimeoutSeconds);

private:
    struct Decision;

    void Execute();
    void DisconnectIfIdle();
    bool looksIdle() const;
    QDateTime now() const;

    TConexao *FConnection;
    Options m_options;
    std::thread m_thread;
    std::mutex m_sleepLock;
    std::condition_variable FSleepEvent;
    bool m_signalled = false;
    std::atomic<bool> m_terminated{false};
    std::shared_ptr<Decision> m_pending; // guarded by m_sleepLock
};

} // namespace vediv::db

#pragma once

#include "db/ConnectionParameterList.h"
#include "db/TIdleMonitorThread.h"
#include "db/firebird/Database.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace vediv::db {

// The connection class of the system: every connection (the main window's, the data module's two
// and the one TestaConexao makes) is one of these.
//
// It keeps the connection's named parameter list, runs its before-connect step just before every
// connect (the first, on-demand ones and reconnections alike, so a changed year takes effect at
// the next connect), and then attaches with what the list holds. A statement or query used while
// the connection is closed connects it by itself. Closing commits open transactions; destroying it
// without a close (an error unwinding its owner) rolls them back, so half-done work is never saved.
// Fetching all rows, read-committed transactions and auto-committed lone statements are the layer's
// own ways.
class TConexao
{
public:
    using BeforeConnect = std::function<void(TConexao &)>;

    explicit TConexao(QString name = QString(), ConnectionParameterList params = {});
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    const QString &name() const { return m_name; }

    // Statements and queries are made on this; it outlives every close and reopen.
    firebird::Database &database() { return m_database; }

    ConnectionParameterList &Params() { return m_params; }
    const ConnectionParameterList &Params() const { return m_params; }

    void setBeforeConnect(BeforeConnect step) { m_beforeConnect = std::move(step); }

    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Runs the before-connect step, then attaches with the parameters. Nothing when connected,
    // unless the connection was lost since its last use (and no transaction is open): it is then
    // let go and connected again. A failure to attach reaches the caller and leaves the
    // connection closed.
    void Open();
    // Commits open transactions and detaches; nothing when closed. A connection that was lost is
    // simply let go, so the next use connects again.
    void Close();
    bool Connected() const { return m_database.isAttached(); }
    bool InTransaction() const { return m_database.inTransaction(); }

    // Stamps the time of the connection's latest activity. Safe from any thread.
    void UpdateActivity();
    QDateTime LastActivity() const;

    // Watches the connection and closes it after a minute without activity (nothing in this
    // program starts one; a long-lived tool may). The monitor lives until the connection goes.
    void StartIdleMonitor(TIdleMonitorThread::Options options = {});

private:
    bool answers();
    void StopIdleMonitor();

    QString m_name;
    ConnectionParameterList m_params;
    firebird::Database m_database;
    BeforeConnect m_beforeConnect;
    int m_tag = 0;
    mutable std::mutex m_activityLock;
    QDateTime m_lastActivity;
    std::unique_ptr<TIdleMonitorThread> FMonitorThread;
};

} // namespace vediv::db

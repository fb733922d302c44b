#include "db/TConexao.h"

#include "db/firebird/Status.h"

namespace vediv::db {

TConexao::TConexao(QString name, ConnectionParameterList params) : m_name(std::move(name)), m_params(std::move(params))
{
    m_database.setConnectHandler([this](firebird::Database &) { Open(); });
    UpdateActivity();
}

TConexao::~TConexao()
{
    StopIdleMonitor();
    // Going away may be an error unwinding the owner: the database's own destructor then rolls back what is still
    // open and detaches. Only an explicit Close() commits.
}

bool TConexao::answers()
{
    // A call found it gone: nothing more is asked of that line.
    if (m_database.connectionLost())
        return false;
    firebird::Status status;
    m_database.attachment()->ping(status.get());
    return !status.failed();
}

void TConexao::Open()
{
    if (Connected()) {
        // A connection lost since its last use (server restarted, network dropped, attachment
        // shut down) is connected again. Not inside a transaction: its work would be lost
        // without a word, so the failure of its next statement tells the caller instead.
        if (InTransaction() || answers())
            return;
        Close();
    }
    if (m_beforeConnect)
        m_beforeConnect(*this);
    // The step may have connected through a statement of its own.
    if (Connected())
        return;
    m_database.setParams(m_params.toClientParams());
    m_database.attach();
    UpdateActivity();
}

void TConexao::Close()
{
    m_database.detach();
}

void TConexao::UpdateActivity()
{
    const QDateTime now = QDateTime::currentDateTime();
    const std::lock_guard<std::mutex> guard(m_activityLock);
    m_lastActivity = now;
}

QDateTime TConexao::LastActivity() const
{
    const std::lock_guard<std::mutex> guard(m_activityLock);
    return m_lastActivity;
}

void TConexao::StartIdleMonitor(TIdleMonitorThread::Options options)
{
    StopIdleMonitor();
    FMonitorThread = std::make_unique<TIdleMonitorThread>(*this, std::move(options));
    FMonitorThread->Start();
}

void TConexao::StopIdleMonitor()
{
    if (!FMonitorThread)
        return;
    FMonitorThread->Stop();
    FMonitorThread.reset();
}

} // namespace vediv::db

/*
 * Collects analytics commands and, on Execute, posts each one to the worker in the order it was
 * added.
 */
#include "analytics/TGoogleAnalyticsInvoker.h"

#include "analytics/AnalyticsWorker.h"

namespace vediv::analytics {

TGoogleAnalyticsInvoker::TGoogleAnalyticsInvoker(AnalyticsWorker *worker) : m_worker(worker) { }

void TGoogleAnalyticsInvoker::Add(std::shared_ptr<ICommand> command)
{
    m_commands.append(std::move(command));
}

void TGoogleAnalyticsInvoker::Execute()
{
    // The pending list is emptied before the worker check, so with no worker the batch is dropped
    // rather than kept for a later Execute.
    const QList<std::shared_ptr<ICommand>> commands = std::exchange(m_commands, {});
    if (m_worker == nullptr)
        return;
    for (const std::shared_ptr<ICommand> &command : commands)
        m_worker->post(command);
}

} // namespace vediv::analytics

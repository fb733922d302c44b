#pragma once

#include "analytics/ICommand.h"

#include <QList>

#include <memory>

namespace vediv::analytics {

class AnalyticsWorker;

// Hands commands to the client's worker thread, which runs them in order. A worker that is
// absent (the client is switched off) or already closed drops them.
class TGoogleAnalyticsInvoker
{
public:
    explicit TGoogleAnalyticsInvoker(AnalyticsWorker *worker);

    void Add(std::shared_ptr<ICommand> command);
    // Queues every command added and returns at once.
    void Execute();

private:
    AnalyticsWorker *m_worker;
    QList<std::shared_ptr<ICommand>> m_commands;
};

} // namespace vediv::analytics

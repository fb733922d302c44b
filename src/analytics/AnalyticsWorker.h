#pragma once

#include "analytics/ICommand.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace vediv::analytics {

// The one thread that prepares and sends the client's requests, in the order they were reported.
// The thread keeps what it works on (the queue and the command in hand) in state of its own, so
// that it can be left to finish by itself when the client goes.
class AnalyticsWorker
{
public:
    // onAbandon is called when close() gives up waiting: it should make the request in flight end
    // at once.
    explicit AnalyticsWorker(std::function<void()> onAbandon = {});
    // Closes with the usual wait when nobody did; on the worker's own thread, only lets it go.
    ~AnalyticsWorker();
    AnalyticsWorker(const AnalyticsWorker &) = delete;
    AnalyticsWorker &operator=(const AnalyticsWorker &) = delete;

    // Queues a command; false once the worker is closed.
    bool post(std::shared_ptr<ICommand> command);
    // Whether every queued command has run, waiting up to the limit for it.
    bool waitUntilIdle(std::chrono::milliseconds limit);
    // Waits up to the limit for the queued commands to run. After it, the commands not started
    // are dropped, onAbandon is called and the thread is left to end by itself.
    void close(std::chrono::milliseconds limit);

    static constexpr std::chrono::milliseconds closeWait{500};

private:
    struct State;
    static void run(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    std::function<void()> m_onAbandon;
    std::thread m_thread;
};

} // namespace vediv::analytics

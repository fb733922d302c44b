#include "analytics/AnalyticsWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vediv::analytics {

struct AnalyticsWorker::State
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<ICommand>> queue;
    bool busy = false;
    bool closed = false;

    bool idle() const { return queue.empty() && !busy; }
};

AnalyticsWorker::AnalyticsWorker(std::function<void()> onAbandon)
    : m_state(std::make_shared<State>()), m_onAbandon(std::move(onAbandon)), m_thread(&AnalyticsWorker::run, m_state)
{
}

AnalyticsWorker::~AnalyticsWorker()
{
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // The last command in hand held the last reference to the client: the thread is about to
        // go back to its queue, where it finds the worker closed and ends.
        {
            const std::lock_guard lock(m_state->mutex);
            m_state->closed = true;
        }
        m_thread.detach();
        return;
    }
    close(closeWait);
}

bool AnalyticsWorker::post(std::shared_ptr<ICommand> command)
{
    {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->closed)
            return false;
        m_state->queue.push_back(std::move(command));
    }
    m_state->changed.notify_all();
    return true;
}

bool AnalyticsWorker::waitUntilIdle(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, limit, [this] { return m_state->idle(); });
}

void AnalyticsWorker::close(std::chrono::milliseconds limit)
{
    std::deque<std::shared_ptr<ICommand>> dropped;
    bool idle = false;
    {
        std::unique_lock lock(m_state->mutex);
        idle = m_state->changed.wait_for(lock, limit, [this] { return m_state->idle(); });
        m_state->closed = true;
        dropped.swap(m_state->queue);
    }
    m_state->changed.notify_all();
    dropped.clear();
    if (!m_thread.joinable())
        return;
    if (idle) {
        m_thread.join();
        return;
    }
    if (m_onAbandon)
        m_onAbandon();
    m_thread.detach();
}

void AnalyticsWorker::run(std::shared_ptr<State> state)
{
    for (;;) {
        std::shared_ptr<ICommand> command;
        {
            std::unique_lock lock(state->mutex);
            state->changed.wait(lock, [&state] { return state->closed || !state->queue.empty(); });
            if (state->closed)
                return;
            command = std::move(state->queue.front());
            state->queue.pop_front();
            state->busy = true;
        }
        try {
            command->Execute();
        } catch (...) {
            // A report that fails is lost; nothing reaches the clerk.
        }
        // Let go of the command (and the client it holds) while still counted as busy, so that
        // an idle worker holds nothing.
        command.reset();
        {
            const std::lock_guard lock(state->mutex);
            state->busy = false;
        }
        state->changed.notify_all();
    }
}

} // namespace vediv::analytics

#include "RecordingCommandHost.h"
#include "TestInstallation.h"
#include "db/ActivityQuery.h"
#include "db/MainWindowConnection.h"
#include "db/TConexao.h"
#include "db/TIdleMonitorThread.h"
#include "db/firebird/Query.h"
#include "db/firebird/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

using namespace vediv;
using connections_test::TestInstallation;
using namespace std::chrono_literals;

namespace {

// Stands in for the window's event loop: jobs that the monitor hands over wait here until the
// test (the user-interface thread) runs them.
class JobQueue
{
public:
    void post(std::function<void()> job)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_jobs.push_back(std::move(job));
        m_changed.notify_all();
    }
    // Waits for the next job (a generous bound keeps a broken monitor from hanging the suite).
    std::function<void()> take()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_changed.wait_for(guard, 60s, [this] { return !m_jobs.empty(); }))
            return {};
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        return job;
    }
    bool runNext()
    {
        auto job = take();
        if (!job)
            return false;
        job();
        return true;
    }
    bool empty() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_jobs.empty();
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
};

// The current time moved on by a number of seconds; counts how often the monitor looked.
struct ShiftedClock
{
    std::atomic<int> shiftSeconds{0};
    std::atomic<int> reads{0};
    std::mutex lock;
    std::condition_variable readsChanged;

    QDateTime now()
    {
        const QDateTime value = QDateTime::currentDateTime().addSecs(shiftSeconds);
        ++reads;
        readsChanged.notify_all();
        return value;
    }
    // False when the monitor has not looked that often within a generous bound (it never runs).
    [[nodiscard]] bool waitForReads(int count)
    {
        std::unique_lock<std::mutex> guard(lock);
        return readsChanged.wait_for(guard, 60s, [&] { return reads >= count; });
    }
};

class IdleMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::SettingsPaths::resetProfileMemory();
        installation.writeLocalIni(QStringLiteral("2026"));
        installation.createYearly(QStringLiteral("2026"));
        conexao = db::MainWindowConnection::create({.paths = installation.paths(), .host = &host});
        conexao->Open();
    }

    void startMonitor(std::chrono::milliseconds interval = 5ms)
    {
        db::TIdleMonitorThread::Options options;
        options.checkInterval = interval;
        options.now = [this] { return clock.now(); };
        options.runOnUiThread = [this](std::function<void()> job) { jobs.post(std::move(job)); };
        conexao->StartIdleMonitor(options);
    }

    TestInstallation installation;
    vediv::testing::RecordingCommandHost host;
    ShiftedClock clock;
    JobQueue jobs;
    std::unique_ptr<db::TConexao> conexao;
};

TEST(IdleRuleTest, AMinuteOfWholeSecondsIsIdle)
{
    const QDateTime last(QDate(2026, 3, 2), QTime(10, 0, 0, 500));
    const std::pair<qint64, bool> cases[] = {
        {0, false},     {59'000, false},   {59'999, false},  {60'000, true},
        {61'000, true}, {3'600'000, true}, {-60'000, false},
    };
    for (const auto &[elapsedMs, idle] : cases)
        EXPECT_EQ(db::TIdleMonitorThread::isIdle(last, last.addMSecs(elapsedMs), 60), idle) << elapsedMs;
}

TEST_F(IdleMonitorTest, AConnectionIdleForAMinuteIsClosedAndComesBackAtItsNextUse)
{
    clock.shiftSeconds = 60;
    startMonitor();
    ASSERT_TRUE(jobs.runNext());
    EXPECT_FALSE(conexao->Connected());

    clock.shiftSeconds = 0;
    db::ActivityQuery q(*conexao, QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"));
    q.open();
    EXPECT_TRUE(conexao->Connected());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(IdleMonitorTest, FiftyNineSecondsAreNotIdle)
{
    clock.shiftSeconds = 59;
    startMonitor();
    ASSERT_TRUE(clock.waitForReads(5)) << "the monitor never looked at the connection";
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(conexao->Connected());
}

TEST_F(IdleMonitorTest, AnOpenTransactionKeepsTheConnectionAndRenewsItsStamp)
{
    firebird::Transaction transaction(conexao->database());
    clock.shiftSeconds = 600;
    startMonitor();
    const QDateTime before = conexao->LastActivity();
    QThread::msleep(20);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(jobs.runNext());
    EXPECT_TRUE(conexao->Connected());
    EXPECT_TRUE(transaction.isActive());
    EXPECT_GT(conexao->LastActivity(), before);
}

TEST_F(IdleMonitorTest, AClosedConnectionIsLeftAlone)
{
    conexao->Close();
    clock.shiftSeconds = 600;
    startMonitor();
    ASSERT_TRUE(jobs.runNext());
    EXPECT_FALSE(conexao->Connected());
}

TEST_F(IdleMonitorTest, StoppingDropsADecisionStillQueued)
{
    clock.shiftSeconds = 60;
    startMonitor();
    auto stale = jobs.take();
    ASSERT_TRUE(stale);
    conexao.reset();
    // Runs after the connection and its monitor are gone: it must touch neither.
    stale();
}

TEST_F(IdleMonitorTest, StoppingDoesNotWaitForTheNextCheck)
{
    // The promise: closing the connection wakes its monitor instead of waiting out the check
    // interval (three minutes here). The bound is a third of that, far above any machine's pace.
    startMonitor(std::chrono::minutes(3));
    // Lets the thread reach its sleep, where only the wake-up can end it early.
    QThread::msleep(200);
    QElapsedTimer stopping;
    stopping.start();
    conexao.reset();
    EXPECT_LT(stopping.elapsed(), 60000) << "the monitor slept until its next check";
}

TEST_F(IdleMonitorTest, WithoutADispatcherTheApplicationsEventLoopClosesTheConnection)
{
    int argc = 1;
    char name[] = "test_db_connections";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    clock.shiftSeconds = 60;
    db::TIdleMonitorThread::Options options;
    options.checkInterval = 5ms;
    options.now = [this] { return clock.now(); };
    conexao->StartIdleMonitor(options);
    // A generous bound only keeps a broken hand-over from hanging the suite.
    QElapsedTimer waited;
    waited.start();
    while (conexao->Connected() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(conexao->Connected());
    conexao.reset();
}

TEST_F(IdleMonitorTest, QueriesOfTheConnectionStampItsActivityAndPlainOnesDoNot)
{
    QDateTime before = conexao->LastActivity();
    QThread::msleep(20);
    db::ActivityQuery stamped(*conexao, QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"));
    stamped.open();
    EXPECT_GT(conexao->LastActivity(), before);

    before = conexao->LastActivity();
    QThread::msleep(20);
    firebird::Query plain(conexao->database(), QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"));
    plain.open();
    EXPECT_EQ(conexao->LastActivity(), before);
}

} // namespace

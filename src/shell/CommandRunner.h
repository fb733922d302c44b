#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>

class QThread;

namespace vediv::shell {

class MainWindowCommandHost;

// Runs the main window's commands one at a time: a click while another command runs is ignored,
// and a failure that escapes a command goes to the application's handler instead of ending the
// event that started it.
//
// A long run (an export, a check) does its database and file work on a thread of its own, so that
// the window keeps painting and listening; the window's connection is handed to that thread for
// the run and used by nothing else meanwhile. "Cancelar" stops it at its next progress point and
// stops the database call in progress; the stopped run writes nothing and says so.
class CommandRunner : public QObject
{
    Q_OBJECT

public:
    explicit CommandRunner(QObject *parent = nullptr);
    // A run still going is stopped and waited for.
    ~CommandRunner() override;

    // True while a command runs, on the window's thread or on its own.
    bool running() const { return m_running || m_thread != nullptr; }
    // True while a command runs on its own thread.
    bool runningInBackground() const { return m_thread != nullptr; }

    void run(const std::function<void()> &command);

    // Starts `work` on a thread of its own and returns at once; nothing when a run goes on already.
    // The work talks to the clerk through `host`, which takes each call back to the window's
    // thread. `done` runs on the window's thread after the work ended without failure or stop.
    void runInBackground(MainWindowCommandHost &host, std::function<void()> work, std::function<void()> done = {});

    // "Cancelar": the run stops at its next progress point, its database call in progress is
    // stopped, and once it has unwound the clerk is told that nothing was written.
    void stop();
    // Stops the run and waits, with the window's events still handled, until it has unwound;
    // nothing is told (the window is closing).
    void stopAndWait();

    // How the run's database call is stopped, how that stop is forgotten once the run ended, and
    // how a call that the stop did not end within AbortAfterMs is aborted (its connection given up).
    void setDatabaseStop(std::function<void()> cancelCall, std::function<void()> forgetCancel,
                         std::function<void()> abortCall = {});
    static constexpr int AbortAfterMs = 5000;

    // "Execução interrompida; nenhum arquivo foi gravado."
    static QString MensagemInterrompida();

signals:
    // A run started (true) or ended (false); the window disables its other commands meanwhile.
    void runningChanged(bool running);

private:
    void finishBackground();

    bool m_running = false;
    QThread *m_thread = nullptr;
    MainWindowCommandHost *m_host = nullptr;
    std::function<void()> m_done;
    std::exception_ptr m_failure;
    bool m_cancelled = false;
    bool m_stopRequested = false;
    bool m_quiet = false;
    std::function<void()> m_cancelCall;
    std::function<void()> m_forgetCancel;
    std::function<void()> m_abortCall;
    // Counts the runs, so that a late abort never reaches a run that started after the stop.
    unsigned m_runNumber = 0;
};

} // namespace vediv::shell

#pragma once

#include "core/ICommandHost.h"

#include <QElapsedTimer>
#include <QPointer>

#include <exception>
#include <functional>
#include <map>

class QLabel;
class QProgressBar;
class QWidget;

namespace vediv::shell {

// The window's side of a command: boxes through the window's dialogs, the command's own wait panel,
// progress bar and the busy cursor, and the page's control of each input a command refuses.
//
// A command may run on a thread of its own (CommandRunner::runInBackground). Its calls then come
// back to the window's thread: boxes, questions and the wait feedback in the order the command
// makes them, the command waiting for each answer; progress without waiting, at most every
// RunProgressInterval ms. Once the run is asked to stop (Cancellation), the next call stops it.
//
// On the window's thread progress arrives once per row; painting the bar and processing pending
// messages that often would cost more than the row itself, so both happen at most every
// ProgressInterval ms (and always for the first call after the command started and for the last row).
class MainWindowCommandHost : public ICommandHost
{
public:
    static constexpr int ProgressInterval = 100;
    static constexpr int RunProgressInterval = 50;

    MainWindowCommandHost(QWidget &window, IDialogs &boxes, QWidget *waitPanel, QProgressBar *progressBar);
    ~MainWindowCommandHost() override;

    MainWindowCommandHost(const MainWindowCommandHost &) = delete;
    MainWindowCommandHost &operator=(const MainWindowCommandHost &) = delete;

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok) override;
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override;
    // The focus goes to the input's control; a list opens instead.
    void refuseInput(CommandInput input) override;
    // The page's control of an input.
    void mapInput(CommandInput input, QWidget *control);
    void setBusy(bool busy) override;
    void reportProgress(int position, int total) override;
    // The bar turns busy and the wait label names the step until the next count.
    void reportStep(const QString &step) override;
    void showErrorList(const QStringList &lines) override;

    bool isBusy() const { return m_busy; }
    QWidget &window() const { return m_window; }

    // The wait label's text while the run waits for its query.
    static QString queryText();

    // Runs `call` on the window's thread (at once when already there); from a run's thread it waits
    // for it, and a stop request ends the run instead of calling. What `call` throws is thrown here.
    void runOnWindowThread(const std::function<void()> &call);

private:
    // True when called from a thread other than the window's.
    bool offThread() const;
    // Runs `call` on the window's thread and waits for it; a stop request ends the run instead.
    void onWindowThread(const std::function<void()> &call);
    void showProgress(int position, int total);
    void showStep(const QString &step);
    void restoreCursor();

    QWidget &m_window;
    IDialogs &m_boxes;
    QPointer<QWidget> m_waitPanel;
    QPointer<QLabel> m_waitLabel;
    QString m_waitText;
    QPointer<QProgressBar> m_progressBar;
    std::map<CommandInput, QPointer<QWidget>> m_inputs;
    QElapsedTimer m_sinceEvents;
    bool m_busy = false;
    bool m_cursorSet = false;
};

} // namespace vediv::shell

#pragma once

#include "core/ICommandHost.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressBar;
class QWidget;

namespace vediv::shell {

class IMessageBoxes;

// The window's side of a command: boxes through IMessageBoxes, the command's own wait panel,
// progress bar and the busy cursor, focus and drop-down by control name.
//
// Progress arrives once per row; painting the bar and processing pending messages that often
// would cost more than the row itself, so both happen at most every ProgressInterval ms (and
// always for the first call after the command started and for the last row).
class MainWindowCommandHost : public ICommandHost
{
public:
    static constexpr int ProgressInterval = 100;

    MainWindowCommandHost(QWidget &window, IMessageBoxes &boxes, QWidget *waitPanel, QProgressBar *progressBar);
    ~MainWindowCommandHost() override;

    MainWindowCommandHost(const MainWindowCommandHost &) = delete;
    MainWindowCommandHost &operator=(const MainWindowCommandHost &) = delete;

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok) override;
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override;
    void focusControl(const QString &controlName) override;
    void dropDownControl(const QString &controlName) override;
    void setBusy(bool busy) override;
    void reportProgress(int position, int total) override;
    void showErrorList(const QStringList &lines) override;

    bool isBusy() const { return m_busy; }

private:
    void restoreCursor();

    QWidget &m_window;
    IMessageBoxes &m_boxes;
    QPointer<QWidget> m_waitPanel;
    QPointer<QProgressBar> m_progressBar;
    QElapsedTimer m_sinceEvents;
    bool m_busy = false;
    bool m_cursorSet = false;
};

} // namespace vediv::shell

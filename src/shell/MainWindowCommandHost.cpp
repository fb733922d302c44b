#include "shell/MainWindowCommandHost.h"

#include "shell/IMessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QWidget>

namespace vediv::shell {

MainWindowCommandHost::MainWindowCommandHost(QWidget &window, IMessageBoxes &boxes, QWidget *waitPanel,
                                             QProgressBar *progressBar)
    : m_window(window), m_boxes(boxes), m_waitPanel(waitPanel), m_progressBar(progressBar)
{
}

MainWindowCommandHost::~MainWindowCommandHost()
{
    restoreCursor();
}

MessageAnswer MainWindowCommandHost::showMessage(const QString &text, const QString &caption, MessageIcon icon,
                                                 MessageButtons buttons)
{
    return m_boxes.showMessage(&m_window, text, caption, icon, buttons);
}

std::optional<QString> MainWindowCommandHost::askText(const QString &caption, const QString &prompt,
                                                      const QString &initial)
{
    return m_boxes.askText(&m_window, caption, prompt, initial);
}

void MainWindowCommandHost::focusControl(const QString &controlName)
{
    if (auto *control = m_window.findChild<QWidget *>(controlName))
        control->setFocus(Qt::OtherFocusReason);
}

void MainWindowCommandHost::dropDownControl(const QString &controlName)
{
    if (auto *list = m_window.findChild<QComboBox *>(controlName))
        list->showPopup();
}

void MainWindowCommandHost::setBusy(bool busy)
{
    m_busy = busy;
    if (m_progressBar)
        m_progressBar->setValue(m_progressBar->minimum());
    if (busy) {
        if (m_waitPanel) {
            m_waitPanel->show();
            m_waitPanel->raise();
            // The query runs before the first row arrives: the panel must be on screen already.
            m_waitPanel->repaint();
        }
        if (!m_cursorSet) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_cursorSet = true;
        }
        m_sinceEvents.invalidate();
    } else {
        if (m_waitPanel)
            m_waitPanel->hide();
        restoreCursor();
    }
}

void MainWindowCommandHost::reportProgress(int position, int total)
{
    const bool lastRow = total > 0 && position >= total;
    if (m_sinceEvents.isValid() && !lastRow && m_sinceEvents.elapsed() < ProgressInterval)
        return;
    if (total > 0 && m_progressBar) {
        m_progressBar->setMaximum(total);
        m_progressBar->setValue(position);
    }
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

void MainWindowCommandHost::showErrorList(const QStringList &lines)
{
    m_boxes.showErrorList(&m_window, lines);
}

void MainWindowCommandHost::restoreCursor()
{
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

} // namespace vediv::shell

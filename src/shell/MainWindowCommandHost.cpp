#include "shell/MainWindowCommandHost.h"

#include "core/Cancellation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QWidget>

namespace vediv::shell {

MainWindowCommandHost::MainWindowCommandHost(QWidget &window, IDialogs &boxes, QWidget *waitPanel,
                                             QProgressBar *progressBar)
    : m_window(window), m_boxes(boxes), m_waitPanel(waitPanel), m_progressBar(progressBar)
{
    if (waitPanel) {
        m_waitLabel = waitPanel->findChild<QLabel *>();
        if (m_waitLabel)
            m_waitText = m_waitLabel->text();
    }
}

MainWindowCommandHost::~MainWindowCommandHost()
{
    restoreCursor();
}

QString MainWindowCommandHost::queryText()
{
    return QStringLiteral("Executando consulta…");
}

bool MainWindowCommandHost::offThread() const
{
    return QThread::currentThread() != m_window.thread();
}

void MainWindowCommandHost::onWindowThread(const std::function<void()> &call)
{
    Cancellation::throwIfRequested();
    bool stopped = false;
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        &m_window,
        [&] {
            // Asked to stop while the call waited in the queue: no box after the Cancelar.
            if (Cancellation::requested()) {
                stopped = true;
                return;
            }
            try {
                call();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (stopped)
        Cancellation::throwIfRequested();
    if (failure)
        std::rethrow_exception(failure);
}

void MainWindowCommandHost::runOnWindowThread(const std::function<void()> &call)
{
    if (offThread())
        onWindowThread(call);
    else
        call();
}

MessageAnswer MainWindowCommandHost::showMessage(const QString &text, const QString &caption, MessageIcon icon,
                                                 MessageButtons buttons)
{
    if (offThread()) {
        MessageAnswer answer = MessageAnswer::Ok;
        onWindowThread([&] { answer = showMessage(text, caption, icon, buttons); });
        return answer;
    }
    return m_boxes.showMessage(text, caption, icon, buttons);
}

std::optional<QString> MainWindowCommandHost::askText(const QString &caption, const QString &prompt,
                                                      const QString &initial)
{
    if (offThread()) {
        std::optional<QString> answer;
        onWindowThread([&] { answer = askText(caption, prompt, initial); });
        return answer;
    }
    return m_boxes.askText(caption, prompt, initial);
}

void MainWindowCommandHost::mapInput(CommandInput input, QWidget *control)
{
    m_inputs[input] = control;
}

void MainWindowCommandHost::refuseInput(CommandInput input)
{
    if (offThread()) {
        onWindowThread([&] { refuseInput(input); });
        return;
    }
    const auto found = m_inputs.find(input);
    QWidget *control = found == m_inputs.end() ? nullptr : found->second.data();
    if (!control)
        return;
    if (auto *list = qobject_cast<QComboBox *>(control))
        list->showPopup();
    else
        control->setFocus(Qt::OtherFocusReason);
}

void MainWindowCommandHost::setBusy(bool busy)
{
    if (offThread()) {
        m_sinceEvents.invalidate();
        onWindowThread([&] { setBusy(busy); });
        return;
    }
    m_busy = busy;
    if (m_progressBar) {
        // The bar may have been left waiting for the query (no range).
        if (m_progressBar->maximum() == 0)
            m_progressBar->setRange(0, 100);
        m_progressBar->setValue(m_progressBar->minimum());
    }
    if (m_waitLabel)
        m_waitLabel->setText(m_waitText);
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
    if (offThread()) {
        // The run's progress points are where a stop request is obeyed.
        Cancellation::throwIfRequested();
        const bool lastRow = total > 0 && position >= total;
        const bool query = total <= 0;
        if (!query && m_sinceEvents.isValid() && !lastRow && m_sinceEvents.elapsed() < RunProgressInterval)
            return;
        m_sinceEvents.start();
        // Not waited for: the window paints the bar while the run goes on.
        QMetaObject::invokeMethod(
            &m_window, [this, position, total] { showProgress(position, total); }, Qt::QueuedConnection);
        return;
    }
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

void MainWindowCommandHost::reportStep(const QString &step)
{
    if (offThread()) {
        Cancellation::throwIfRequested();
        // Not waited for, and never held back: the step lasts long enough to be seen.
        QMetaObject::invokeMethod(
            &m_window, [this, step] { showStep(step); }, Qt::QueuedConnection);
        return;
    }
    showStep(step);
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

void MainWindowCommandHost::showStep(const QString &step)
{
    // A step that arrives after the run put its feedback away changes nothing.
    if (!m_busy)
        return;
    if (m_progressBar)
        m_progressBar->setRange(0, 0);
    if (m_waitLabel)
        m_waitLabel->setText(step);
}

void MainWindowCommandHost::showProgress(int position, int total)
{
    // A report that arrives after the run put its feedback away changes nothing.
    if (!m_busy)
        return;
    if (total <= 0) {
        // The query gives no count until its rows come: a busy bar, and what the run waits for.
        if (m_progressBar)
            m_progressBar->setRange(0, 0);
        if (m_waitLabel)
            m_waitLabel->setText(queryText());
        return;
    }
    if (m_waitLabel && m_waitLabel->text() != m_waitText)
        m_waitLabel->setText(m_waitText);
    if (m_progressBar) {
        if (m_progressBar->minimum() != 0 || m_progressBar->maximum() != total)
            m_progressBar->setRange(0, total);
        m_progressBar->setValue(position);
    }
}

void MainWindowCommandHost::showErrorList(const QStringList &lines)
{
    if (offThread()) {
        onWindowThread([&] { showErrorList(lines); });
        return;
    }
    m_boxes.showErrorList(lines);
}

void MainWindowCommandHost::restoreCursor()
{
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

} // namespace vediv::shell

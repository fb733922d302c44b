#pragma once

#include "core/IDialogs.h"

#include <QPointer>

class QWidget;

namespace vediv::shell {

// The real boxes: QMessageBox with Portuguese buttons, the input box and the error-list window.
// Each box is owned by the window in front: the modal dialog that is up (the parameters window,
// a report preview), else the active window, else the main window given here (none gives an
// unowned box).
class QtMessageBoxes : public IDialogs
{
public:
    explicit QtMessageBoxes(QWidget *mainWindow = nullptr);

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok) override;
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override;
    void showErrorList(const QStringList &lines) override;

    // The owner the next box gets.
    QWidget *owner() const;

    // The text as a box shows it: each "\r\n", and each single "\r" or "\n", one line break.
    static QString displayText(const QString &text);

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace vediv::shell

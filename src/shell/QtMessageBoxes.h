#pragma once

#include "shell/IMessageBoxes.h"

namespace vediv::shell {

// The real boxes: QMessageBox with Portuguese buttons, and the error-list window.
class QtMessageBoxes : public IMessageBoxes
{
public:
    MessageAnswer showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons) override;
    std::optional<QString> askText(QWidget *parent, const QString &caption, const QString &prompt,
                                   const QString &initial) override;
    void showErrorList(QWidget *parent, const QStringList &lines) override;

    // The text as a box shows it: each "\r\n", and each single "\r" or "\n", one line break.
    static QString displayText(const QString &text);
};

} // namespace vediv::shell

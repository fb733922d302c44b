#pragma once

#include "core/ICommandHost.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vediv::shell {

// The modal boxes the window shows the clerk. The program uses real dialogs (QtMessageBoxes);
// tests record the boxes and answer them.
class IMessageBoxes
{
public:
    virtual ~IMessageBoxes() = default;

    // A message box owned by parent. `text` may hold "\r" or "\r\n" line breaks.
    virtual MessageAnswer showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                                      MessageButtons buttons) = 0;

    // An input box; none when the clerk cancels.
    virtual std::optional<QString> askText(QWidget *parent, const QString &caption, const QString &prompt,
                                           const QString &initial) = 0;

    // The error-list window (TFrmErro) with these lines, modal.
    virtual void showErrorList(QWidget *parent, const QStringList &lines) = 0;
};

} // namespace vediv::shell

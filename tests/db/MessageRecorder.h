#pragma once

#include "core/ICommandHost.h"

#include <QString>

#include <optional>
#include <vector>

namespace connections_test {

// Stands in for the window's message boxes: the connections only ever show messages.
class MessageRecorder : public vediv::ICommandHost
{
public:
    struct Message
    {
        QString text;
        QString caption;
        vediv::MessageIcon icon;
        vediv::MessageButtons buttons;
    };

    std::vector<Message> messages;

    vediv::MessageAnswer showMessage(const QString &text, const QString &caption, vediv::MessageIcon icon,
                                     vediv::MessageButtons buttons) override
    {
        messages.push_back({text, caption, icon, buttons});
        return buttons == vediv::MessageButtons::Ok ? vediv::MessageAnswer::Ok : vediv::MessageAnswer::No;
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return std::nullopt; }
    void focusControl(const QString &) override {}
    void dropDownControl(const QString &) override {}
    void setBusy(bool) override {}
    void reportProgress(int, int) override {}
    void showErrorList(const QStringList &) override {}
};

} // namespace connections_test

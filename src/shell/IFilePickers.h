#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vediv::shell {

// The file and folder pickers of the window; tests answer them without a dialog.
class IFilePickers
{
public:
    virtual ~IFilePickers() = default;

    // A file to open; none when the clerk cancels. `filter` is in Qt's form ("Nome (*.ext)").
    virtual std::optional<QString> pickFile(QWidget *parent, const QString &title, const QString &filter,
                                            const QString &initialFolder) = 0;

    // An existing folder; none when the clerk cancels.
    virtual std::optional<QString> pickFolder(QWidget *parent, const QString &title) = 0;
    // A file to write (it may exist); none when the clerk cancels.
    virtual std::optional<QString> pickSaveFile(QWidget *parent, const QString &title, const QString &filter,
                                                const QString &suggestedName) = 0;
};

} // namespace vediv::shell

#pragma once

#include "shell/IFilePickers.h"

namespace vediv::shell {

// The real pickers: QFileDialog.
class QtFilePickers : public IFilePickers
{
public:
    std::optional<QString> pickFile(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &initialFolder) override;
    std::optional<QString> pickFolder(QWidget *parent, const QString &title) override;
    std::optional<QString> pickSaveFile(QWidget *parent, const QString &title, const QString &filter,
                                        const QString &suggestedName) override;
};

} // namespace vediv::shell

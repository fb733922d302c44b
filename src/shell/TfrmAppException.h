#pragma once

#include "shell/TForm.h"

namespace vediv::shell {

// The window that carries the application's exception handler: one per process, never shown.
class TfrmAppException : public TForm
{
    Q_OBJECT

public:
    explicit TfrmAppException(QWidget *parent = nullptr);
};

} // namespace vediv::shell

#include "shell/TfrmAppException.h"

namespace vediv::shell {

TfrmAppException::TfrmAppException(QWidget *parent) : TForm(parent) { }

} // namespace vediv::shell

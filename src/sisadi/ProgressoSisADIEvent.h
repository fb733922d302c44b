#pragma once

#include <QString>

#include <functional>

namespace vediv::sisadi {

// Progress of a SisADI run: (position, total, message). The caller may leave it empty; the
// service calls it with (0, 0, message) before its query and with (n, total, message) per row.
using TProgressoSisADIEvent = std::function<void(int position, int total, const QString &message)>;

} // namespace vediv::sisadi

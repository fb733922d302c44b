#pragma once

#include "core/IDialogs.h"

#include <QString>

namespace vediv {

// The exports' rule for the folder of a typed output path: when it does not exist the clerk is asked
// "A Pasta "…" não foi encontrada ! Deseja Criá-la ?" and it is made on Yes (made without a question where no
// one can answer, as a clerk who agrees would). True when the file may be written: no folder part, the
// folder exists, or it was made or asked for. On No the clerk is told "Você optou por não criar a Pasta "…".
// Selecione uma pasta existente." and it is false. A folder that cannot be made is not told here: writing the
// file tells it.
bool offerToCreateFolder(const QString &typedPath, IDialogs &boxes, bool canAsk = true);

} // namespace vediv

#pragma once

namespace vediv::ordemcronologica {

// Whether paying an item breaks the chronological order, and how.
enum class TQuebraTipo : int {
    qtSemQuebra = 0,
    qtQuebra = 1,              // an earlier item is still unpaid at this payment date
    qtQuebraPorInfluencia = 2, // a later item was paid before this payment date
};

} // namespace vediv::ordemcronologica

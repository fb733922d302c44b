#pragma once

#include <QString>

namespace vediv::ordemcronologica {

// A creditor's CPF or CNPJ as a public listing may show it: a CPF masked as the federal
// government's listings mask it ("***.456.789-**", the fourth to ninth digits), a CNPJ in full
// ("12.345.678/0001-95"). A document of any other length could be a mistyped CPF and is not shown.
QString MascararDocumento(const QString &insmf);

} // namespace vediv::ordemcronologica

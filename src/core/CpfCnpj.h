#pragma once

#include <QStringView>

namespace vediv {

// True when the digits are a CPF (11) or a CNPJ (14) whose two check digits are right (modulo 11,
// as the Receita Federal computes them) and that is not one digit repeated, which the Receita
// never issues and the court's programs refuse.
bool CpfCnpjValido(QStringView digitos);

} // namespace vediv

#include "sisadi/SisADIParametros.h"

namespace vediv::sisadi {

TSisADIParametros TSisADIParametros::CriarPadrao()
{
    TSisADIParametros p;
    p.Exercicio = 2026;
    p.DataInicial = Date::fromYmd(2026, 1, 1);
    p.DataFinal = Date::fromYmd(2026, 12, 31);
    return p;
}

} // namespace vediv::sisadi

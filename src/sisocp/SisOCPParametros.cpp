#include "sisocp/SisOCPParametros.h"

namespace vediv::sisocp {

TSisOCPParametros TSisOCPParametros::CriarPadrao()
{
    TSisOCPParametros p;
    p.Exercicio = 2026;
    p.Semestre = 0;
    p.DataInicial = Date::fromYmd(2026, 1, 1);
    p.DataFinal = Date::fromYmd(2026, 6, 30);
    // Eight thousand: the window shows eighty thousand by default, but this record never did.
    p.ValorCorte = Money::fromUnits(8000);
    p.FiltroEmpresa = QStringLiteral("DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)");
    p.CronoOrdem = QStringLiteral("V");
    return p;
}

} // namespace vediv::sisocp

#pragma once

#include "core/Pendencia.h"
#include "sisadi/SisADIParametros.h"

namespace vediv::firebird {
class Database;
}

namespace vediv::sisadi {

// The pre-flight check of the SisADI file: the header's typed names (preparer, person responsible)
// that lose characters in code page 1252, then every advance of the period that the file would
// leave out (no CPF/CNPJ digit) or that the court is known to reject (wrong check digits), and the
// supplier names that lose characters, in the file's order. It runs the advances query
// alone, so it costs about one more read of the year.
class VerificacaoSisADI
{
public:
    // The problems of one advance.
    static void VerificarAdiantamento(const QString &ANempg, const QString &ANome, const QString &AInsmf, Money AVadem,
                                      Pendencias &ADestino);

    // The parameters of the year's file: 1 January to 31 December.
    static TSisADIParametros Parametros(int AAno);

    // The whole check of the parameters' period and header names. Database failures are thrown.
    static Pendencias Verificar(firebird::Database &AConexao, const TSisADIParametros &AParams);
};

} // namespace vediv::sisadi

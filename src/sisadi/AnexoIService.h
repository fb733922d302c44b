#pragma once

#include "core/Date.h"
#include "sisadi/AnexoITypes.h"

#include <vector>

namespace vediv::firebird {
class Database;
}

namespace vediv::sisadi {

// What Annex I reads from the yearly database: the entity's row and the month's advances. The
// connection is borrowed: the service neither owns nor closes it.
class TAnexoIService
{
public:
    explicit TAnexoIService(firebird::Database &AConexao);

    // The first row of "select * from cadcli", its columns read as text; empty texts when the table
    // has no row or lacks a column.
    TAnexoIEntidade LerEntidade();

    // SQLAdiantamentos for the period, both days whole (as the SisADI export binds them).
    std::vector<TAnexoIAdiantamento> LerAdiantamentos(Date ADataInicial, Date ADataFinal);

private:
    firebird::Database &FConexao;
};

} // namespace vediv::sisadi

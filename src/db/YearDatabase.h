#pragma once

#include "db/ConnectionServices.h"
#include "db/EntityValues.h"
#include "sisadi/AnexoIService.h"
#include "sisadi/ISisADIService.h"
#include "sisadi/SisADIParametros.h"
#include "sisocp/IOrdemCronologicaService.h"
#include "sisocp/ISisOCPService.h"
#include "sisocp/Pendencia.h"
#include "sisocp/SisOCPParametros.h"

#include <QString>

#include <memory>

namespace vediv::db {

class TConexao;

// The year's database as the window and vediv-cli reach it: the connection of the window's
// before-connect step, the entity's values and the services of the commands, all on that one
// connection. The connection lives in the caller's slot (the window's must outlive the window).
class YearDatabase
{
public:
    explicit YearDatabase(std::unique_ptr<TConexao> &slot);

    // The before-connect step: a new connection with these settings, opened.
    TConexao &connect(ConnectionServices settings);
    // True once connect() has made the connection.
    bool connected() const;
    // The connection, opened again when it was let go; connect() must have run.
    TConexao &conexao();

    EntityValues readEntity();

    std::unique_ptr<sisocp::IOrdemCronologicaService> createRulesService();
    std::unique_ptr<sisocp::ISisOCPService> createSisOCPService();
    std::unique_ptr<sisadi::ISisADIService> createSisADIService();
    sisocp::Pendencias verificarSisOCP(const sisocp::TSisOCPParametros &params);
    sisocp::Pendencias verificarSisADI(const sisadi::TSisADIParametros &params);
    sisadi::TAnexoIService anexoIService();

private:
    std::unique_ptr<TConexao> &m_slot;
};

// The entity's values of "select * from cadcli" on an open database; empty texts when the table has
// no row or lacks a column.
EntityValues readEntityValues(firebird::Database &database);

} // namespace vediv::db

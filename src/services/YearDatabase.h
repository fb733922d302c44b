#pragma once

#include "core/Pendencia.h"
#include "db/ConnectionServices.h"
#include "db/EntityValues.h"
#include "ordemcronologica/IOrdemCronologicaService.h"
#include "sisadi/AnexoIService.h"
#include "sisadi/GerarSisADICommand.h"
#include "sisadi/ISisADIService.h"
#include "sisadi/SisADIParametros.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/ISisOCPService.h"
#include "sisocp/SisOCPParametros.h"

#include <QString>

#include <memory>

namespace vediv::db {
class TConexao;
}

namespace vediv::services {

// The year's database as the window and vediv-cli reach it: the connection of the window's
// before-connect step, the entity's values and the services of the commands, all on that one
// connection. The connection lives in the caller's slot (the window's must outlive the window).
class YearDatabase
{
public:
    explicit YearDatabase(std::unique_ptr<db::TConexao> &slot);

    // The before-connect step: a new connection with these settings, opened.
    db::TConexao &connect(db::ConnectionServices settings);
    // True once connect() has made the connection.
    bool connected() const;
    // The connection, opened again when it was let go; connect() must have run.
    db::TConexao &conexao();

    db::EntityValues readEntity();
    // The entity's values as each command takes them, for the window and vediv-cli alike.
    static sisocp::GerarSisOCPCommand::Entity sisocpEntity(const db::EntityValues &values);
    static sisadi::GerarSisADICommand::Entity sisadiEntity(const db::EntityValues &values);

    std::unique_ptr<ordemcronologica::IOrdemCronologicaService> createRulesService();
    std::unique_ptr<sisocp::ISisOCPService> createSisOCPService();
    std::unique_ptr<sisadi::ISisADIService> createSisADIService();
    Pendencias verificarSisOCP(const sisocp::TSisOCPParametros &params);
    Pendencias verificarSisADI(const sisadi::TSisADIParametros &params);
    sisadi::TAnexoIService anexoIService();

private:
    std::unique_ptr<db::TConexao> &m_slot;
};

} // namespace vediv::services

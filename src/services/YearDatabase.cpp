#include "services/YearDatabase.h"

#include "db/MainWindowConnection.h"
#include "db/TConexao.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisadi/SisADIService.h"
#include "sisadi/VerificacaoSisADI.h"
#include "sisocp/SisOCPService.h"
#include "sisocp/VerificacaoSisOCP.h"

#include <stdexcept>

namespace vediv::services {

YearDatabase::YearDatabase(std::unique_ptr<db::TConexao> &slot) : m_slot(slot) { }

db::TConexao &YearDatabase::connect(db::ConnectionServices settings)
{
    m_slot = db::MainWindowConnection::create(std::move(settings));
    m_slot->Open();
    return *m_slot;
}

bool YearDatabase::connected() const
{
    return m_slot != nullptr;
}

db::TConexao &YearDatabase::conexao()
{
    if (!m_slot)
        throw std::logic_error("YearDatabase::conexao before connect");
    m_slot->Open();
    return *m_slot;
}

db::EntityValues YearDatabase::readEntity()
{
    return db::readEntityValues(conexao().database());
}

sisocp::GerarSisOCPCommand::Entity YearDatabase::sisocpEntity(const db::EntityValues &values)
{
    return {values.clnt1, values.pren};
}

sisadi::GerarSisADICommand::Entity YearDatabase::sisadiEntity(const db::EntityValues &values)
{
    return {values.mexer, values.clnt1};
}

std::unique_ptr<ordemcronologica::IOrdemCronologicaService> YearDatabase::createRulesService()
{
    return std::make_unique<ordemcronologica::TOrdemCronologicaService>(&conexao().database());
}

std::unique_ptr<sisocp::ISisOCPService> YearDatabase::createSisOCPService()
{
    return std::make_unique<sisocp::TSisOCPService>(&conexao().database());
}

std::unique_ptr<sisadi::ISisADIService> YearDatabase::createSisADIService()
{
    return std::make_unique<sisadi::TSisADIService>(&conexao().database());
}

Pendencias YearDatabase::verificarSisOCP(const sisocp::TSisOCPParametros &params)
{
    return sisocp::VerificacaoSisOCP::Verificar(conexao().database(), params);
}

Pendencias YearDatabase::verificarSisADI(const sisadi::TSisADIParametros &params)
{
    return sisadi::VerificacaoSisADI::Verificar(conexao().database(), params);
}

sisadi::TAnexoIService YearDatabase::anexoIService()
{
    return sisadi::TAnexoIService(conexao().database());
}

} // namespace vediv::services

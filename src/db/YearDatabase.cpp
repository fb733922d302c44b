/*
 * Keeps the year's connection in a slot owned by the caller. connect replaces whatever the slot
 * held with a new connection and opens it. Every later accessor goes through conexao, which
 * reopens a connection that was closed before handing out its database. readEntityValues reads the
 * cadcli row into EntityValues.
 */
#include "db/YearDatabase.h"

#include "db/MainWindowConnection.h"
#include "db/TConexao.h"
#include "db/firebird/Query.h"
#include "sisadi/SisADIService.h"
#include "sisadi/VerificacaoSisADI.h"
#include "sisocp/OrdemCronologicaService.h"
#include "sisocp/SisOCPService.h"
#include "sisocp/VerificacaoSisOCP.h"

#include <stdexcept>

namespace vediv::db {

namespace {

QString optionalText(firebird::Query &query, const QString &column)
{
    // A missing column gives empty text instead of an error.
    return query.hasField(column) ? query.field(column).asText() : QString();
}

} // namespace

EntityValues readEntityValues(firebird::Database &database)
{
    firebird::Query qrCliente(database, QStringLiteral("select * from cadcli"));
    qrCliente.setName(QStringLiteral("qrCliente"));
    qrCliente.open();
    EntityValues values;
    // An empty table leaves every value empty; otherwise only the row the query stands on after
    // open is read.
    if (!qrCliente.isEmpty()) {
        values.cgc = optionalText(qrCliente, QStringLiteral("CGC"));
        values.clnt1 = optionalText(qrCliente, QStringLiteral("CLNT1"));
        values.pren = optionalText(qrCliente, QStringLiteral("PREN"));
        values.mexer = optionalText(qrCliente, QStringLiteral("MEXER"));
    }
    return values;
}

YearDatabase::YearDatabase(std::unique_ptr<TConexao> &slot) : m_slot(slot) {}

TConexao &YearDatabase::connect(ConnectionServices settings)
{
    // Replacing the slot destroys the previous connection, rolling back its open transactions. If
    // Open then throws, the slot still holds the new closed connection, so connected() is true and
    // conexao() tries again.
    m_slot = MainWindowConnection::create(std::move(settings));
    m_slot->Open();
    return *m_slot;
}

bool YearDatabase::connected() const
{
    // True even while the connection is closed.
    return m_slot != nullptr;
}

TConexao &YearDatabase::conexao()
{
    if (!m_slot)
        throw std::logic_error("YearDatabase::conexao before connect");
    // Open does nothing on a live connection and attaches again one that was closed or lost.
    m_slot->Open();
    return *m_slot;
}

EntityValues YearDatabase::readEntity()
{
    return readEntityValues(conexao().database());
}

std::unique_ptr<sisocp::IOrdemCronologicaService> YearDatabase::createRulesService()
{
    // The service keeps a pointer to the database, which survives closes and reopens but not a
    // later connect that replaces the slot.
    return std::make_unique<sisocp::TOrdemCronologicaService>(&conexao().database());
}

std::unique_ptr<sisocp::ISisOCPService> YearDatabase::createSisOCPService()
{
    return std::make_unique<sisocp::TSisOCPService>(&conexao().database());
}

std::unique_ptr<sisadi::ISisADIService> YearDatabase::createSisADIService()
{
    return std::make_unique<sisadi::TSisADIService>(&conexao().database());
}

sisocp::Pendencias YearDatabase::verificarSisOCP(const sisocp::TSisOCPParametros &params)
{
    return sisocp::VerificacaoSisOCP::Verificar(conexao().database(), params);
}

sisocp::Pendencias YearDatabase::verificarSisADI(const sisadi::TSisADIParametros &params)
{
    return sisadi::VerificacaoSisADI::Verificar(conexao().database(), params);
}

sisadi::TAnexoIService YearDatabase::anexoIService()
{
    return sisadi::TAnexoIService(conexao().database());
}

} // namespace vediv::db

#pragma once

#include "db/DatabaseCredentials.h"
#include "errors/AppException.h"

namespace vediv::db {

class TConexao;

// The data module's connection as the error handler reconnects it: its parameter list with the
// user name and password hidden (the suite's and those in use), its tag, close and open.
class ConexaoReconnection : public errors::IReconnectableConnection
{
public:
    ConexaoReconnection(TConexao &conexao, DatabaseCredentials credentials);

    QString parameterListText() const override;
    QStringList secrets() const override;
    void setTag(int tag) override;
    void close() override;
    void open() override;

private:
    TConexao &m_conexao;
    DatabaseCredentials m_credentials;
};

} // namespace vediv::db

/*
 * Adapts a TConexao to the error handler's reconnectable-connection interface. Each call forwards
 * to the wrapped connection, which is held by reference, so that connection must outlive this
 * object. The parameter list is shown masked with both the shipped credentials and those in use.
 */
#include "db/ConexaoReconnection.h"

#include "db/TConexao.h"

namespace vediv::db {

ConexaoReconnection::ConexaoReconnection(TConexao &conexao, DatabaseCredentials credentials)
    : m_conexao(conexao), m_credentials(std::move(credentials))
{
}

QString ConexaoReconnection::parameterListText() const
{
    return m_conexao.Params().maskedText(secrets());
}

QStringList ConexaoReconnection::secrets() const
{
    // User names before passwords, the suite's before those in use.
    return {DatabaseCredentials::defaultUserName(), m_credentials.userName, DatabaseCredentials::defaultPassword(),
            m_credentials.password};
}

void ConexaoReconnection::setTag(int tag)
{
    m_conexao.setTag(tag);
}

void ConexaoReconnection::close()
{
    m_conexao.Close();
}

void ConexaoReconnection::open()
{
    m_conexao.Open();
}

} // namespace vediv::db

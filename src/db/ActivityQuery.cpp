#include "db/ActivityQuery.h"

#include "db/TConexao.h"

namespace vediv::db {

ActivityQuery::ActivityQuery(TConexao &conexao, QString sql)
    : firebird::Query(conexao.database(), std::move(sql)), m_conexao(&conexao)
{
}

// Outside a transaction each use goes through the connection's Open(), which connects a closed
// connection and connects again one that was lost since its last use: the clerk's next action
// simply works after a dropped network or a server restart.
void ActivityQuery::open()
{
    m_conexao->Open();
    m_conexao->UpdateActivity();
    firebird::Query::open();
}

void ActivityQuery::open(firebird::Transaction &transaction)
{
    m_conexao->UpdateActivity();
    firebird::Query::open(transaction);
}

qint64 ActivityQuery::execute()
{
    m_conexao->Open();
    m_conexao->UpdateActivity();
    return firebird::Query::execute();
}

qint64 ActivityQuery::execute(firebird::Transaction &transaction)
{
    m_conexao->UpdateActivity();
    return firebird::Query::execute(transaction);
}

} // namespace vediv::db

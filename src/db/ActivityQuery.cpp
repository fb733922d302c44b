#include "db/ActivityQuery.h"

#include "db/TConexao.h"

namespace vediv::db {

ActivityQuery::ActivityQuery(TConexao &conexao, QString sql)
    : firebird::Query(conexao.database(), std::move(sql))
    , m_conexao(&conexao)
{}

void ActivityQuery::open()
{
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
    m_conexao->UpdateActivity();
    return firebird::Query::execute();
}

qint64 ActivityQuery::execute(firebird::Transaction &transaction)
{
    m_conexao->UpdateActivity();
    return firebird::Query::execute(transaction);
}

} // namespace vediv::db

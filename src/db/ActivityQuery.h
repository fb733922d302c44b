#pragma once

#include "db/firebird/Query.h"

namespace vediv::db {

class TConexao;

// The query of the data module and of the windows: a query on one of the system's connections
// that stamps the connection's activity before it opens or runs, so that an idle connection is
// told apart from one in use. Statements the services make for their own work are plain queries.
class ActivityQuery : public firebird::Query
{
public:
    explicit ActivityQuery(TConexao &conexao, QString sql = {});

    TConexao &conexao() const { return *m_conexao; }

    void open();
    void open(firebird::Transaction &transaction);
    qint64 execute();
    qint64 execute(firebird::Transaction &transaction);

private:
    TConexao *m_conexao;
};

} // namespace vediv::db

#pragma once

#include "db/firebird/Database.h"

namespace vediv::demo {

// Creates fresh databases of the suite from the schema scripts.
class SchemaBuilder
{
public:
    // The yearly database ("QALO" + year + ".FDB"): creates the file that the database's
    // parameters name and its tables; the database stays attached. An existing file is an error.
    static void createYearly(firebird::Database &database, const firebird::Database::CreateOptions &options = {});
    // The table-definition database "TCE_PCASP.FDB".
    static void createPcasp(firebird::Database &database, const firebird::Database::CreateOptions &options = {});
};

} // namespace vediv::demo

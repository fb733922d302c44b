#include "SchemaBuilder.h"

#include "SchemaScripts.h"
#include "core/Cp1252.h"
#include "db/firebird/ScriptRunner.h"

namespace vediv::demo {

void SchemaBuilder::createYearly(firebird::Database &database, const firebird::Database::CreateOptions &options)
{
    database.create(options);
    firebird::ScriptRunner::run(database, cp1252::decode(QByteArrayView(SchemaScripts::yearly())));
}

void SchemaBuilder::createPcasp(firebird::Database &database, const firebird::Database::CreateOptions &options)
{
    database.create(options);
    firebird::ScriptRunner::run(database, cp1252::decode(QByteArrayView(SchemaScripts::pcasp())));
}

} // namespace vediv::demo

/*
 * Locates and opens the year's database for command-line commands. The constructors choose the
 * year and its settings paths. exists, failure and existsOrReport run the start-up connection test
 * on path code "D". year builds the services object lazily over the class's own connection holder
 * and reconnects it whenever it is not connected.
 */
#include "cli/CliDatabase.h"

#include "cli/Console.h"
#include "core/Cancellation.h"

#include "db/ConnectionFailure.h"
#include "db/ConnectionServices.h"
#include "db/DatabaseCredentials.h"
#include "db/MainWindowConnection.h"
#include "db/QaloInstallation.h"
#include "db/TConexao.h"
#include "db/TestaConexao.h"
#include "services/YearDatabase.h"

namespace vediv::cli {

CliDatabase::CliDatabase(const db::PathEnvironment &environment)
    : m_paths(environment), m_ano(db::QaloInstallation(m_paths.programFolderSettingsFile(), QString()).ano())
{
}

CliDatabase::CliDatabase(const db::PathEnvironment &environment, const QString &ano)
    : m_paths(db::SettingsPaths(environment).forYear(ano)), m_ano(ano)
{
}

CliDatabase::~CliDatabase() = default;

QString CliDatabase::nomeBanco() const
{
    return db::QaloInstallation::nomeBanco(m_ano);
}

QString CliDatabase::databasePath() const
{
    return m_paths.RetornaCaminho(QStringLiteral("B")) + nomeBanco();
}

bool CliDatabase::exists() const
{
    return db::TestaConexao(nomeBanco(), QStringLiteral("D"), m_paths,
                            db::DatabaseCredentials::fromEnvironment(m_paths.environment()));
}

QString CliDatabase::notFoundText() const
{
    return db::ConnectionServices::databaseNotFoundText(nomeBanco());
}

db::ConnectionFailure CliDatabase::failure() const
{
    return db::ConnectionFailure::diagnose(nomeBanco(), QStringLiteral("D"), m_paths,
                                           db::DatabaseCredentials::fromEnvironment(m_paths.environment()));
}

bool CliDatabase::existsOrReport(Console &console) const
{
    const db::ConnectionFailure failure = this->failure();
    if (!failure)
        return true;
    // If the test was cut short by a stop, this throws instead of printing a misleading failure.
    // CliApplication then reports the stop.
    Cancellation::throwIfRequested(); // the test was cut short by a stop request
    // The window's not-found text for a missing database; the cause for every other failure.
    console.err(failure.message + QLatin1Char('\n'));
    return false;
}

services::YearDatabase &CliDatabase::year(ICommandHost &host)
{
    // Built once per CliDatabase, so repeated calls from a command's loaders share one
    // YearDatabase and one connection holder.
    if (!m_year)
        m_year = std::make_unique<services::YearDatabase>(m_conexao);
    // Connects on the first call and again whenever the object reports not connected, each time
    // with the host passed to that call.
    if (!m_year->connected()) {
        db::ConnectionServices services{m_paths};
        services.host = &host;
        m_year->connect(std::move(services));
    }
    return *m_year;
}

} // namespace vediv::cli

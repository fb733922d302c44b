/*
 * Builds the credentials from the environment. Each variable falls back to its shipped value on
 * its own, so the user name can be overridden without the password, and the reverse.
 */
#include "db/DatabaseCredentials.h"

namespace vediv::db {

namespace {
QString valueOr(const PathEnvironment &environment, const QString &name, const QString &fallback)
{
    const std::optional<QString> value = environment.variable(name);
    // An unset variable and one set to empty text both yield the fallback.
    return value && !value->isEmpty() ? *value : fallback;
}
} // namespace

QString DatabaseCredentials::defaultUserName()
{
    return QStringLiteral("QALOADM8");
}

QString DatabaseCredentials::defaultPassword()
{
    return QStringLiteral("hvbn");
}

DatabaseCredentials DatabaseCredentials::fromEnvironment(const PathEnvironment &environment)
{
    return {valueOr(environment, QStringLiteral("VEDIV_DB_USER"), defaultUserName()),
            valueOr(environment, QStringLiteral("VEDIV_DB_PASSWORD"), defaultPassword())};
}

} // namespace vediv::db

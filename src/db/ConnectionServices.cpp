/*
 * Shows the database error box through the optional host, then asks the program to end through the
 * optional callback. The two steps are independent: without a host the program still ends, and
 * without a callback the box is still shown.
 */
#include "db/ConnectionServices.h"

#include "core/ICommandHost.h"

namespace vediv::db {

QString ConnectionServices::databaseNotFoundText(const QString &nomeBanco)
{
    return QStringLiteral("Base de Dados do sistema não encontrada ") + nomeBanco
           + QStringLiteral("!!! O Sistema será finalizado.");
}

void ConnectionServices::reportDatabaseNotFound(const QString &nomeBanco) const
{
    if (host)
        host->showMessage(databaseNotFoundText(nomeBanco), QStringLiteral("Erro na Base de Dados"), MessageIcon::Error,
                          MessageButtons::Ok);
    if (endApplication)
        endApplication();
}

void ConnectionServices::reportConnectionFailure(const ConnectionFailure &failure) const
{
    QString text = failure.message;
    // The not-found text already ends with the closing sentence, so only other kinds get it, after
    // a carriage return.
    if (failure.kind != ConnectionFailure::Kind::NotFound)
        text += QStringLiteral("\rO Sistema será finalizado.");
    if (host)
        host->showMessage(text, QStringLiteral("Erro na Base de Dados"), MessageIcon::Error, MessageButtons::Ok);
    if (endApplication)
        endApplication();
}

} // namespace vediv::db

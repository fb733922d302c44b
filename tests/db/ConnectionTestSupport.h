#pragma once

#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"

#include <QString>

namespace connections_test {

// User attachments to the database that `database` is attached to, `database` included.
inline int userAttachments(vediv::firebird::Database &database)
{
    vediv::firebird::Query q(database,
                             QStringLiteral("SELECT COUNT(*) AS N FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    q.open();
    return q.field(u"N").asInt();
}

} // namespace connections_test

namespace connections_test {

// The attachment id of `database`'s own connection.
inline qint64 attachmentId(vediv::firebird::Database &database)
{
    vediv::firebird::Query q(database, QStringLiteral("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"));
    q.open();
    return q.field(u"ID").asInt64();
}

// Ends another attachment from `killer`, as a server shut-down or a dropped network would.
inline void killAttachment(vediv::firebird::Database &killer, qint64 id)
{
    vediv::firebird::Statement kill(killer,
                                    QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
    kill.setInt64(u"ID", id);
    kill.execute();
}

} // namespace connections_test

#include "db/firebird/ScriptRunner.h"

#include "core/Cp1252.h"
#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Status.h"
#include "db/firebird/Transaction.h"

#include <QRegularExpression>

namespace vediv::firebird {

namespace {

bool isClientCommand(const QString &statement)
{
    static const QRegularExpression command(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL)\\b|COMMIT(\\s+WORK)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return command.match(statement).hasMatch();
}

} // namespace

QStringList ScriptRunner::split(QStringView script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;

    auto finish = [&]() {
        const QString statement = text::trim(current);
        current.clear();
        if (statement.isEmpty())
            return;
        const QRegularExpressionMatch term = setTerm.match(statement);
        if (term.hasMatch())
            terminator = term.captured(1);
        else if (!isClientCommand(statement))
            statements.append(statement);
    };

    while (i < n) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
            current.append(QLatin1Char(' '));
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            current.append(script.mid(i, j - i));
            i = j;
        } else if (script.mid(i).startsWith(terminator)) {
            i += terminator.size();
            finish();
        } else {
            current.append(c);
            ++i;
        }
    }
    finish();
    return statements;
}

void ScriptRunner::run(Database &database, QStringView script)
{
    Status status;
    for (const QString &statement : split(script)) {
        Transaction transaction(database, Transaction::Internal{});
        const QByteArray sql = cp1252::encode(statement);
        database.attachment()->execute(status.get(), transaction.handle(), unsigned(sql.size()), sql.constData(),
                                       unsigned(database.params().sqlDialect), nullptr, nullptr, nullptr, nullptr);
        status.check();
        transaction.commit();
    }
}

} // namespace vediv::firebird

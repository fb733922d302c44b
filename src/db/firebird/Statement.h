#pragma once

#include "core/Date.h"
#include "core/DateTime.h"
#include "core/Money.h"
#include "db/firebird/Handle.h"
#include "db/firebird/Parameters.h"
#include "db/firebird/Status.h"

#include <firebird/Interface.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vediv::firebird {

class Database;
class Transaction;

// A statement with named parameters (":NAME"; one name may stand in several places), prepared once
// and run as often as needed. Without a transaction of its own it joins the database's open
// explicit transaction, or else runs in one of its own that commits when the statement succeeds.
// Must not outlive its Database.
class Statement
{
public:
    explicit Statement(Database &database, QString sql = {});
    virtual ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Database &database() const { return *m_database; }

    // Changes the text; the parameters and their values start over.
    void setSql(QString sql);
    const QString &sql() const { return m_sql; }

    // The name errors are reported under ("<name>: Field 'X' not found").
    void setName(QString name) { m_name = std::move(name); }
    const QString &name() const { return m_name; }

    // Distinct parameter names in upper case, in order of first use.
    const QStringList &parameterNames() const { return m_parameters.names(); }
    bool hasParameter(QStringView name) const { return m_parameters.contains(name); }

    void setText(QStringView name, QStringView value);
    void setInt(QStringView name, qint32 value);
    void setInt64(QStringView name, qint64 value);
    void setMoney(QStringView name, Money value);
    void setDouble(QStringView name, double value);
    // A date that is not set is bound as NULL.
    void setDate(QStringView name, Date value);
    // An invalid date-time is bound as NULL.
    void setDateTime(QStringView name, const QDateTime &value);
    // To the ten-thousandth of a second; a value without a day is bound as NULL.
    void setTimestamp(QStringView name, DateTime value);
    void setNull(QStringView name);

    // Prepares now (otherwise the first run does); errors in the text surface here.
    void prepare();

    // Runs the statement; the number of rows it inserted, updated or deleted.
    qint64 execute();
    qint64 execute(Transaction &transaction);

protected:
    // Prepares when the text or the attachment changed since the last time.
    void ensurePrepared(Firebird::ITransaction *transaction);
    Firebird::IStatement *handle() const { return m_statement.get(); }
    Firebird::IMessageMetadata *inputMessage();
    unsigned char *inputBuffer() { return m_parameters.buffer(); }
    Firebird::IMessageMetadata *outputMetadata() const { return m_output.get(); }
    bool hasCursor() const { return m_hasCursor; }
    Status &status() { return m_status; }
    // Called after each new preparation.
    virtual void prepared() { }

    // The transaction to run in: the given one, the database's open one, or none (own needed).
    Transaction *transactionFor(Transaction *given) const;

private:
    qint64 executeIn(Transaction &transaction);

    Database *m_database;
    QString m_sql;
    QString m_name;
    QByteArray m_preparedSql;
    Parameters m_parameters;
    Status m_status;
    Handle<Firebird::IStatement> m_statement;
    Handle<Firebird::IMessageMetadata> m_input;
    Handle<Firebird::IMessageMetadata> m_output;
    std::vector<unsigned char> m_outputBuffer;
    bool m_hasCursor = false;
    unsigned m_generation = 0;
};

} // namespace vediv::firebird

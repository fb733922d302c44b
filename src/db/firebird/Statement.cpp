#include "db/firebird/Statement.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "db/firebird/Database.h"
#include "db/firebird/ParameterParser.h"
#include "db/firebird/Transaction.h"

namespace vediv::firebird {

Statement::Statement(Database &database, QString sql) : m_database(&database)
{
    setSql(std::move(sql));
}

Statement::~Statement() = default;

void Statement::setSql(QString sql)
{
    m_sql = std::move(sql);
    const ParameterParser::Result parsed = ParameterParser::parse(m_sql);
    m_preparedSql = cp1252::encode(parsed.sql);
    m_parameters.reset(parsed.names, parsed.positions);
    m_statement.reset();
    m_input.reset();
    m_output.reset();
    m_hasCursor = false;
}

void Statement::setText(QStringView name, QStringView value)
{
    m_parameters.set(name, cp1252::encode(value), m_name);
}

void Statement::setInt(QStringView name, qint32 value)
{
    m_parameters.set(name, value, m_name);
}

void Statement::setInt64(QStringView name, qint64 value)
{
    m_parameters.set(name, value, m_name);
}

void Statement::setMoney(QStringView name, Money value)
{
    m_parameters.set(name, value, m_name);
}

void Statement::setDouble(QStringView name, double value)
{
    m_parameters.set(name, value, m_name);
}

void Statement::setDate(QStringView name, Date value)
{
    m_parameters.set(name, value, m_name);
}

void Statement::setDateTime(QStringView name, const QDateTime &value)
{
    m_parameters.set(name, value, m_name);
}

void Statement::setTimestamp(QStringView name, DateTime value)
{
    m_parameters.set(name, value, m_name);
}

void Statement::setNull(QStringView name)
{
    m_parameters.set(name, Parameters::Null{}, m_name);
}

Transaction *Statement::transactionFor(Transaction *given) const
{
    return given ? given : m_database->currentTransaction();
}

void Statement::prepare()
{
    if (Transaction *joined = transactionFor(nullptr)) {
        ensurePrepared(joined->handle());
        return;
    }
    Transaction own(*m_database, Transaction::Internal{});
    ensurePrepared(own.handle());
    own.commit();
}

void Statement::ensurePrepared(Firebird::ITransaction *transaction)
{
    Firebird::IAttachment *attachment = m_database->attachment();
    if (m_statement && m_generation == m_database->generation())
        return;

    m_statement.reset();
    m_input.reset();
    m_output.reset();
    if (m_preparedSql.trimmed().isEmpty())
        throw EFDException(m_name.isEmpty() ? QStringLiteral("Statement text is empty")
                                            : m_name + QStringLiteral(": Statement text is empty"));

    Firebird::IStatement *raw =
        attachment->prepare(m_status.get(), transaction, unsigned(m_preparedSql.size()), m_preparedSql.constData(),
                            unsigned(m_database->params().sqlDialect), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    if (m_status.failed()) {
        if (raw)
            raw->release();
        m_database->checkCall(m_status);
    }
    Handle<Firebird::IStatement> statement(raw);

    const unsigned flags = statement->getFlags(m_status.get());
    m_database->checkCall(m_status);
    Handle<Firebird::IMessageMetadata> input(statement->getInputMetadata(m_status.get()));
    m_database->checkCall(m_status);
    Handle<Firebird::IMessageMetadata> output(statement->getOutputMetadata(m_status.get()));
    m_database->checkCall(m_status);
    const unsigned outputLength = output->getMessageLength(m_status.get());
    m_database->checkCall(m_status);

    m_hasCursor = (flags & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
    m_input = std::move(input);
    m_output = std::move(output);
    m_outputBuffer.assign(outputLength, 0);
    prepared();
    // Recorded last: a failure above leaves the statement unprepared, and its next run prepares it
    // again instead of using what was half made.
    m_statement = std::move(statement);
    m_generation = m_database->generation();
}

Firebird::IMessageMetadata *Statement::inputMessage()
{
    return m_parameters.build(m_input.get(), m_status, m_name);
}

qint64 Statement::execute()
{
    if (Transaction *joined = transactionFor(nullptr))
        return executeIn(*joined);
    Transaction own(*m_database, Transaction::Internal{});
    const qint64 affected = executeIn(own);
    own.commit();
    return affected;
}

qint64 Statement::execute(Transaction &transaction)
{
    return executeIn(transaction);
}

qint64 Statement::executeIn(Transaction &transaction)
{
    ensurePrepared(transaction.handle());
    Firebird::IMessageMetadata *input = inputMessage();
    if (m_hasCursor) {
        Firebird::IResultSet *cursor =
            m_statement->openCursor(m_status.get(), transaction.handle(), input, inputBuffer(), nullptr, 0);
        m_database->checkCall(m_status);
        Handle<Firebird::IResultSet> owned(cursor);
        cursor->close(m_status.get());
        m_database->checkCall(m_status);
        owned.forget();
    } else {
        m_statement->execute(m_status.get(), transaction.handle(), input, inputBuffer(), m_output.get(),
                             m_outputBuffer.data());
        m_database->checkCall(m_status);
    }
    const ISC_UINT64 affected = m_statement->getAffectedRecords(m_status.get());
    m_database->checkCall(m_status);
    return qint64(affected);
}

} // namespace vediv::firebird

#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace vediv {

// The failure kinds the application's error handler tells apart; a subclass counts as its base.
// Each carries the message text that the handler reads.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Typed text that is not a valid number or date.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// An invalid memory access inside the application.
class EAccessViolation : public Exception
{
public:
    using Exception::Exception;
};

// The dataset and field layer: field lookup, required fields, value ranges.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// The connection and query layer: loading the client, connecting, executing SQL.
class EFDException : public EDatabaseError
{
public:
    explicit EFDException(QString message, long statusCode = 0)
        : EDatabaseError(std::move(message)), m_statusCode(statusCode)
    {
    }
    // The primary Firebird status code (the first isc_arg_gds value) when the client reported the
    // failure; 0 for the layer's own failures.
    long statusCode() const noexcept { return m_statusCode; }

private:
    long m_statusCode;
};

// An error the Firebird client reported with a status code for which the error handler has a
// message of its own.
class EIBInterBaseError : public EFDException
{
public:
    EIBInterBaseError(QString message, long errorCode) : EFDException(std::move(message), errorCode) { }
    long errorCode() const noexcept { return statusCode(); }
};

// A statement names a table or a column that the database does not have: the database's structure
// is older than the program. Not a failure of the connection layer, so that the error handler
// shows its structure messages. The text starts "Table unknown" or "Column unknown", the name on
// the next line, then the client's own text.
class EStructureError : public Exception
{
public:
    EStructureError(QString message, long statusCode) : Exception(std::move(message)), m_statusCode(statusCode) { }
    long statusCode() const noexcept { return m_statusCode; }

private:
    long m_statusCode;
};

// A file could not be created, written or replaced.
class EFileError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace vediv

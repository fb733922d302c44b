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
    using EDatabaseError::EDatabaseError;
};

// An error the Firebird client reported with a status code (the first isc_arg_gds value).
class EIBInterBaseError : public EFDException
{
public:
    EIBInterBaseError(QString message, long errorCode)
        : EFDException(std::move(message)), m_errorCode(errorCode)
    {
    }
    long errorCode() const noexcept { return m_errorCode; }

private:
    long m_errorCode;
};

// A file could not be created, written or replaced.
class EFileError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace vediv

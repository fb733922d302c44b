#pragma once

#include <firebird/Interface.h>

#include <QString>

#include <vector>

namespace vediv::firebird {

// Turns a failure that the Firebird client reported into the failure kind that the application's
// error handler acts on. The rule, by the primary status code (the first isc_arg_gds value):
//
// 1. A lost or unreachable connection (network error, read or write error on the wire, connection
//    lost or shut down) becomes EFDException whose text holds "Unable to complete", so that the
//    handler shows its connection message and reconnects the data module's connection: for the
//    clerk a dropped network is "try again", not a database fault.
// 2. A code for which the handler has a message of its own (unique key, foreign key, login refused,
//    string truncation, corruption, ...) becomes EIBInterBaseError carrying that code.
// 3. Every other code becomes EFDException with Firebird's own text, which the handler shows as it
//    is. The handler shows nothing for an EIBInterBaseError whose code it does not know, so such a
//    failure must never take that form: a failed command would go by in silence.
//
// The codes are read from the status vector, never from the text; the client's formatStatus only
// supplies the text, decoded from WIN1252 and copied before the status object goes away.
class ErrorTranslator
{
public:
    enum class Kind
    {
        ConnectionLost, // EFDException, text with "Unable to complete"
        InterBase,      // EIBInterBaseError with the primary code
        Layer,          // EFDException with Firebird's text
    };

    static Kind kindOf(long primaryCode);

    // Every isc_arg_gds code of a status vector, in order.
    static std::vector<long> codesOf(const intptr_t *vector);

    // The client's text for the status, lines joined by line feeds.
    static QString textOf(Firebird::IStatus *status);

    [[noreturn]] static void raise(const std::vector<long> &codes, const QString &text);
    [[noreturn]] static void raise(Firebird::IStatus *status);
};

} // namespace vediv::firebird

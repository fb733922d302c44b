#pragma once

#include "errors/StatusCodes.h"

#include <firebird/Interface.h>

#include <QString>

#include <vector>

namespace vediv::firebird {

// Turns a failure that the Firebird client reported into the failure kind that the application's
// error handler acts on. The rule, by the codes of the status vector, is the handler's own
// (errors/StatusCodes.h), so that the two cannot drift apart:
//
// - a lost or unreachable connection: EFDException whose text holds "Unable to complete", so the
//   handler shows its connection message and reconnects the data module's connection;
// - a table or column the statement names that the database lacks: EStructureError, whose text
//   starts "Table unknown" or "Column unknown" with the name on the next line;
// - a code for which the handler has a message: EIBInterBaseError;
// - every other code: EFDException with Firebird's own text.
// Every one of them carries the primary status code (the first isc_arg_gds value).
//
// The codes are read from the status vector, never from the text; the client's formatStatus only
// supplies the text, decoded from WIN1252 and copied before the status object goes away.
class ErrorTranslator
{
public:
    using Kind = errors::StatusKind;

    static Kind kindOf(long primaryCode);
    static Kind kindOf(const std::vector<long> &codes);

    // Every isc_arg_gds code of a status vector, in order.
    static std::vector<long> codesOf(const intptr_t *vector);

    // The first string argument that follows the code in a status vector (the name of an unknown
    // table or column), decoded from WIN1252; empty when there is none.
    static QString stringAfter(const intptr_t *vector, long code);

    // The client's text for the status, lines joined by line feeds.
    static QString textOf(Firebird::IStatus *status);

    // name: for a structure failure, the unknown table or column.
    [[noreturn]] static void raise(const std::vector<long> &codes, const QString &text,
                                   const QString &name = QString());
    [[noreturn]] static void raise(Firebird::IStatus *status);
};

} // namespace vediv::firebird

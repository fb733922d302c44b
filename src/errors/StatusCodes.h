#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vediv::errors {

// How a failure that the Firebird client reported must be raised so that the error handler shows
// the right message. This is the one place that decides it, next to the handler's own table of
// status-code messages, so that the two cannot drift apart:
//
// 1. ConnectionLost: a lost or unreachable connection (network error, read or write error on the
//    wire, connection lost or shut down). Raised as EFDException whose text holds "Unable to
//    complete", carrying the code: the handler shows its connection message and reconnects the
//    data module's connection. For the clerk a dropped network is "try again".
// 2. Structure: the statement names a table or a column that the database does not have. Raised
//    as EStructureError with a text that starts "Table unknown" or "Column unknown" and the name
//    on the next line: the handler shows its "ERRO DE ESTRUTURA" messages with that name.
// 3. InterBase: a primary code for which the handler has a message. Raised as EIBInterBaseError.
// 4. Layer: everything else. Raised as EFDException with Firebird's own text, which the handler
//    shows as it is. An EIBInterBaseError whose code the handler does not know shows nothing, so
//    such a failure must never take that form: a failed command would go by in silence.
enum class StatusKind {
    ConnectionLost,
    Structure,
    InterBase,
    Layer,
};

// The kind of a failure from its primary code alone.
StatusKind statusKindOf(long primaryCode);
// The kind of a failure from every isc_arg_gds code of its status vector, primary first.
StatusKind statusKindOf(const std::vector<long> &codes);

bool isConnectionLost(long code);
// The code among `codes` that makes the failure a structure failure (table or column unknown), or 0.
long structureCodeOf(const std::vector<long> &codes);
bool isTableUnknown(long code);

// Whether the handler has a message for the code.
bool hasStatusCodeMessage(long code);
// The handler's message for the code (ShowInterBaseError), with the failure's text M where the
// message takes it; none for a code not in the table. supportContact follows "contate".
std::optional<QString> statusCodeMessage(long code, const QString &M, const QString &supportContact);

} // namespace vediv::errors

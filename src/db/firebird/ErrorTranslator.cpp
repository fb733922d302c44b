#include "db/firebird/ErrorTranslator.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "db/firebird/Client.h"

#include <algorithm>
#include <array>

namespace vediv::firebird {

namespace {

// Failures after which a new connection is the remedy.
constexpr std::array<long, 8> ConnectionLostCodes = {
    335544721, // isc_network_error: Unable to complete network request to host
    335544722, // isc_net_connect_err: Failed to establish a connection
    335544726, // isc_net_read_err: Error reading data from the connection
    335544727, // isc_net_write_err: Error writing data to the connection
    335544741, // isc_lost_db_connection: Connection lost to database
    335544648, // isc_conn_lost: Connection lost to pipe server
    335544856, // isc_att_shutdown: connection shutdown
    335544971, // isc_net_server_shutdown: server shutdown
};

// The codes the error handler has a message of its own for (the network codes above excepted).
constexpr std::array<long, 21> HandlerCodes = {
    335544321, 335544324, 335544346, 335544363, 335544375, 335544402, 335544404,
    335544415, 335544451, 335544466, 335544472, 335544517, 335544531, 335544665,
    335544676, 335544706, 335544751, 335544753, 335544754, 335544755, 335544756,
};

const QString UnableToComplete = QStringLiteral("Unable to complete");

} // namespace

ErrorTranslator::Kind ErrorTranslator::kindOf(long primaryCode)
{
    if (std::find(ConnectionLostCodes.begin(), ConnectionLostCodes.end(), primaryCode) != ConnectionLostCodes.end())
        return Kind::ConnectionLost;
    if (std::find(HandlerCodes.begin(), HandlerCodes.end(), primaryCode) != HandlerCodes.end())
        return Kind::InterBase;
    return Kind::Layer;
}

std::vector<long> ErrorTranslator::codesOf(const intptr_t *vector)
{
    std::vector<long> codes;
    if (!vector)
        return codes;
    for (const intptr_t *v = vector; *v != isc_arg_end;) {
        const intptr_t tag = v[0];
        if (tag == isc_arg_gds) {
            codes.push_back(static_cast<long>(v[1]));
            v += 2;
        } else if (tag == isc_arg_cstring) {
            v += 3; // tag, length, pointer
        } else {
            v += 2; // tag and one value: string, number, interpreted text, SQL state, warning
        }
    }
    return codes;
}

QString ErrorTranslator::textOf(Firebird::IStatus *status)
{
    std::vector<char> buffer(2048);
    for (;;) {
        const unsigned length = Client::util()->formatStatus(buffer.data(), unsigned(buffer.size()), status);
        if (length + 1 < buffer.size() || buffer.size() >= 65536)
            return cp1252::decode(QByteArrayView(buffer.data(), qsizetype(std::min<size_t>(length, buffer.size()))));
        buffer.resize(buffer.size() * 4);
    }
}

void ErrorTranslator::raise(const std::vector<long> &codes, const QString &text)
{
    const long primary = codes.empty() ? 0 : codes.front();
    switch (kindOf(primary)) {
    case Kind::ConnectionLost:
        if (text.contains(UnableToComplete))
            throw EFDException(text);
        throw EFDException(QStringLiteral("Unable to complete the request: the connection to the database was lost.\n")
                           + text);
    case Kind::InterBase:
        throw EIBInterBaseError(text, primary);
    case Kind::Layer:
        break;
    }
    throw EFDException(text);
}

void ErrorTranslator::raise(Firebird::IStatus *status)
{
    // Both are copied here: the status object is reused by the next call.
    const std::vector<long> codes = codesOf(status->getErrors());
    const QString text = textOf(status);
    raise(codes, text);
}

} // namespace vediv::firebird

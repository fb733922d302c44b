#include "db/firebird/ErrorTranslator.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "db/firebird/Client.h"

#include <algorithm>
#include <array>

namespace vediv::firebird {

namespace {

const QString UnableToComplete = QStringLiteral("Unable to complete");

} // namespace

ErrorTranslator::Kind ErrorTranslator::kindOf(long primaryCode)
{
    return errors::statusKindOf(primaryCode);
}

ErrorTranslator::Kind ErrorTranslator::kindOf(const std::vector<long> &codes)
{
    return errors::statusKindOf(codes);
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

QString ErrorTranslator::stringAfter(const intptr_t *vector, long code)
{
    if (!vector)
        return QString();
    bool seen = false;
    for (const intptr_t *v = vector; *v != isc_arg_end;) {
        const intptr_t tag = v[0];
        if (tag == isc_arg_gds) {
            const long next = static_cast<long>(v[1]);
            // The client puts the name under the "random" code that follows ("Table unknown", "-NAME").
            if (seen && next != isc_random)
                return QString();
            seen = seen || next == code;
            v += 2;
        } else if (tag == isc_arg_cstring) {
            if (seen && v[2])
                return cp1252::decode(QByteArrayView(reinterpret_cast<const char *>(v[2]), qsizetype(v[1])));
            v += 3;
        } else {
            if (seen && tag == isc_arg_string && v[1])
                return cp1252::decode(QByteArrayView(reinterpret_cast<const char *>(v[1])));
            v += 2;
        }
    }
    return QString();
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

void ErrorTranslator::raise(const std::vector<long> &codes, const QString &text, const QString &name)
{
    const long primary = codes.empty() ? 0 : codes.front();
    switch (kindOf(codes)) {
    case Kind::ConnectionLost:
        if (text.contains(UnableToComplete))
            throw EFDException(text, primary);
        throw EFDException(QStringLiteral("Unable to complete the request: the connection to the database was lost.\n")
                               + text,
                           primary);
    case Kind::Structure: {
        const long code = errors::structureCodeOf(codes);
        // The handler reads the name from the line after the first one.
        const QString first = errors::isTableUnknown(code) ? QStringLiteral("Table unknown")
                                                           : QStringLiteral("Column unknown");
        throw EStructureError(first + QLatin1Char('\n') + name + QLatin1Char('\n') + text, primary);
    }
    case Kind::InterBase:
        throw EIBInterBaseError(text, primary);
    case Kind::Layer:
        break;
    }
    throw EFDException(text, primary);
}

void ErrorTranslator::raise(Firebird::IStatus *status)
{
    // All are copied here: the status object is reused by the next call.
    const intptr_t *vector = status->getErrors();
    const std::vector<long> codes = codesOf(vector);
    const long structureCode = errors::structureCodeOf(codes);
    const QString name = structureCode != 0 ? stringAfter(vector, structureCode) : QString();
    const QString text = textOf(status);
    raise(codes, text, name);
}

} // namespace vediv::firebird

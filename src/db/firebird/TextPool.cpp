#include "db/firebird/TextPool.h"

#include "db/firebird/Field.h"

namespace vediv::firebird {

QString TextPool::text(const Field &field)
{
    if (!field.isText() || field.isNull())
        return field.asText();
    const QByteArrayView stored = field.storedText();
    if (stored.size() > m_longest)
        return field.asText();
    const std::string_view key(stored.data(), size_t(stored.size()));
    if (const auto found = m_decoded.find(key); found != m_decoded.end())
        return found->second;
    return m_decoded.emplace(std::string(key), field.asText()).first->second;
}

QString TextPool::shared(const QString &value)
{
    if (value.size() > m_longest)
        return value;
    const std::string_view key(reinterpret_cast<const char *>(value.utf16()), size_t(value.size()) * sizeof(char16_t));
    if (const auto found = m_shared.find(key); found != m_shared.end())
        return found->second;
    return m_shared.emplace(std::string(key), value).first->second;
}

} // namespace vediv::firebird

#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

namespace vediv::firebird {

class Field;

// Texts read from many rows with each distinct value decoded and stored once: rows that repeat a
// supplier, a modality or a category share one QString instead of holding a copy each. Values
// longer than the limit, rarely repeated, are decoded as they are. The pool serves one run; what
// it handed out stays valid after it goes.
class TextPool
{
public:
    explicit TextPool(qsizetype longestPooled = 64) : m_longest(longestPooled) { }

    // Field::asText() of the field, shared with the earlier equal values.
    QString text(const Field &field);
    // The value itself, or the equal one handed out before.
    QString shared(const QString &value);

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    qsizetype m_longest;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_decoded;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_shared;
};

} // namespace vediv::firebird

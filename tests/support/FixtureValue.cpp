/*
 * Binds a fixture value to a statement's named parameter, choosing the setter from whichever
 * alternative the variant holds; a value built from nullptr holds monostate and binds NULL.
 */
#include "FixtureValue.h"

#include "db/firebird/Statement.h"

namespace vediv::test {

void FixtureValue::bind(firebird::Statement &statement, QStringView parameter) const
{
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            // Every alternative but the last is tested by name; the final else takes what remains,
            // which is only QDateTime.
            if constexpr (std::is_same_v<T, std::monostate>)
                statement.setNull(parameter);
            else if constexpr (std::is_same_v<T, qint64>)
                statement.setInt64(parameter, v);
            else if constexpr (std::is_same_v<T, double>)
                statement.setDouble(parameter, v);
            else if constexpr (std::is_same_v<T, QString>)
                statement.setText(parameter, v);
            else if constexpr (std::is_same_v<T, Money>)
                statement.setMoney(parameter, v);
            else if constexpr (std::is_same_v<T, Date>)
                statement.setDate(parameter, v);
            else
                statement.setDateTime(parameter, v);
        },
        m_value);
}

} // namespace vediv::test

#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace vediv {

// A calendar date counted in days from 30 December 1899, the suite's day count.
// 0 stands for "no date" (a NULL read as a date); a date is set when its count is above 0.
class Date
{
public:
    constexpr Date() = default;

    static constexpr Date fromSerial(std::int32_t days) { return Date(days); }
    // A null or invalid QDate gives no date.
    static Date fromQDate(const QDate &date);
    static Date fromYmd(int year, int month, int day);

    // Reads "dd/mm/yyyy" (one or two digits for day and month) with the given separator.
    static std::optional<Date> parse(QStringView text, QChar separator = QLatin1Char('/'));

    constexpr std::int32_t serial() const { return m_days; }
    constexpr bool isSet() const { return m_days > 0; }

    // No date gives a null QDate.
    QDate toQDate() const;

    // "dd/mm/yyyy" with the given separator; an empty text when no date is set.
    QString toText(QChar separator = QLatin1Char('/')) const;
    // "dd/mm" with the given separator; an empty text when no date is set.
    QString toDayMonth(QChar separator = QLatin1Char('/')) const;
    // "dd/mm/yyyy" when set, ten blanks otherwise: the fixed-width form of the court's files.
    QString toFixedText(QChar separator = QLatin1Char('/')) const;

    int year() const;
    int month() const;
    int day() const;

    constexpr auto operator<=>(const Date &) const = default;

private:
    constexpr explicit Date(std::int32_t days) : m_days(days) { }
    std::int32_t m_days = 0;
};

} // namespace vediv

#pragma once

#include "core/Date.h"

#include <QDateTime>
#include <QTime>

#include <compare>
#include <cstdint>

namespace vediv {

// A day of the suite's day count with its time of day, to the ten-thousandth of a second that
// Firebird keeps in a TIMESTAMP. Orders by day, then time; a Date converts to its midnight, so
// a value read from a DATE column and one read from a TIMESTAMP compare as the database would.
// No date (0) with no time is "not set", as for Date.
class DateTime
{
public:
    static constexpr std::int32_t TicksPerSecond = 10000;
    static constexpr std::int32_t TicksPerDay = 86400 * TicksPerSecond;

    constexpr DateTime() = default;
    // Implicit on purpose: a day is that day's midnight.
    constexpr DateTime(Date day) : m_day(day) { } // NOLINT(google-explicit-constructor)

    // ticksOfDay is clamped to the day.
    static constexpr DateTime fromParts(Date day, std::int32_t ticksOfDay)
    {
        DateTime value(day);
        value.m_ticks = ticksOfDay < 0 ? 0 : (ticksOfDay >= TicksPerDay ? TicksPerDay - 1 : ticksOfDay);
        return value;
    }
    // The last instant of the day that a TIMESTAMP can hold: 23:59:59.9999.
    static constexpr DateTime endOfDay(Date day) { return fromParts(day, TicksPerDay - 1); }

    static DateTime fromQDateTime(const QDateTime &value)
    {
        if (!value.isValid())
            return DateTime();
        return fromParts(Date::fromQDate(value.date()), value.time().msecsSinceStartOfDay() * 10);
    }

    constexpr Date date() const { return m_day; }
    constexpr std::int32_t ticksOfDay() const { return m_ticks; }
    constexpr bool isSet() const { return m_day.serial() > 0 || (m_day.serial() == 0 && m_ticks > 0); }

    // The day's texts: the files show the day alone.
    QString toText(QChar separator = QLatin1Char('/')) const { return m_day.toText(separator); }
    QString toDayMonth(QChar separator = QLatin1Char('/')) const { return m_day.toDayMonth(separator); }
    QString toFixedText(QChar separator = QLatin1Char('/')) const { return m_day.toFixedText(separator); }

    // To the millisecond (what QTime holds); invalid when not set.
    QDateTime toQDateTime() const
    {
        if (!m_day.isSet())
            return QDateTime();
        return QDateTime(m_day.toQDate(), QTime::fromMSecsSinceStartOfDay(m_ticks / 10), Qt::UTC);
    }

    constexpr auto operator<=>(const DateTime &) const = default;

private:
    Date m_day;
    std::int32_t m_ticks = 0;
};

} // namespace vediv

/*
 * Checks that a DateTime is a Date plus ticks of ten-thousandths of a second within that day, and
 * how it orders, clamps, converts and is written as text.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

using namespace vediv;

namespace {

TEST(DateTime, ADayIsItsMidnightAndOrdersBeforeItsHours)
{
    const Date day = Date::fromYmd(2026, 3, 10);
    // A Date converts to its midnight, tick 0 of the day.
    const DateTime midnight = day;
    EXPECT_EQ(midnight, DateTime::fromParts(day, 0));
    EXPECT_EQ(midnight.date(), day);
    EXPECT_LT(midnight, DateTime::fromParts(day, 1));
    EXPECT_LT(DateTime::fromParts(day, 9 * 3600 * DateTime::TicksPerSecond),
              DateTime::fromParts(day, 15 * 3600 * DateTime::TicksPerSecond));
    EXPECT_LT(DateTime::endOfDay(day), DateTime(Date::fromYmd(2026, 3, 11)));
}

TEST(DateTime, EndOfDayIsTheLastTenThousandthOfASecond)
{
    const DateTime end = DateTime::endOfDay(Date::fromYmd(2026, 12, 31));
    // 86400 seconds × 10000 ticks is 864000000 ticks a day, so the last one is 863999999.
    EXPECT_EQ(end.ticksOfDay(), 863999999);
    // Converted to QTime, the last tick keeps only whole milliseconds, 23:59:59.999.
    EXPECT_EQ(end.toQDateTime().time(), QTime(23, 59, 59, 999));
    EXPECT_FALSE(DateTime::endOfDay(Date()).date().isSet());
}

TEST(DateTime, SetLikeADateAndWrittenAsItsDay)
{
    EXPECT_FALSE(DateTime().isSet());
    EXPECT_TRUE(DateTime(Date::fromYmd(1900, 1, 1)).isSet());
    const DateTime afternoon = DateTime::fromQDateTime(QDateTime(QDate(2026, 6, 30), QTime(15, 30, 0, 250), Qt::UTC));
    // 250 ms is 2500 ticks, ten per millisecond.
    EXPECT_EQ(afternoon.ticksOfDay(), (15 * 3600 + 30 * 60) * DateTime::TicksPerSecond + 2500);
    EXPECT_EQ(afternoon.toText(), QStringLiteral("30/06/2026"));
    EXPECT_EQ(afternoon.toFixedText(), QStringLiteral("30/06/2026"));
    EXPECT_EQ(DateTime().toFixedText(), QString(10, QLatin1Char(' ')));
    EXPECT_FALSE(DateTime::fromQDateTime(QDateTime()).isSet());
}

TEST(DateTime, TicksOutsideTheDayAreClamped)
{
    const Date day = Date::fromYmd(2026, 1, 1);
    // fromParts holds ticks within 0 to TicksPerDay − 1 rather than moving to another day.
    EXPECT_EQ(DateTime::fromParts(day, -5).ticksOfDay(), 0);
    EXPECT_EQ(DateTime::fromParts(day, DateTime::TicksPerDay).ticksOfDay(), DateTime::TicksPerDay - 1);
}

} // namespace

/*
 * Checks Date's day count, its text forms and its parser, with QDate as the calendar the loop
 * compares against.
 */
#include "core/Date.h"

#include <gtest/gtest.h>

using vediv::Date;

TEST(Date, SerialFollowsTheSuiteDayCount)
{
    // Serial 0 is 1899-12-30, so 1900-01-01, two days later, is serial 2.
    EXPECT_EQ(Date::fromYmd(1899, 12, 30).serial(), 0);
    EXPECT_EQ(Date::fromYmd(1900, 1, 1).serial(), 2);
    EXPECT_EQ(Date::fromYmd(2026, 1, 1).serial(), 46023);
    // Serial 0, which an invalid QDate also gives, and negative serials are unset; serial 1 is
    // set.
    EXPECT_EQ(Date::fromQDate(QDate()).serial(), 0);
    EXPECT_FALSE(Date().isSet());
    EXPECT_FALSE(Date::fromSerial(-1).isSet());
    EXPECT_TRUE(Date::fromSerial(1).isSet());
    EXPECT_EQ(Date::fromYmd(2026, 6, 30).toQDate(), QDate(2026, 6, 30));
    EXPECT_FALSE(Date().toQDate().isValid());
}

TEST(Date, TextForms)
{
    const Date d = Date::fromYmd(2026, 7, 5);
    EXPECT_EQ(d.toText(), QStringLiteral("05/07/2026"));
    EXPECT_EQ(d.toText(u'-'), QStringLiteral("05-07-2026"));
    EXPECT_EQ(d.toDayMonth(), QStringLiteral("05/07"));
    EXPECT_EQ(d.toFixedText(), QStringLiteral("05/07/2026"));
    EXPECT_EQ(Date().toText(), QString());
    EXPECT_EQ(Date().toFixedText(), QString(10, u' '));
    // Every day of a span of years, as the day, month and year of the calendar give it.
    for (Date day = Date::fromYmd(1899, 12, 31); day <= Date::fromYmd(2104, 3, 1);
         day = Date::fromSerial(day.serial() + 1)) {
        // The span crosses 1900 and 2100, which have no 29 February, and 2000, which has one.
        const QDate q = day.toQDate();
        EXPECT_EQ(day.toText(), QStringLiteral("%1/%2/%3")
                                    .arg(q.day(), 2, 10, QLatin1Char('0'))
                                    .arg(q.month(), 2, 10, QLatin1Char('0'))
                                    .arg(q.year(), 4, 10, QLatin1Char('0')));
    }
    // A five-digit year is written whole, not cut to four digits.
    EXPECT_EQ(Date::fromYmd(12345, 1, 2).toText(), QStringLiteral("02/01/12345"));
}

TEST(Date, Parse)
{
    EXPECT_EQ(Date::parse(u"05/07/2026"), Date::fromYmd(2026, 7, 5));
    EXPECT_EQ(Date::parse(u"5/7/2026"), Date::fromYmd(2026, 7, 5));
    EXPECT_EQ(Date::parse(u"31.12.2026", u'.'), Date::fromYmd(2026, 12, 31));
    // Refused: 31 February, an empty text, a missing year, letters, a five-digit year and a
    // three-digit day.
    for (const char16_t *bad : {u"31/02/2026", u"", u"01/01", u"aa/01/2026", u"01/01/20261", u"001/01/2026"})
        EXPECT_FALSE(Date::parse(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

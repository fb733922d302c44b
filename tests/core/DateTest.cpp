#include "core/Date.h"

#include <gtest/gtest.h>

using vediv::Date;

TEST(Date, SerialFollowsTheSuiteDayCount)
{
    EXPECT_EQ(Date::fromYmd(1899, 12, 30).serial(), 0);
    EXPECT_EQ(Date::fromYmd(1900, 1, 1).serial(), 2);
    EXPECT_EQ(Date::fromYmd(2026, 1, 1).serial(), 46023);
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
}

TEST(Date, Parse)
{
    EXPECT_EQ(Date::parse(u"05/07/2026"), Date::fromYmd(2026, 7, 5));
    EXPECT_EQ(Date::parse(u"5/7/2026"), Date::fromYmd(2026, 7, 5));
    EXPECT_EQ(Date::parse(u"31.12.2026", u'.'), Date::fromYmd(2026, 12, 31));
    for (const char16_t *bad : {u"31/02/2026", u"", u"01/01", u"aa/01/2026", u"01/01/20261", u"001/01/2026"})
        EXPECT_FALSE(Date::parse(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

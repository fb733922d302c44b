#include "core/Date.h"

namespace vediv {

namespace {
const QDate &epoch()
{
    static const QDate day(1899, 12, 30);
    return day;
}

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}
} // namespace

Date Date::fromQDate(const QDate &date)
{
    if (!date.isValid())
        return Date();
    return Date(std::int32_t(epoch().daysTo(date)));
}

Date Date::fromYmd(int year, int month, int day)
{
    return fromQDate(QDate(year, month, day));
}

std::optional<Date> Date::parse(QStringView text, QChar separator)
{
    const auto parts = text.trimmed().split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QStringView part = parts[i];
        const qsizetype maxDigits = i == 2 ? 4 : 2;
        if (part.isEmpty() || part.size() > maxDigits)
            return std::nullopt;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        values[i] = part.toInt();
    }
    const QDate date(values[2], values[1], values[0]);
    if (!date.isValid())
        return std::nullopt;
    return fromQDate(date);
}

QDate Date::toQDate() const
{
    if (m_days == 0)
        return QDate();
    return epoch().addDays(m_days);
}

QString Date::toText(QChar separator) const
{
    if (!isSet())
        return QString();
    int year = 0;
    int month = 0;
    int day = 0;
    toQDate().getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return padded(day, 2) + separator + padded(month, 2) + separator + padded(year, 4);
    // Written in place: files carry one of these per record.
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    auto digits = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
        out += width;
    };
    digits(day, 2);
    *out++ = separator;
    digits(month, 2);
    *out++ = separator;
    digits(year, 4);
    return text;
}

QString Date::toDayMonth(QChar separator) const
{
    if (!isSet())
        return QString();
    const QDate d = toQDate();
    return padded(d.day(), 2) + separator + padded(d.month(), 2);
}

QString Date::toFixedText(QChar separator) const
{
    return isSet() ? toText(separator) : QString(10, QLatin1Char(' '));
}

int Date::year() const
{
    return toQDate().year();
}
int Date::month() const
{
    return toQDate().month();
}
int Date::day() const
{
    return toQDate().day();
}

} // namespace vediv

/*
 * Converts between Qt dates and day serials; toDateTime takes the day from toDate and the time
 * from timeFraction, so both must cut the serial at the same whole number.
 */
#include "orvfield/date_serial.h"

#include <QTime>

#include <cmath>

namespace date_serial {

namespace {
constexpr qint64 MillisecondsPerDay = 86400000;

bool inRange(const QDate& date) { return date.isValid() && date.year() >= 100 && date.year() <= 9999; }
} // namespace

QDate epoch() { return QDate(1899, 12, 30); }

double fromDate(const QDate& date) { return double(epoch().daysTo(date)); }

double fromDateTime(const QDateTime& dateTime)
{
    const double days = fromDate(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / double(MillisecondsPerDay);
    // Day -1 at 06:00 is -1 - 0.25 = -1.25; adding would give -0.75, which reads back as day 0.
    return days < 0 ? days - fraction : days + fraction;
}

QDate toDate(double serial)
{
    // Wide enough for the year 9999 (about 2.96 million) and small enough for the cast to qint64
    // below.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return {};
    const QDate date = epoch().addDays(qint64(std::trunc(serial)));
    return inRange(date) ? date : QDate();
}

double timeFraction(double serial)
{
    if (!std::isfinite(serial))
        return 0;
    return std::fabs(serial - std::trunc(serial));
}

QDateTime toDateTime(double serial)
{
    const QDate date = toDate(serial);
    if (!date.isValid())
        return {};
    qint64 ms = qint64(std::llround(timeFraction(serial) * MillisecondsPerDay));
    // Rounding can reach a full day, which QTime cannot hold; the time then stays at 23:59:59.999.
    if (ms >= MillisecondsPerDay)
        ms = MillisecondsPerDay - 1;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace date_serial

/*
 * Writes date serials as text and reads typed dates back, in the given locale. Shown dates use
 * shortDateFormat, and tryFormats tries that same pattern first, so the two must stay in step.
 * readDate hands the trimmed text to tryFormats, which settles short years through pivotYear.
 */
#include "orvfield/date_text.h"

#include <QRegularExpression>
#include <QTime>

#include "orvfield/date_serial.h"

namespace date_text {

namespace {

QString longTimeFormat(const QLocale& locale)
{
    // The time zone has no place in a date serial.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Cuts only at the end of the pattern: "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
    return format.trimmed();
}

// Two-digit years (typed, or read by a two-digit pattern) fall in 1930 to 2029.
QDate pivotYear(QDate date, bool twoDigitPattern)
{
    if (!date.isValid())
        return date;
    const int year = date.year();
    if (twoDigitPattern || (year >= 0 && year < 100)) {
        const int twoDigits = year % 100;
        // Both 1929 from a "yy" pattern and a bare 29 become 2029; 30 becomes 1930.
        return QDate(twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits, date.month(), date.day());
    }
    return date;
}

// The short pattern with its year part taken out ("M/d" from "M/d/yyyy").
QString dayMonthFormat(const QString& shortFormat)
{
    QString format = shortFormat;
    // The separators beside the year go with it, so "dd.MM.yyyy" leaves "dd.MM" without a trailing
    // dot.
    format.remove(QRegularExpression(QStringLiteral("[^dM]*y+[^dM]*")));
    return format;
}

QDate tryFormats(const QString& text, const QLocale& locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    for (const QString& format : {shortDateFormat(locale), shortFormat, locale.dateFormat(QLocale::LongFormat),
                                  QStringLiteral("yyyy-MM-dd")}) {
        // "yyyy" also contains "yy", so the second test keeps a typed 1925 from turning into 2025.
        const bool twoDigitPattern = format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
        const QDate date = pivotYear(locale.toDate(text, format), twoDigitPattern);
        if (date.isValid())
            return date;
    }
    // Comes last, so the current year is filled in only when no pattern with a year has matched.
    const QDate dayMonth = locale.toDate(text, dayMonthFormat(shortFormat));
    if (dayMonth.isValid())
        return QDate(QDate::currentDate().year(), dayMonth.month(), dayMonth.day());
    return {};
}

} // namespace

QString shortDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

QString shortDate(const QDate& date, const QLocale& locale) { return locale.toString(date, shortDateFormat(locale)); }

QString generalText(double serial, const QLocale& locale)
{
    const QDateTime moment = date_serial::toDateTime(serial);
    // A serial outside the range of toDate is shown as a bare number.
    if (!moment.isValid())
        return QString::number(serial);
    const bool hasTime = date_serial::timeFraction(serial) > 0;
    const QString time = locale.toString(moment.time(), longTimeFormat(locale));
    // A serial of 0 shows midnight here, not 30 December 1899.
    if (std::abs(serial) < 1)
        return time;
    const QString date = shortDate(moment.date(), locale);
    return hasTime ? date + QLatin1Char(' ') + time : date;
}

std::optional<QDate> readDate(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The whole text goes first because a long date may itself hold spaces.
    QDate date = tryFormats(trimmed, locale);
    if (!date.isValid()) {
        // A time after the date is dropped.
        const int space = int(trimmed.indexOf(QLatin1Char(' ')));
        // "5/3/2024 14:30" is retried as "5/3/2024".
        if (space > 0)
            date = tryFormats(trimmed.left(space), locale);
    }
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return std::nullopt;
    return date;
}

} // namespace date_text

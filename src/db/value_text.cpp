/*
 * Turns values into display text for a given locale: variantText picks the form by the stored type
 * and hands dates and times to the two helpers, which work from the locale's own patterns.
 */
#include "db/value_text.h"

#include "db/value.h"

#include <QDateTime>

namespace orv {

QString shortDateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat));
}

QString longTimeText(const QTime& time, const QLocale& locale)
{
    // In a time pattern, t stands for the time zone: "HH:mm:ss t" loses it and then the space left
    // behind, giving "HH:mm:ss".
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

QString variantText(const QVariant& value, const QLocale& locale)
{
    if (isNullOrEmpty(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3, with the
        // locale's decimal sign.
        return l.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return shortDateText(value.toDate(), locale);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString s = shortDateText(dt.date(), locale);
        if (dt.time() != QTime(0, 0))
            s += QLatin1Char(' ') + longTimeText(dt.time(), locale);
        return s;
    }
    default:
        return value.toString();
    }
}

} // namespace orv

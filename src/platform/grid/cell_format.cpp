/*
 * Turns a cell's value into the text the grid shows, choosing the way by the type the value holds.
 * Dates follow the locale's short form, numbers go through the column's format with its named
 * formats first replaced by patterns, and other values keep their own text.
 */
#include "platform/grid/cell_format.h"

#include "orvfield/number_format.h"

#include <QDateTime>

namespace orv {

namespace {

// The patterns the named formats stand for.
QString patternOfNamed(const QString& format)
{
    if (format.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0.00");
    if (format.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00");
    if (format.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00%");
    // This name becomes an empty pattern, the one case where a named format sets no digit places.
    if (format.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return QString();
    return format;
}

QString formatNumber(double d, const QString& numberFormat, const QLocale& locale)
{
    return number_format::formatValue(d, patternOfNamed(numberFormat), locale);
}

} // namespace

bool isNumberValue(const QVariant& value)
{
    // The type held decides, not whether the value could be converted: a text such as "12" is no
    // number here, and neither is a bool.
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString formatCellValue(const QVariant& value, const QString& numberFormat, const QLocale& locale)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime d = value.toDateTime();
        // A plain date converts to midnight, so it shows without a time, as does a date and time
        // that falls exactly on 0:00.
        if (d.time() == QTime(0, 0))
            return locale.toString(d.date(), QLocale::ShortFormat);
        return locale.toString(d, QLocale::ShortFormat);
    }
    if (isNumberValue(value)) {
        if (numberFormat.isEmpty()) {
            // Without a format, fractional types are written by plainText() with the locale, while
            // whole numbers keep their plain digits.
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                return number_format::plainText(value.toDouble(), locale);
            return value.toString();
        }
        return formatNumber(value.toDouble(), numberFormat, locale);
    }
    return value.toString();
}

} // namespace orv

#include "exchange/exchange_values.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

namespace orv {

std::optional<int> strictWhole(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> strictNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = locale.toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> localeWhole(const QString& text, const QLocale& locale)
{
    const std::optional<double> value = strictNumber(text, locale);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(rounded);
}

std::optional<bool> exchangeBoolean(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> n = strictNumber(t, locale))
        return *n != 0;
    return std::nullopt;
}

namespace {

// The regional date forms to try, four-digit years first.
QStringList dateForms(const QLocale& locale)
{
    QStringList out;
    for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        QString form = locale.dateFormat(type);
        if (form.contains(QLatin1String("yy")) && !form.contains(QLatin1String("yyyy")))
            out << QString(form).replace(QLatin1String("yy"), QLatin1String("yyyy"));
        out << form;
    }
    out.removeDuplicates();
    return out;
}

} // namespace

std::optional<QDateTime> exchangeDate(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!iso.isValid())
        iso = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!iso.isValid())
        iso = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!iso.isValid())
        if (const QDate d = QDate::fromString(t, Qt::ISODate); d.isValid())
            iso = QDateTime(d, QTime(0, 0));
    if (iso.isValid())
        return QDateTime(iso.date(), iso.time());   // local time, as every stored date
    for (const QString& dateForm : dateForms(locale)) {
        for (const char* timeForm : {" H:mm:ss", " H:mm", ""}) {
            QDateTime value = locale.toDateTime(t, dateForm + QLatin1String(timeForm));
            if (!value.isValid())
                continue;
            if (!dateForm.contains(QLatin1String("yyyy")) && value.date().year() < 1930)
                value = value.addYears(100);
            return QDateTime(value.date(), value.time());
        }
    }
    return std::nullopt;
}

} // namespace orv

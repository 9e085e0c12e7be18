#include "platform/grid/typed_value.h"

#include "db/recordset.h"
#include "schema/main_schema.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orv {

namespace {

TypedRefusalReporter& reporter()
{
    static TypedRefusalReporter r;
    return r;
}

// A typed number, its exponent form ("1e5") among them; infinity for one too large for any
// number the program keeps. None for a text that is no number.
std::optional<double> numberOf(const QString& t)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(c, &ok);
    if (ok && std::isfinite(d))
        return d;
    // Written as a number, only too small to tell from 0, or too large to hold: out of every
    // range.
    if (m.captured(4).contains(QLatin1Char('-')))
        return 0.0;
    return m.captured(1) == QLatin1String("-") ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// Two-digit years are of this century.
QDate withCentury(QDate d, const QString& format)
{
    if (d.isValid() && !format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy")) && d.year() < 2000)
        return d.addYears(100);
    return d;
}

std::optional<QDateTime> dateOf(const QString& t, const QLocale& locale)
{
    QStringList days{locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"),
                     QStringLiteral("dd.MM.yy"), QStringLiteral("d.M.yy"), QStringLiteral("yyyy-MM-dd")};
    days.removeDuplicates();
    const QStringList times{QString(), QStringLiteral(" hh:mm"), QStringLiteral(" hh:mm:ss"), QStringLiteral(" H:mm"),
                            QStringLiteral(" H:mm:ss")};
    for (const QString& day : days) {
        for (const QString& time : times) {
            const QString format = day + time;
            if (time.isEmpty()) {
                const QDate d = withCentury(QDate::fromString(t, format), day);
                if (d.isValid())
                    return QDateTime(d, QTime(0, 0));
            } else {
                QDateTime d = QDateTime::fromString(t, format);
                if (d.isValid()) {
                    d.setDate(withCentury(d.date(), day));
                    return d;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

CellKind cellKindOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::Identity:
    case ColumnType::SmallInt:
    case ColumnType::Flag:
        return {TypedKind::Whole, valueRangeOf(type)};
    case ColumnType::Double:
        return {TypedKind::Number, valueRangeOf(type)};
    case ColumnType::DateTime:
        return {TypedKind::Date, std::nullopt};
    default:
        return {};
    }
}

CellKind cellKindOfMetaType(int metaType)
{
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::UInt:
        return cellKindOf(ColumnType::Integer);
    case QMetaType::Short:
    case QMetaType::UShort:
        return cellKindOf(ColumnType::SmallInt);
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {TypedKind::Whole, ValueRange{double(std::numeric_limits<std::int64_t>::min()), double(std::numeric_limits<std::int64_t>::max())}};
    case QMetaType::Double:
    case QMetaType::Float:
        return cellKindOf(ColumnType::Double);
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return {TypedKind::Date, std::nullopt};
    default:
        return {};
    }
}

CellKind cellKindOf(const Recordset& recordset, int field)
{
    if (!recordset.isOpen() || field < 0 || field >= recordset.fieldCount())
        return {};
    try {
        if (const TableDef* table = mainTable(recordset.updateTable())) {
            const QString column = recordset.writtenColumn(field);
            if (const ColumnDef* def = column.isEmpty() ? nullptr : table->column(column))
                return cellKindOf(def->type);
        }
    } catch (const std::exception&) {
        // Where the field goes is unknown: its values' type decides.
    }
    return cellKindOfMetaType(recordset.fieldInfo(field).type);
}

TypedValue valueOfTypedText(const QString& text, const CellKind& kind, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (kind.kind) {
    case TypedKind::Text:
        return {text};
    case TypedKind::Date: {
        const auto d = dateOf(t, locale);
        if (!d)
            return {{}, TypedRefusal::NotADate};
        return {*d};
    }
    case TypedKind::Whole:
    case TypedKind::Number:
        break;
    }
    const auto d = numberOf(t);
    if (!d)
        return {{}, TypedRefusal::NotANumber};
    if (!std::isfinite(*d) || (kind.range && !kind.range->holds(*d)))
        return {{}, TypedRefusal::OutOfRange};
    if (kind.kind == TypedKind::Whole) {
        if (*d != std::floor(*d))
            return {{}, TypedRefusal::NotWhole};
        return {qint64(*d)};
    }
    return {*d};
}

TypedRefusalReporter setTypedRefusalReporter(TypedRefusalReporter r)
{
    return std::exchange(reporter(), std::move(r));
}

void reportTypedRefusal(QWidget* where, const TypedRefusalReport& report)
{
    if (reporter())
        reporter()(where, report);
    else
        qWarning("The text \"%s\" is not stored in the column \"%s\".", qPrintable(report.text), qPrintable(report.column));
}

} // namespace orv

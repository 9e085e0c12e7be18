#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace orv {

// The design's variant value has two kinds of "nothing": Empty (never assigned) and Null
// (a database Null). Here Empty is an invalid QVariant and Null is a valid variant whose
// value is null (a field read from a Null column, or nullValue()).
inline QVariant nullValue() { return QVariant::fromValue(nullptr); }
inline bool isEmptyValue(const QVariant& v) { return !v.isValid(); }
inline bool isNullValue(const QVariant& v) { return v.isValid() && v.isNull(); }
inline bool isNullOrEmpty(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A value of a number kind (booleans count: they compare as 0 and 1), and of a date kind: how
// filters and sorts compare two values.
inline bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
inline bool isDateValue(const QVariant& v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; }

// What the database stores as Null: Null and Empty, and a null text, byte array or date.
inline bool storesAsNull(const QVariant& v)
{
    if (isNullOrEmpty(v))
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDateTime: return v.toDateTime().isNull();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QTime: return v.toTime().isNull();
    default: return false;
    }
}

// Null-to-default: every read of a field that may be Null goes through this.
// An empty text, 0 and false are values and come back unchanged.
inline QVariant NzValue(const QVariant& value, const QVariant& defaultValue)
{
    return isNullOrEmpty(value) ? defaultValue : value;
}

// A number read from a field that may be Null: `missing` for Null, Empty and an empty text.
inline double nz(const QVariant& value, double missing = 0)
{
    if (isNullOrEmpty(value))
        return missing;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return missing;
    return value.toDouble();
}

} // namespace orv

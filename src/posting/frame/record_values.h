#pragma once
#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

#include "db/recordset.h"
#include "db/value.h"

namespace orv::posting {

namespace detail {

// A column name as the recordset looks it up. The names come as literals, read for every line
// of a posting: each is made a QString once a thread and found again by its address (and
// checked by its text, so a name in a buffer that later holds another reads right too).
inline const QString& fieldName(const char* field)
{
    struct Slot {
        const char* key = nullptr;
        QString name;
    };
    constexpr size_t kSlots = 256;
    static thread_local std::array<Slot, kSlots> kept;
    Slot& slot = kept[(reinterpret_cast<std::uintptr_t>(field) >> 3) % kSlots];
    if (slot.key != field || slot.name != QLatin1String(field)) {
        slot.name = QString::fromLatin1(field);
        slot.key = field;
    }
    return slot.name;
}

} // namespace detail

// The current row's fields as the postings read and write them, by their column names: Null
// reads as the default the step names.
inline QVariant fieldOf(const Recordset& rs, const char* field)
{
    return rs.value(detail::fieldName(field));
}
inline int wholeOf(const Recordset& rs, const char* field, int missing = 0)
{
    return NzValue(fieldOf(rs, field), missing).toInt();
}
inline double amountOf(const Recordset& rs, const char* field, double missing = 0)
{
    return NzValue(fieldOf(rs, field), missing).toDouble();
}
inline QString textOf(const Recordset& rs, const char* field, const QString& missing = {})
{
    return NzValue(fieldOf(rs, field), missing).toString();
}
// A flag is set when it is not 0, as the stored code tests it; Null is not set.
inline bool flagOf(const Recordset& rs, const char* field)
{
    return NzValue(fieldOf(rs, field), 0).toDouble() != 0;
}
// A date; invalid for Null.
inline QDateTime dateOf(const Recordset& rs, const char* field)
{
    const QVariant v = fieldOf(rs, field);
    return isNullOrEmpty(v) ? QDateTime() : v.toDateTime();
}
inline void setField(Recordset& rs, const char* field, const QVariant& value)
{
    rs.setValue(detail::fieldName(field), value);
}

} // namespace orv::posting

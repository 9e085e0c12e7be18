#pragma once
#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QVariant>

#include "db/recordset.h"
#include "db/value.h"

namespace orv::posting {

// The current row's fields as the postings read and write them, by their column names: Null
// reads as the default the step names.
inline QVariant fieldOf(const Recordset& rs, const char* field)
{
    return rs.value(QLatin1String(field));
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
    rs.setValue(QLatin1String(field), value);
}

} // namespace orv::posting

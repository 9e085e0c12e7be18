/*
 * Looks up business-wide parameters and turns their values into dates, raising rather than
 * returning an invalid one.
 */
#include "session/global_setting.h"

#include "db/error.h"

namespace orv::setting {

QVariant storedGlobal(Session& session, const QString& name, const QVariant& fallback, Default from)
{
    // An invalid default lets callers tell a missing row from a stored value.
    return GetORVParam(session, name, from == Default::Fixed ? fallback : QVariant());
}

QDateTime dateTimeOf(const QString& name, const QVariant& v)
{
    const QDateTime d = variantToDate(v);
    if (!d.isValid())
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The parameter %1 is no date.").arg(name));
    return d;
}

QDate dateOf(const QString& name, const QVariant& v)
{
    // The time is dropped: serial 45000.75 gives the day of 45000.
    return dateTimeOf(name, v).date();
}

} // namespace orv::setting

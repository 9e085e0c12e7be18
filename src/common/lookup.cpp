/*
 * Runs the shared reads on the session's main connection: open is the one way to the query runner,
 * and the other two build on it with its default read-only lock.
 */
#include "common/lookup.h"

#include "db/connection.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "workstation/session.h"

namespace orv::lookup {

RecordsetPtr open(Session& session, const QString& sql, const QVariantList& params, LockType lock)
{
    return OpenRecordset(session.mainConnection(), sql, params, lock);
}

QVariant firstValue(Session& session, const QString& sql, const QVariantList& params, const QString& column, const QVariant& missing)
{
    RecordsetPtr rs = open(session, sql, params);
    if (rs->eof())
        return missing;
    // Null in the found row gives the same answer as no row, so callers cannot tell the two apart.
    return NzValue(rs->value(column), missing);
}

bool anyRow(Session& session, const QString& sql, const QVariantList& params)
{
    return !open(session, sql, params)->eof();
}

} // namespace orv::lookup

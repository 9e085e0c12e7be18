/*
 * Builds the locking select for the server, leaves it unchanged for the file engine, and opens it
 * with optimistic locking.
 */
#include "posting/frame/locked_rows.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "workstation/session.h"

namespace orv {

SqlStatement forChange(Session& session, const QString& sql, const QVariantList& params)
{
    // The clause goes last, after any order by.
    return {session.mainConnection().isPostgres() ? sql + QStringLiteral(" for update") : sql, params};
}

RecordsetPtr openForChange(Session& session, const QString& sql, const QVariantList& params)
{
    const SqlStatement locked = forChange(session, sql, params);
    return lookup::open(session, locked.sql, locked.params, LockType::Optimistic);
}

} // namespace orv

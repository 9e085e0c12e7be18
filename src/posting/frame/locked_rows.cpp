#include "posting/frame/locked_rows.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "workstation/session.h"

namespace orv {

RecordsetPtr openForChange(Session& session, const QString& sql, const QVariantList& params)
{
    const QString locked = session.mainConnection().isPostgres() ? sql + QStringLiteral(" for update") : sql;
    return lookup::open(session, locked, params, LockType::Optimistic);
}

} // namespace orv

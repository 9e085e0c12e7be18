/*
 * Opens an updatable set on key 0, which is expected to match nothing, and adds one row to it;
 * saving that row is the caller's step.
 */
#include "common/documents/new_rows.h"

#include "common/lookup.h"

namespace orv {

RecordsetPtr newHeaderRow(Session& session)
{
    RecordsetPtr rs = lookup::open(session, QStringLiteral("select * from nakl where nakl_number=0"), {}, LockType::Optimistic);
    rs->addNew();
    return rs;
}

RecordsetPtr newLineRow(Session& session)
{
    RecordsetPtr rs = lookup::open(session, QStringLiteral("select * from list where list_number=0"), {}, LockType::Optimistic);
    rs->addNew();
    return rs;
}

} // namespace orv

#pragma once
#include <QString>
#include <QVariantList>

#include "db/recordset.h"

namespace orv {

class Connection;

// The one routine through which the system opens recordsets: runs the statement with `params`
// bound to its "?" marks and returns the recordset opened on it. A failure raises (DbError for
// the engine's); nothing is shown here. Two failures are worth a second try, as the
// connection's retry policy says: a lost link to the server (the policy reconnects, asking the
// user as long as needed) and a statement chosen as a deadlock victim. Neither is tried again
// inside an open transaction: retrying there in autocommit would commit half a posting.
RecordsetPtr OpenRecordset(Connection& connection, const QString& sql, const QVariantList& params = {},
                           LockType lock = LockType::ReadOnly);

} // namespace orv

#pragma once
#include <QString>
#include <QVariantList>

#include "db/recordset.h"

namespace orv {

class Connection;
class Context;

// The one routine through which the system opens recordsets. It always returns the recordset
// it created: opened on success; unopened, with no fields, after a failure that it has shown
// (message 0 with the engine's text) and reported ("OpenRecordset " and the statement).
// A lost link to the server is reset and retried for as long as the user agrees (message 437;
// Cancel ends the program), except inside an open transaction, where the statement fails:
// retrying there in autocommit would commit half a posting. Values in `params` are bound to
// the statement's "?" marks.
RecordsetPtr OpenRecordset(Context& ctx, const QString& sql, Connection* connection,
                           LockType lock = LockType::ReadOnly, const QVariantList& params = {});

} // namespace orv

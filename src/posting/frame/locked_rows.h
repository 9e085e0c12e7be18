#pragma once
#include <QString>
#include <QVariantList>

#include "db/recordset.h"
#include "db/statement.h"

namespace orv {

class Session;

// Opens, for writing, rows a posting is about to change (a document header, a partner's balance,
// the counter-documents a payment settles), held against every other workstation until the
// posting's transaction ends: the server locks them (FOR UPDATE), so a second workstation waits
// and then reads what the first one committed; a file database lets one writer in at a time
// already. `sql` is a select of one table (it may be ordered).
RecordsetPtr openForChange(Session& session, const QString& sql, const QVariantList& params);
// The statement openForChange runs (what a posting may read ahead).
SqlStatement forChange(Session& session, const QString& sql, const QVariantList& params);

} // namespace orv

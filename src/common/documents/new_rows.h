#pragma once
#include "db/recordset.h"

namespace orv {

class Session;

// A new document row is added through an empty, updatable set of its table, so the database's
// defaults and the row's key are read back when it is saved. Each answers the set positioned
// on a new, unsaved row; a failure raises.
RecordsetPtr newHeaderRow(Session& session);
RecordsetPtr newLineRow(Session& session);

} // namespace orv

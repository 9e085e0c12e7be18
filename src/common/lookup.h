#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "db/recordset.h"
#include "workstation/context.h"

namespace orv {

class Session;

// The reads every lookup of the business code shares, on the main connection. Values always
// travel as bound parameters; a failure raises.
namespace lookup {

// A recordset opened through the query runner on the main connection.
RecordsetPtr open(Session& session, const QString& sql, const QVariantList& params = {}, LockType lock = LockType::ReadOnly);

// The named column of the first row (Null and no row give `missing`).
QVariant firstValue(Session& session, const QString& sql, const QVariantList& params, const QString& column, const QVariant& missing);

// Whether the statement gives at least one row.
bool anyRow(Session& session, const QString& sql, const QVariantList& params);

} // namespace lookup
} // namespace orv

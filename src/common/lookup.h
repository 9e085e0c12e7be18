#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "db/recordset.h"

namespace orv {

class Connection;
class Context;

// The reads every lookup of this folder shares. Values always travel as bound parameters.
namespace lookup {

// The main connection; raises when the workstation has none open.
Connection& mainConnection(Context& ctx);

// A recordset opened through the query runner on the main connection (or the one given).
// Raises when it could not be opened: the runner has already shown and reported the
// statement, and the caller's own handler then reports under the caller's name.
RecordsetPtr open(Context& ctx, const QString& sql, const QVariantList& params = {},
                  LockType lock = LockType::ReadOnly, Connection* connection = nullptr);

// The named column of the first row (Null and no row give `missing`).
QVariant firstValue(Context& ctx, const QString& sql, const QVariantList& params, const QString& column,
                    const QVariant& missing);

// Whether the statement gives at least one row.
bool anyRow(Context& ctx, const QString& sql, const QVariantList& params);

} // namespace lookup
} // namespace orv

#pragma once
#include <QString>
#include <QVariant>
#include <optional>

#include "db/recordset.h"

namespace orv {

// The bookmark of the row whose key (its first field) equals the value, searched in a clone so
// the recordset stays where it is, with the recordset's filter and sort; the first row's when
// no row has it; none when there are no rows. Raises when the search fails.
std::optional<Recordset::Bookmark> ValueToBkm(const Recordset& recordset, const QVariant& key);

// The value of the named field in the row at the bookmark, read in a clone; none when the row
// or field cannot be read (a caller that only positions by it carries on without).
std::optional<QVariant> FieldAtBookmark(const Recordset& recordset, Recordset::Bookmark bookmark, const QString& fieldName);

// A read-only view over the recordset's rows with its filter and sort.
RecordsetPtr filteredClone(const Recordset& recordset);

} // namespace orv

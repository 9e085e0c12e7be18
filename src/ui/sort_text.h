#pragma once
#include <QString>

namespace orv {

class Recordset;

// Turns a list's sort on the field: ascending ("field ", with its trailing blank) the first
// time and after any other field, descending ("field Desc") when it was already sorted
// ascending on it. Answers whether the new order is descending; a blank field name changes
// nothing and answers false. Raises when the recordset refuses the sort.
bool SortReverse(Recordset& recordset, const QString& fieldName);

// The sort text of a column's field, with further keys after it ("kol Desc, tovar_name").
QString sortTextOf(const QString& fieldName, bool descending, const QString& extension = {});

} // namespace orv

#include "ui/bookmarks.h"

#include "db/recordset_criteria.h"

namespace orv {

RecordsetPtr filteredClone(const Recordset& recordset)
{
    // The rows as the list shows them, not filtered and sorted once more: a list of many rows
    // is searched for its first and current row each time it is read.
    return recordset.cloneAsShown();
}

std::optional<Recordset::Bookmark> ValueToBkm(const Recordset& recordset, const QVariant& key)
{
    return inProcedure("ValueToBkm", [&]() -> std::optional<Recordset::Bookmark> {
        RecordsetPtr copy = filteredClone(recordset);
        if (copy->recordCount() == 0 || copy->fieldCount() == 0)
            return std::nullopt;
        for (copy->moveFirst(); !copy->eof(); copy->moveNext())
            if (compareValues(copy->value(0), key) == 0)
                return copy->bookmark();
        copy->moveFirst();
        return copy->bookmark();
    });
}

std::optional<QVariant> FieldAtBookmark(const Recordset& recordset, Recordset::Bookmark bookmark, const QString& fieldName)
{
    try {
        RecordsetPtr copy = recordset.clone();
        copy->setBookmark(bookmark);
        if (copy->eof() || copy->bof() || !copy->hasField(fieldName))
            return std::nullopt;
        return copy->value(fieldName);
    } catch (const std::exception&) {
        return std::nullopt;   // a bookmark of a row that is gone names no value
    }
}

} // namespace orv

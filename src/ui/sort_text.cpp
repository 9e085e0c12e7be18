/*
 * Builds sort texts and takes the last direction from the recordset's own sort text, with no flag
 * kept beside it.
 */
#include "ui/sort_text.h"

#include "db/error.h"
#include "db/recordset.h"

namespace orv {

QString sortTextOf(const QString& fieldName, bool descending, const QString& extension)
{
    QString text = fieldName + QLatin1Char(' ') + (descending ? QStringLiteral("Desc") : QString());
    if (!extension.isEmpty())
        text += QStringLiteral(", ") + extension;
    return text;
}

bool SortReverse(Recordset& recordset, const QString& fieldName)
{
    return inProcedure("SortReverse", [&] {
        const QString field = fieldName.trimmed();
        if (field.isEmpty())
            return false;
        // Only the bare field matches: "kol " turns to "kol Desc", which differs from "kol", so
        // the next call sorts ascending again.
        const bool descending = field.compare(recordset.sort().trimmed(), Qt::CaseInsensitive) == 0;
        recordset.setSort(sortTextOf(field, descending));
        return descending;
    });
}

} // namespace orv

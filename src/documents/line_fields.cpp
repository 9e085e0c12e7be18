/*
 * Carries a batch's reserve attributes to where they are needed, either straight into a document
 * line or as a list of texts for a search.
 */
#include "documents/line_fields.h"

#include "common/settings/batch_attributes.h"
#include "db/recordset.h"
#include "db/value.h"

namespace orv {

namespace {
// Both loops count from 1 to this, as the number is part of the column name: 3 pairs rezerv3 with
// rez_list3.
constexpr int kAttributes = 8;
}

void copyBatchAttributes(const RezOn1_8& settings, const Recordset& batch, Recordset& line)
{
    for (int n = 1; n <= kAttributes; ++n)
        if (settings.rezOn(n))
            line.setValue(QStringLiteral("rez_list%1").arg(n), storedReserveValue(NzValue(batch.value(QStringLiteral("rezerv%1").arg(n)), QString()).toString()));
}

QStringList batchAttributes(const Recordset& batch)
{
    // Null still adds an entry, so positions stay fixed: rezerv1 is at index 0 and rezerv8 at
    // index 7.
    QStringList out;
    for (int n = 1; n <= kAttributes; ++n)
        out << NzValue(batch.value(QStringLiteral("rezerv%1").arg(n)), QString()).toString();
    return out;
}

} // namespace orv

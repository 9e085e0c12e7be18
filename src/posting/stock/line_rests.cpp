#include "posting/stock/line_rests.h"

#include "db/connection.h"
#include "common/prices/rounding.h"
#include "db/recordset.h"
#include "db/row_batch.h"
#include "posting/frame/record_values.h"
#include "posting/stock/document_batches.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

void rewriteLineRests(Context& ctx, Recordset& lines, DocumentBatches& batches)
{
    RowsUpdate rests(QStringLiteral("list"), QStringLiteral("list_number"), {QStringLiteral("new_rest")});
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const int reestr = wholeOf(lines, "reestr_number");
        if (reestr <= 0)
            continue;
        const Recordset& batch = batches.find(ctx, reestr);
        if (batch.eof())
            continue;
        const double rest = corr_op(ctx, amountOf(batch, "kol") - amountOf(lines, "kol"), kNineDecimals);
        const QVariant stored = fieldOf(lines, "new_rest");
        if (stored.isNull() || stored.toDouble() != rest)
            rests.set(fieldOf(lines, "list_number"), {rest});
    }
    if (!rests.isEmpty())
        rests.write(ctx.mainConnection());
}

} // namespace orv

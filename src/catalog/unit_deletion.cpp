/*
 * Lists the units of measure and deletes chosen ones one at a time, each checked against the goods
 * just before its own delete.
 */
#include "catalog/unit_deletion.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"

namespace orv {

int deleteUnits(Context& ctx, const QList<int>& units)
{
    return inProcedure("DeleteRow", [&] {
        int deleted = 0;
        for (const int unit : units) {
            if (lookup::anyRow(ctx, QStringLiteral("select tovar_number from tovar where izmer_number = ? limit 1"), {unit})) {
                // A unit whose name cannot be found is told with an empty name.
                ShowMessage(ctx, Msg::UnitOfMeasureInUse,
                            {lookup::firstValue(ctx, QStringLiteral("select izmer_name from izmer where izmer_number = ?"), {unit},
                                                QStringLiteral("izmer_name"), QString())});
                // Leaves the loop rather than the function, so the units deleted so far are still
                // counted in the answer.
                break;
            }
            deleted += ctx.mainConnection().execute(QStringLiteral("delete from izmer where izmer_number = ?"), {unit});
        }
        return deleted;
    });
}


QString unitListQuery()
{
    return QStringLiteral("select * from izmer order by izmer_name");
}

} // namespace orv

/*
 * Deletes cars one by one, refusing those named by a waybill, and normalises a typed car weight.
 */
#include "delivery/cars.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"

#include <QVariant>

namespace orv {

int deleteCars(Context& ctx, const QList<int>& cars)
{
    return inProcedure("DeleteRow", [&] {
        int deleted = 0;
        // Each car is checked just before its own delete, with no transaction around the loop. For
        // cars 3, 5 and 8 with 5 on a waybill, 3 is deleted, 5 is reported, 8 is never looked at
        // and the answer is 1.
        for (const int car : cars) {
            if (lookup::anyRow(ctx, QStringLiteral("select route_list_number from route_list where car_number = ? limit 1"), {car})) {
                ShowMessage(ctx, Msg::CarInUse,
                            {lookup::firstValue(ctx, QStringLiteral("select model from car where car_number = ?"), {car}, QStringLiteral("model"),
                                                QString())
                                 .toString()});
                break;
            }
            deleted += ctx.mainConnection().execute(QStringLiteral("delete from car where car_number = ?"), {car});
        }
        return deleted;
    });
}

double storedCarWeight(const QVariant& typed)
{
    bool ok = false;
    const double weight = typed.isNull() ? 0 : typed.toDouble(&ok);
    // Null leaves ok false and so gives 0, as does "abc"; "-3" fails the second test, and "12.5"
    // is kept.
    return ok && weight > 0 ? weight : 0;
}

} // namespace orv

/*
 * Maintains clients' delivery points and their coordinates, and holds the client right check that
 * the agent code shares. Rows are edited through a recordset, with prepareDeliveryPoint completing
 * one before it is stored; deletion goes by row number and is all or nothing. Coordinates are
 * looked up either for one row in the recordset or, in a run the user can cancel, for all stored
 * points that lack a latitude.
 */
#include "delivery/delivery_points.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "exchange/web/geocoding.h"
#include "exchange/web/web_get.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

// Shows the refusal itself, so callers just return. They test for an empty selection first, which
// keeps the message from appearing when there is nothing to do.
bool mayEditClientData(Context& ctx)
{
    if (ClientListIsAccess(ctx, ctx.activeUser()))
        return true;
    ShowMessage(ctx, Msg::NoRightClients);
    return false;
}

RecordsetPtr openClientDeliveryPoints(Context& ctx, int client)
{
    return inProcedure("DelivePointRequery", [&] {
        return lookup::open(ctx, QStringLiteral("select * from delive_point where point_number=? order by delive_point_number"), {client},
                            LockType::Optimistic);
    });
}

void prepareDeliveryPoint(Recordset& point, int client)
{
    point.setValue(QStringLiteral("point_number"), client);
    // A Null or empty name is stored as a single space; a name that is already one space is not
    // empty and stays as it is.
    if (NzValue(point.value(QStringLiteral("delive_point_name")), QString()).toString().isEmpty())
        point.setValue(QStringLiteral("delive_point_name"), QStringLiteral(" "));
}

// Every point is checked before the first is deleted: for points 4 and 9 with 9 on a route, both
// stay, and the message names the address of 9. This differs from deleteCars, which keeps the
// deletions made before the car in use.
bool deleteDeliveryPoints(Context& ctx, int client, const QList<int>& points)
{
    return inProcedure("DelivePointGrid_KeyUp", [&] {
        if (points.isEmpty() || !mayEditClientData(ctx))
            return false;
        if (ShowMessage(ctx, Msg::DeleteDeliveryPointsQuestion, {}, vbOKCancel) == vbCancel)
            return false;
        Connection& db = ctx.mainConnection();
        bool used = false;
        QString usedAddress;
        {
            // Checked inside the transaction that deletes, so nothing comes to name them between.
            Transaction unit(db);
            for (const int p : points) {
                // A point is in use when a route or a document names it; one row is enough, hence
                // the limit. The first such point ends the search, so only one address is
                // reported.
                if (lookup::anyRow(ctx, QStringLiteral("select route_point_number from route_point where delive_point_number=? limit 1"), {p}) ||
                    lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where delive_point_number=? limit 1"), {p})) {
                    usedAddress = NzValue(lookup::firstValue(ctx, QStringLiteral("select delive_address from delive_point where delive_point_number=?"),
                                                             {p}, QStringLiteral("delive_address"), QString()),
                                          QString())
                                      .toString();
                    used = true;
                    break;
                }
            }
            // When a point is in use the block is left without a commit. The transaction object
            // ends with the block, before the message below waits for the user.
            if (!used) {
                for (const int p : points)
                    db.execute(QStringLiteral("delete from delive_point where delive_point_number=? and point_number=?"), {p, client});
                unit.commit();
                return true;
            }
        }
        ShowMessage(ctx, Msg::DeliveryPointInUse, {usedAddress});
        return false;
    });
}

bool lookUpDeliveryPoint(Context& ctx, Recordset& point)
{
    return inProcedure("DelivePointGrid_ButtonClick", [&] {
        const QString address = NzValue(point.value(QStringLiteral("delive_address")), QString()).toString().trimmed();
        if (address.isEmpty()) {
            ShowMessage(ctx, Msg::DeliveryPointWithoutAddress);
            return false;
        }
        // The district field carries the language code for the lookup. The code passed on is a
        // trimmed copy, and the row's own district is not changed.
        QString culture = NzValue(point.value(QStringLiteral("district")), QString()).toString().trimmed();
        const GeoPoint found = GetAddressCoordinates(ctx, address, culture);
        // Both values go into the recordset row only; this method runs no update statement, unlike
        // fillMissingCoordinates.
        point.setValue(QStringLiteral("latitude"), found.Latitude);
        point.setValue(QStringLiteral("longitude"), found.Longitude);
        return true;
    });
}

// Goes through the points one at a time and counts each as found, not found or skipped. No
// transaction spans the run, so coordinates stored before a cancel are kept, and the next run
// takes up the points still without a latitude. Both callbacks may be empty.
CoordinatesRun fillMissingCoordinates(Context& ctx, const std::function<bool()>& cancelled, const std::function<void(int, int)>& progress)
{
    return inProcedure("btnGetCoordinates_Click", [&] {
        CoordinatesRun run;
        if (!RouteListIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightRoutes);
            return run;
        }
        // Checked before the points are read, so an unset service gives one message and a run with
        // all counts at zero.
        if (setting::read(ctx, setting::MapsServiceAddress).trimmed().isEmpty()) {
            showServiceNotSet(ctx, QStringLiteral("Maps"), QStringLiteral("Maps Service Address"));
            return run;
        }
        // The points are read once; each is stored as soon as its answer is in.
        RecordsetPtr points = lookup::open(ctx,
                                           QStringLiteral("select delive_point_number, delive_address, district from delive_point"
                                                          " where latitude is null or latitude = 0 order by delive_point_number"));
        const int total = points->recordCount();
        int done = 0;
        // A service that fails fails for every point: the user hears it once, and the run goes on
        // quietly, counting those points as not found.
        bool failureTold = false;
        for (; !points->eof(); points->moveNext()) {
            // Asked before each point, so a cancel takes effect between points and the lookup
            // under way is finished and stored first.
            if (cancelled && cancelled()) {
                run.cancelled = true;
                break;
            }
            const QString address = NzValue(points->value(1), QString()).toString().trimmed();
            if (address.isEmpty()) {
                // A point without an address costs no request and its row is not touched, but it
                // still moves the progress on.
                ++run.skipped;
            } else {
                QString culture = NzValue(points->value(2), QString()).toString().trimmed();
                const GeoAnswer answer = askAddressCoordinates(ctx, address, culture);
                if (!failureTold)
                    failureTold = showGeoFailure(ctx, answer);
                const GeoPoint found = answer.point;
                // The answer is stored even when it is 0 and 0, which turns a Null latitude into
                // 0. The query above selects both, so such a point is tried again in the next run.
                ctx.mainConnection().execute(QStringLiteral("update delive_point set latitude=?, longitude=? where delive_point_number=?"),
                                             {found.Latitude, found.Longitude, points->value(0)});
                // The conditional picks which counter to raise: one coordinate other than 0 is
                // enough for found, and only 0 and 0 counts as not found.
                ++(found.Latitude != 0 || found.Longitude != 0 ? run.found : run.notFound);
            }
            if (progress)
                progress(++done, total);
        }
        // Reached after a cancel too, with the counts up to that point; run.cancelled tells the
        // caller the difference.
        ShowMessage(ctx, Msg::CoordinatesFilled, {run.found, run.notFound, run.skipped});
        return run;
    });
}

} // namespace orv

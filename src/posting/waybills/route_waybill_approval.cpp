#include "posting/waybills/route_waybill_approval.h"

#include "common/documents/route_totals.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/refusal.h"
#include "schema/right_actions.h"
#include "session/users.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

namespace {

// Sets the flag from `from` to `to` when the waybill still has it; false when another
// workstation changed it first (or the waybill is gone).
bool switchFlag(Connection& db, int routeListNumber, bool to)
{
    const QString open = QStringLiteral("coalesce(utv, 0) = 0");
    return db.execute(QStringLiteral("update route_list set utv = ? where route_list_number = ? and %1").arg(to ? open : QStringLiteral("utv <> 0")),
                      {to ? 1 : 0, routeListNumber})
           == 1;
}

} // namespace

bool approveRouteWaybill(Context& ctx, int routeListNumber)
{
    return inProcedure("approveRouteWaybill", [&] {
        if (!GetRouteListRight(ctx, ctx.activeUser(), rightActionWord(RightAction::Approve)))
            return posting::refuse(ctx, Msg::NoRightApproveRouteWaybills);
        if (ShowMessage(ctx, Msg::ConfirmRouteWaybillApproval, {routeListNumber}, vbOKCancel) == vbCancel)
            return false;
        std::optional<MessageId> refusal;
        QVariantList params;
        {
            Connection& db = ctx.mainConnection();
            Transaction unit(db);
            // A Null flag on a document does not hold the waybill back, only an explicit 0.
            if (lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where route_list_number = ? and utv = 0"), {routeListNumber})) {
                refusal = Msg::RouteWaybillHasUnapprovedDocument;
            } else if (!lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where route_list_number = ?"), {routeListNumber})) {
                refusal = Msg::RouteWaybillHasNoDocuments;
                params = {routeListNumber};
            } else {
                StoreRouteNaklTotals(ctx, routeListNumber);
                if (!switchFlag(db, routeListNumber, true)) {
                    refusal = Msg::RouteWaybillIsApproved;
                    params = {routeListNumber};
                }
            }
            if (!refusal)
                unit.commit();
        }
        // Said once the transaction is over, so nothing stays locked while the user reads.
        if (refusal)
            return posting::refuse(ctx, *refusal, params);
        ShowMessage(ctx, Msg::RouteWaybillApproved);
        return true;
    });
}

bool rollBackRouteWaybill(Context& ctx, int routeListNumber)
{
    return inProcedure("rollBackRouteWaybill", [&] {
        if (!GetRouteListRight(ctx, ctx.activeUser(), rightActionWord(RightAction::Rollback)))
            return posting::refuse(ctx, Msg::NoRightRollBackRouteWaybills);
        if (ShowMessage(ctx, Msg::ConfirmRouteWaybillRollBack, {routeListNumber}, vbOKCancel) == vbCancel)
            return false;
        bool switched = false;
        {
            Connection& db = ctx.mainConnection();
            Transaction unit(db);
            StoreRouteNaklTotals(ctx, routeListNumber);
            switched = switchFlag(db, routeListNumber, false);
            unit.commit();
        }
        // Already open (rolled back elsewhere): nothing to say beyond what the card shows.
        if (switched)
            ShowMessage(ctx, Msg::RouteWaybillRolledBack);
        return switched;
    });
}

} // namespace orv

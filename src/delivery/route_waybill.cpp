/*
 * Loads, stores, fills and deletes route waybills, and binds shipment documents to them. A binding
 * is nothing but the waybill's number in nakl.route_list_number, with 0 or Null for a free
 * document. An approved waybill is closed to changes of its header and bindings, so the functions
 * that make them test the flag in the database and not the caller's copy. Changes of bindings run
 * in a transaction together with the new totals, or with the deletion of the header. Questions are
 * asked before the transaction opens, and a refusal found inside it is shown after it has ended,
 * so none waits for the user.
 */
#include "delivery/route_waybill.h"

#include "common/documents/route_totals.h"
#include "common/lookup.h"
#include "common/row_insert.h"
#include "common/settings/document_view.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "schema/right_actions.h"
#include "session/business_date.h"
#include "session/users.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

namespace {

// Midnight at the start of the day, the form in which dates are stored and compared here.
QDateTime dayStart(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

// Reads a whole number column, with Null as 0, so an unset reference and a missing flag both come
// out as 0.
int wholeOf(const RecordsetPtr& rs, const char* column) { return NzValue(rs->value(QLatin1String(column)), 0).toInt(); }

// Asks the database afresh at each call. "utv <> 0" does not hold for Null, so a waybill whose
// flag was never written counts as open, and so does a number that has no row.
bool approvedWaybill(Context& ctx, int waybill)
{
    return lookup::anyRow(ctx, QStringLiteral("select route_list_number from route_list where route_list_number = ? and utv <> 0"), {waybill});
}

} // namespace

RouteWaybill loadRouteWaybill(Context& ctx, int number)
{
    return inProcedure("loadRouteWaybill", [&] {
        RouteWaybill w;
        // A number of 0 or less never reaches the database; the null recordset then takes the same
        // way as a row not found.
        RecordsetPtr rs = number > 0 ? lookup::open(ctx, QStringLiteral("select * from route_list where route_list_number = ?"), {number}) : nullptr;
        if (!rs || rs->eof()) {
            w.date = ActiveDate(ctx);
            return w;
        }
        // Set only once a row was found, so stored() tells a loaded waybill from a new one even if
        // the caller asked for a number that does not exist.
        w.number = number;
        w.route = wholeOf(rs, "route_number");
        w.car = wholeOf(rs, "car_number");
        w.expeditor = wholeOf(rs, "expeditor_number");
        // A Null date comes out as an invalid one; storeRouteWaybillHeader replaces it with the
        // business date when the header is next stored.
        w.date = rs->value(QStringLiteral("date_utv")).toDate();
        w.osn = NzValue(rs->value(QStringLiteral("osn")), QString()).toString();
        w.approved = wholeOf(rs, "utv") != 0;
        w.sumRozn = NzValue(rs->value(QStringLiteral("sum_rozn")), 0).toDouble();
        w.sumDol = NzValue(rs->value(QStringLiteral("sum_dol")), 0).toDouble();
        w.weight = NzValue(rs->value(QStringLiteral("weight")), 0).toDouble();
        w.volume = NzValue(rs->value(QStringLiteral("volume")), 0).toDouble();
        w.distance = NzValue(rs->value(QStringLiteral("distance")), 0).toDouble();
        return w;
    });
}

// Null is treated differently here than in approvedWaybill: flag 0 gives false, Null and 1 give
// true, and a missing row gives false.
bool routeWaybillPrintable(Context& ctx, int number)
{
    return lookup::anyRow(ctx, QStringLiteral("select route_list_number from route_list where route_list_number = ? and (utv is null or utv <> 0)"),
                          {number});
}

// Inserts or updates depending on stored(). The waybill is changed in place: an invalid date is
// filled in and a new header receives its number, so the next call with the same object updates
// the row.
bool storeRouteWaybillHeader(Context& ctx, RouteWaybill& waybill)
{
    return inProcedure("storeRouteWaybillHeader", [&] {
        if (!waybill.complete()) {
            ShowMessage(ctx, Msg::RouteWaybillHeaderIncomplete);
            return false;
        }
        Connection& db = ctx.mainConnection();
        if (!waybill.date.isValid())
            waybill.date = ActiveDate(ctx);
        if (!waybill.stored()) {
            // The period is counted back from the waybill's date: with a view period of 30 days, a
            // waybill of 31 March gets a start_date of 1 March and an end_date of 31 March. The
            // update further down leaves both columns alone, so a later change of date does not
            // move them.
            waybill.number = insertRow(db, QStringLiteral("route_list"), QStringLiteral("route_list_number"),
                                       {{QStringLiteral("route_number"), waybill.route},
                                        {QStringLiteral("car_number"), waybill.car},
                                        {QStringLiteral("expeditor_number"), waybill.expeditor},
                                        {QStringLiteral("date_utv"), dayStart(waybill.date)},
                                        {QStringLiteral("start_date"), dayStart(waybill.date.addDays(-DateViewPeriod(ctx)))},
                                        {QStringLiteral("end_date"), dayStart(waybill.date)},
                                        {QStringLiteral("osn"), waybill.osn},
                                        {QStringLiteral("utv"), 0}});
            return true;
        }
        // An approved waybill keeps its header as it was approved.
        const int changed = db.execute(QStringLiteral("update route_list set route_number = ?, car_number = ?, expeditor_number = ?, date_utv = ?, osn = ?"
                                                      " where route_list_number = ? and coalesce(utv, 0) = 0"),
                                       {waybill.route, waybill.car, waybill.expeditor, dayStart(waybill.date), waybill.osn, waybill.number});
        // The open flag is part of the update's own condition, so an approval made after the
        // waybill was loaded is noticed here: the update then changes 0 rows.
        if (changed == 1)
            return true;
        ShowMessage(ctx, Msg::RouteWaybillIsApproved, {waybill.number});
        return false;
    });
}

// Runs through the refusals in order and reports the first that applies; if none does, it binds
// the document and renews the totals in one transaction.
bool addToRouteWaybill(Context& ctx, int waybill, int naklNumber)
{
    return inProcedure("addToRouteWaybill", [&] {
        if (naklNumber < 1 || waybill < 1)
            return false;
        // Filled inside the transaction but shown after its block, so no transaction stays open
        // while the user reads the message.
        std::optional<MessageId> refusal;
        QVariantList params;
        {
            Transaction unit(ctx.mainConnection());
            RecordsetPtr doc = lookup::open(ctx, QStringLiteral("select nakl_type, utv, delive_point_number, route_list_number from nakl where nakl_number = ?"),
                                            {naklNumber});
            // With no row found both numbers stay 0; the chain below tests for the missing
            // document before it reads further columns from it.
            const int point = doc->eof() ? 0 : wholeOf(doc, "delive_point_number");
            const int other = doc->eof() ? 0 : wholeOf(doc, "route_list_number");
            // The waybill itself is tested first, so an approved one is reported whatever is wrong
            // with the document. The order matters further down too: the lookup of the delivery
            // point runs only for a number above 0.
            if (approvedWaybill(ctx, waybill)) {
                refusal = Msg::RouteWaybillIsApproved;
                params = {waybill};
            } else if (doc->eof()) {
                refusal = Msg::ShipmentNotFound;
                params = {naklNumber};
            } else if (const int type = wholeOf(doc, "nakl_type"); !is(type, DocType::SalesInvoice) && !is(type, DocType::ReturnToVendor)) {
                refusal = Msg::NotAShipmentToRollBack;
                params = {naklNumber};
            } else if (wholeOf(doc, "utv") == 0) {
                refusal = Msg::RouteDocumentNotApproved;
            } else if (point <= 0) {
                refusal = Msg::RouteDocumentWithoutDeliveryPoint;
            } else if (!lookup::anyRow(ctx, QStringLiteral("select delive_point_number from delive_point where delive_point_number = ?"), {point})) {
                refusal = Msg::RouteDeliveryPointMissing;
                params = {point};
            } else if (other > 0 && other != waybill) {
                refusal = Msg::DocumentOnAnotherRouteWaybill;
                params = {naklNumber, other};
            } else {
                ctx.mainConnection().execute(QStringLiteral("update nakl set route_list_number = ? where nakl_number = ?"), {waybill, naklNumber});
                // Computed after the binding so that the new document counts, and before the
                // commit so that binding and totals are stored together. A document already on
                // this waybill also gets here and simply has the totals renewed.
                StoreRouteNaklTotals(ctx, waybill);
                unit.commit();
            }
        }
        if (refusal) {
            ShowMessage(ctx, *refusal, params);
            return false;
        }
        return true;
    });
}

// Tests for approval before the question, so the user is not asked in vain, and once more after
// it.
bool removeFromRouteWaybill(Context& ctx, int waybill, const QList<int>& naklNumbers)
{
    return inProcedure("removeFromRouteWaybill", [&] {
        if (waybill < 1 || approvedWaybill(ctx, waybill))
            return false;
        if (ShowMessage(ctx, Msg::ConfirmRouteWaybillRemove, {}, vbOKCancel) == vbCancel)
            return false;
        Connection& db = ctx.mainConnection();
        Transaction unit(db);
        // Checked again inside: the waybill may have been approved while the question was open.
        if (approvedWaybill(ctx, waybill))
            return false;
        // The waybill is part of the condition, so a document that has meanwhile moved to another
        // waybill keeps its new binding.
        for (int nakl : naklNumbers)
            db.execute(QStringLiteral("update nakl set route_list_number = 0 where nakl_number = ? and route_list_number = ?"), {nakl, waybill});
        StoreRouteNaklTotals(ctx, waybill);
        unit.commit();
        return true;
    });
}

// Opens no transaction and does not test for approval; a number below 1 is ignored.
void storeRouteWaybillTotals(Context& ctx, int waybill)
{
    if (waybill > 0)
        StoreRouteNaklTotals(ctx, waybill);
}

// Rebuilds the bindings from scratch: what the waybill held is released, then the matching free
// documents are bound. A document bound by hand therefore drops out if it lies outside the period
// or the route's points.
bool fillRouteWaybill(Context& ctx, int waybill, const QDate& start, const QDate& end)
{
    return inProcedure("fillRouteWaybill", [&] {
        if (waybill < 1 || !start.isValid() || !end.isValid())
            return false;
        const int route = lookup::firstValue(ctx, QStringLiteral("select route_number from route_list where route_list_number = ?"), {waybill},
                                             QStringLiteral("route_number"), 0)
                              .toInt();
        if (approvedWaybill(ctx, waybill)) {
            ShowMessage(ctx, Msg::RouteWaybillIsApproved, {waybill});
            return false;
        }
        // The route is checked before anything is released.
        if (!lookup::anyRow(ctx, QStringLiteral("select route_point_number from route_point where route_number = ?"), {route})) {
            ShowMessage(ctx, Msg::RouteHasNoPoints, {route});
            return false;
        }
        if (ShowMessage(ctx, Msg::ConfirmRouteWaybillFill, {}, vbOKCancel) == vbCancel)
            return false;
        bool approved = false;
        {
            Connection& db = ctx.mainConnection();
            Transaction unit(db);
            // Tested again, since the waybill may have been approved while the question was open.
            // In that case nothing is written or committed, and the message follows after the
            // block.
            approved = approvedWaybill(ctx, waybill);
            if (!approved) {
                // The release must come first: the next update takes only documents without a
                // waybill, which now include the ones just released.
                db.execute(QStringLiteral("update nakl set route_list_number = 0 where route_list_number = ?"), {waybill});
                // The upper limit is the midnight after the last day and is itself excluded. With
                // an end of 31 March the limit is 1 April 0:00, so a document dated 31 March 17:40
                // is taken and one dated 1 April 0:00 is not.
                db.execute(QStringLiteral("update nakl set route_list_number = ?"
                                          " where utv <> 0 and nakl_type in (?, ?) and coalesce(route_list_number, 0) = 0"
                                          " and date_utv >= ? and date_utv < ?"
                                          " and delive_point_number in (select delive_point_number from route_point where route_number = ?)"),
                           {waybill, int(DocType::SalesInvoice), int(DocType::ReturnToVendor), dayStart(start), dayStart(end.addDays(1)), route});
                StoreRouteNaklTotals(ctx, waybill);
                unit.commit();
            }
        }
        if (approved) {
            ShowMessage(ctx, Msg::RouteWaybillIsApproved, {waybill});
            return false;
        }
        return true;
    });
}

// Checks the right before it looks at the list, so a user without it gets that message even with
// nothing selected.
int deleteRouteWaybills(Context& ctx, const QList<int>& numbers)
{
    return inProcedure("deleteRouteWaybills", [&] {
        if (!GetRouteListRight(ctx, ctx.activeUser(), rightActionWord(RightAction::Delete))) {
            ShowMessage(ctx, Msg::NoRightDeleteRouteWaybills);
            return 0;
        }
        if (numbers.isEmpty())
            return 0;
        if (ShowMessage(ctx, numbers.size() == 1 ? Msg::DeleteRecordQuestion : Msg::DeleteRecordsQuestion, {}, vbOKCancel) == vbCancel)
            return 0;
        Connection& db = ctx.mainConnection();
        int deleted = 0;
        // Every waybill has its own transaction, so an approved one does not hold up the rest, and
        // those already committed stay deleted if a later one fails.
        for (int number : numbers) {
            bool approved = false;
            {
                // Released and deleted together: a waybill never loses its invoices and stays.
                Transaction unit(db);
                approved = approvedWaybill(ctx, number);
                if (!approved) {
                    db.execute(QStringLiteral("update nakl set route_list_number = 0 where route_list_number = ?"), {number});
                    // Adds the number of rows really deleted, so a waybill that is already gone
                    // adds 0. Of three selected, one approved and one gone, the answer is 1.
                    deleted += db.execute(QStringLiteral("delete from route_list where route_list_number = ?"), {number});
                    unit.commit();
                }
            }
            // Shown once the transaction's block is left; the loop goes on to the next waybill
            // afterwards.
            if (approved)
                ShowMessage(ctx, Msg::ApprovedRouteWaybillNotDeleted, {number});
        }
        return deleted;
    });
}

} // namespace orv

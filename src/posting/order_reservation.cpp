#include "posting/order_reservation.h"

#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/locked_rows.h"
#include "posting/posting_journal.h"
#include "posting/posting_progress.h"
#include "posting/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

#include <algorithm>

namespace orv {

using namespace posting;

namespace {

const QString kBatchSql = QStringLiteral("select reestr_number, kol_rezerv, last_edit_date from reestr where reestr_number=?");

bool refuse(Context& ctx, int message, const QVariantList& params = {})
{
    ShowMessage(ctx, message, params);
    return false;
}

// What the reservation and its release ask of the order before they touch it, and what each
// says when it is not so.
struct OrderChecks {
    int notApproved;
    bool reserved;        // the state the order must be in
    int wrongState;
    bool needsArticle;
};
const OrderChecks kToReserve{Msg::OrderToReserveNotApproved, false, Msg::OrderAlreadyReserved, true};
const OrderChecks kToRelease{Msg::OrderToReleaseNotApproved, true, Msg::OrderHoldsNoReservation, false};

// An approved client order with its lines (and their goods names), the header locked until the
// transaction ends so that a second workstation reserving or releasing it at once waits and then
// meets the state this one left. False after the refusal's message.
struct Order {
    RecordsetPtr header;
    RecordsetPtr lines;
    int department() const { return wholeOf(*header, "point1_number"); }
};

bool openOrder(Context& ctx, int naklNumber, const OrderChecks& checks, Order& order)
{
    order.header = openForChange(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {naklNumber});
    const Recordset& header = *order.header;
    if (header.eof())
        return refuse(ctx, Msg::DocumentNotFound, {naklNumber});
    if (!flagOf(header, "utv"))
        return refuse(ctx, checks.notApproved, {naklNumber});
    if (flagOf(header, "order_rezerved") != checks.reserved)
        return refuse(ctx, checks.wrongState, {naklNumber});
    if (!is(wholeOf(header, "nakl_type"), DocType::ClientOrder))
        return refuse(ctx, Msg::NotAnOrderOfThisKind, {naklNumber});
    if (!DateIsAccess(ctx, dateOf(header, "date_utv"), ctx.activeUser()))
        return refuse(ctx, Msg::DateOutsideUserWindow, {fieldOf(header, "date_utv"), ctx.activeUser()});
    if (checks.needsArticle && wholeOf(header, "articl_number") <= 0)
        return refuse(ctx, Msg::DocumentArticleNotChosen, {naklNumber});
    // Lines whose goods item no longer exists are neither reserved nor released.
    order.lines = lookup::open(ctx,
                               QStringLiteral("select list.*, tovar.tovar_name from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                              " where list.nakl_number=? order by list.list_number"),
                               {naklNumber}, LockType::Optimistic);
    order.lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
    if (order.lines->eof())
        return refuse(ctx, Msg::DocumentHasNoLines, {naklNumber});
    return true;
}

// The department's batch of the goods item with the largest quantity (of equal ones the lowest
// number), locked; null when the department holds none.
RecordsetPtr lockLargestBatch(Context& ctx, int department, int goods)
{
    const int number = lookup::firstValue(ctx,
                                          QStringLiteral("select reestr_number from reestr where point_number=? and tovar_number=?"
                                                         " order by coalesce(kol, 0) desc, reestr_number"),
                                          {department, goods}, QStringLiteral("reestr_number"), 0)
                           .toInt();
    if (number <= 0)
        return nullptr;
    RecordsetPtr batch = openForChange(ctx, kBatchSql, {number});
    return batch->eof() ? nullptr : std::move(batch);
}

void moveReserved(Context& ctx, Recordset& batch, double reserved)
{
    setField(batch, "kol_rezerv", reserved);
    setField(batch, "last_edit_date", GetNowFromDataBase(ctx));
    batch.update();
}

// The line holds `kol` on the batch; a line without a batch holds nothing, so that a later
// release gives nothing back to a batch this reservation never raised.
void holdOn(Recordset& line, int batch, double kol)
{
    setField(line, "reestr_number", batch);
    setField(line, "kol_current", kol);
    line.update();
}

// The number shown of the first document whose shipment drew on the order line's reservation;
// null when none did.
QVariant firstUseOf(Context& ctx, int orderLine)
{
    RecordsetPtr use = lookup::open(ctx,
                                    QStringLiteral("select nakl.nakl_number, nakl.doc_number from jrn_rezerv"
                                                   " inner join list on list.list_number=jrn_rezerv.list_number"
                                                   " inner join nakl on nakl.nakl_number=list.nakl_number"
                                                   " where jrn_rezerv.list_rezerv_number=? order by nakl.nakl_number"),
                                    {orderLine});
    if (use->eof())
        return {};
    return NzValue(fieldOf(*use, "doc_number"), QString());
}

} // namespace

bool OrderRezerv(Context& ctx, int naklNumber, bool interactive)
{
    return guarded(ctx, QStringLiteral("OrderRezerv"), false, [&] {
        Order order;
        if (!openOrder(ctx, naklNumber, kToReserve, order))
            return false;
        Recordset& header = *order.header;
        Recordset& lines = *order.lines;
        PostingProgress progress(ctx, interactive);
        progress.start(lines.recordCount(), QStringLiteral("Goods Items Reserved"));
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const double kol = amountOf(lines, "kol");
            if (RecordsetPtr batch = lockLargestBatch(ctx, order.department(), wholeOf(lines, "tovar_number"))) {
                moveReserved(ctx, *batch, amountOf(*batch, "kol_rezerv") + kol);
                holdOn(lines, wholeOf(*batch, "reestr_number"), kol);
            } else {
                const int answer = ShowMessage(ctx, Msg::NoBatchToReserveGoOn,
                                               {fieldOf(lines, "tovar_name"), GetNameOfPoint(ctx, order.department())}, vbOKCancel);
                if (answer == vbCancel)
                    return false;
                holdOn(lines, 0, 0);
            }
            progress.step();
        }
        setField(header, "order_rezerved", 1);
        setField(header, "user_number", ctx.activeUser());
        header.update();
        journalDocument(ctx, QStringLiteral("Document Approved"), header);
        return true;
    });
}

bool OrderRezervOtk(Context& ctx, int naklNumber)
{
    return guarded(ctx, QStringLiteral("OrderRezervOtk"), false, [&] {
        Order order;
        if (!openOrder(ctx, naklNumber, kToRelease, order))
            return false;
        Recordset& header = *order.header;
        Recordset& lines = *order.lines;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const int line = wholeOf(lines, "list_number");
            const int batchNumber = wholeOf(lines, "reestr_number");
            // The batch is locked before the line's uses are read: a shipment drawing on this
            // line right now holds the same lock, so its use is either recorded or not begun.
            RecordsetPtr batch = batchNumber > 0 ? openForChange(ctx, kBatchSql, {batchNumber}) : nullptr;
            const QVariant usedBy = firstUseOf(ctx, line);
            if (usedBy.isValid())
                return refuse(ctx, Msg::ReservationAlreadyUsed, {fieldOf(lines, "tovar_name"), usedBy});
            if (batch && !batch->eof()) {
                const double held =
                    lookup::firstValue(ctx, QStringLiteral("select kol_current from list where list_number=?"), {line}, QStringLiteral("kol_current"), 0)
                        .toDouble();
                moveReserved(ctx, *batch, std::max(0.0, amountOf(*batch, "kol_rezerv") - held));
            }
            journalLine(ctx, QStringLiteral("Document Reserve RollBack"), header, lines, PartnerBalances{});
        }
        setField(header, "order_rezerved", 0);
        header.update();
        journalDocument(ctx, QStringLiteral("Document Reserve RollBacked"), header);
        return true;
    });
}

} // namespace orv

#include "posting/orders/order_reservation.h"

#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/row_batch.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/posting_journal.h"
#include "posting/frame/posting_progress.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/stock/document_batches.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace orv {

using namespace posting;

namespace {

// What the reservation and its release ask of the order before they touch it, and what each
// says when it is not so.
struct OrderChecks {
    MessageId notApproved;
    bool reserved;        // the state the order must be in
    MessageId wrongState;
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

// Each goods item of the order with the department's batch of it holding the largest quantity
// (of equal ones the lowest number), in one read; a goods item the department holds no batch of
// is left out.
QHash<int, int> fullestBatches(Context& ctx, int naklNumber, int department)
{
    RecordsetPtr rows = lookup::open(ctx,
                                     QStringLiteral("select g.tovar_number, (select r.reestr_number from reestr r"
                                                    " where r.point_number=? and r.tovar_number=g.tovar_number"
                                                    " order by coalesce(r.kol, 0) desc, r.reestr_number limit 1) as reestr_number"
                                                    " from (select distinct list.tovar_number from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                    " where list.nakl_number=?) g"),
                                     {department, naklNumber});
    QHash<int, int> fullest;
    for (; !rows->eof(); rows->moveNext())
        if (const int batch = wholeOf(*rows, "reestr_number"); batch > 0)
            fullest.insert(wholeOf(*rows, "tovar_number"), batch);
    return fullest;
}

// Batch numbers a statement names at most, so that a very long order stays within what an
// engine binds; the parts go lowest numbers first, so the locks keep their order.
constexpr qsizetype kBatchesAStatement = 500;

// The batches, locked lowest number first, with what is reserved on each now. A batch that is
// gone since it was chosen is not among them.
QHash<int, double> lockBatches(Context& ctx, QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QHash<int, double> reserved;
    for (qsizetype from = 0; from < numbers.size(); from += kBatchesAStatement) {
        const QList<int> part = numbers.mid(from, kBatchesAStatement);
        QVariantList params;
        for (int number : part)
            params << number;
        const QString marks = QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','));
        RecordsetPtr rows =
            openForChange(ctx, QStringLiteral("select reestr_number, kol_rezerv from reestr where reestr_number in (%1) order by reestr_number").arg(marks), params);
        for (; !rows->eof(); rows->moveNext())
            reserved.insert(wholeOf(*rows, "reestr_number"), amountOf(*rows, "kol_rezerv"));
    }
    return reserved;
}

// What the gathered writes of the reservation and its release set.
RowsUpdate batchWrites()
{
    return RowsUpdate(QStringLiteral("reestr"), QStringLiteral("reestr_number"), {QStringLiteral("kol_rezerv"), QStringLiteral("last_edit_date")});
}

// The line holds `kol` on the batch; a line without a batch holds nothing, so that a later
// release gives nothing back to a batch this reservation never raised.
void holdOn(Recordset& line, int batch, double kol, RowsUpdate& writes)
{
    setField(line, "reestr_number", batch);
    setField(line, "kol_current", kol);
    line.updateWith(writes);
}

// The number shown of the first document whose shipment drew on each of the order's lines that
// a shipment drew on at all, by line.
QHash<int, QVariant> firstUses(Context& ctx, int naklNumber)
{
    RecordsetPtr uses = lookup::open(ctx,
                                     QStringLiteral("select jrn_rezerv.list_rezerv_number, nakl.nakl_number, nakl.doc_number from jrn_rezerv"
                                                    " inner join list on list.list_number=jrn_rezerv.list_number"
                                                    " inner join nakl on nakl.nakl_number=list.nakl_number"
                                                    " where jrn_rezerv.list_rezerv_number in (select o.list_number from list o where o.nakl_number=?)"
                                                    " order by jrn_rezerv.list_rezerv_number, nakl.nakl_number"),
                                     {naklNumber});
    QHash<int, QVariant> first;
    for (; !uses->eof(); uses->moveNext()) {
        const int line = wholeOf(*uses, "list_rezerv_number");
        if (!first.contains(line))
            first.insert(line, NzValue(fieldOf(*uses, "doc_number"), QString()));
    }
    return first;
}

// What each of the order's lines still reserves, as stored now.
QHash<int, double> heldByLines(Context& ctx, int naklNumber)
{
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select list_number, kol_current from list where nakl_number=?"), {naklNumber});
    QHash<int, double> held;
    for (; !rows->eof(); rows->moveNext())
        held.insert(wholeOf(*rows, "list_number"), amountOf(*rows, "kol_current"));
    return held;
}

} // namespace

bool OrderRezerv(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("OrderRezerv"), false, [&] {
        Order order;
        if (!openOrder(ctx, naklNumber, kToReserve, order))
            return false;
        Recordset& header = *order.header;
        Recordset& lines = *order.lines;
        // The batches are chosen, then locked together lowest number first as every posting
        // locks them, so that a reservation and a shipment on the same batches wait for each
        // other instead of deadlocking; kol_rezerv is read under the lock.
        const QHash<int, int> fullest = fullestBatches(ctx, naklNumber, order.department());
        QHash<int, double> reserved = lockBatches(ctx, fullest.values());
        RowsUpdate lineWrites(QStringLiteral("list"), QStringLiteral("list_number"), {QStringLiteral("reestr_number"), QStringLiteral("kol_current")});
        PostingProgress progress(ctx, interactive);
        progress.start(lines.recordCount(), QStringLiteral("Goods Items Reserved"));
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const double kol = amountOf(lines, "kol");
            const int batch = fullest.value(wholeOf(lines, "tovar_number"));
            if (const auto on = reserved.find(batch); batch > 0 && on != reserved.end()) {
                // Two lines on one batch add up.
                *on += kol;
                holdOn(lines, batch, kol, lineWrites);
            } else {
                if (!posting::ask(ctx, Msg::NoBatchToReserveGoOn, {fieldOf(lines, "tovar_name"), GetNameOfPoint(ctx, order.department())}))
                    return false;
                holdOn(lines, 0, 0, lineWrites);
            }
            progress.step();
        }
        Connection& connection = ctx.mainConnection();
        // Every batch locked is the choice of some line, so each of them is written.
        if (!reserved.isEmpty()) {
            RowsUpdate batches = batchWrites();
            const QDateTime stamp = GetNowFromDataBase(ctx);
            for (auto it = reserved.cbegin(); it != reserved.cend(); ++it)
                batches.set(it.key(), {it.value(), stamp});
            batches.write(connection);
        }
        lineWrites.write(connection);
        setField(header, "order_rezerved", 1);
        setField(header, "user_number", ctx.activeUser());
        header.update();
        journalDocument(ctx, QStringLiteral("Document Approved"), header);
        return true;
    });
}

bool OrderRezervOtk(Context& ctx, int naklNumber)
{
    return postingEntry(ctx, QStringLiteral("OrderRezervOtk"), false, [&] {
        Order order;
        if (!openOrder(ctx, naklNumber, kToRelease, order))
            return false;
        Recordset& header = *order.header;
        Recordset& lines = *order.lines;
        // The batches are locked before the lines' uses and quantities are read: a shipment
        // drawing on one of these lines right now holds the same lock, so its use is either
        // recorded or not begun.
        DocumentBatches batches;
        batches.read(ctx, naklNumber, DocumentBatches::Lock::ForChange);
        const QHash<int, QVariant> usedBy = firstUses(ctx, naklNumber);
        const QHash<int, double> held = heldByLines(ctx, naklNumber);
        QMap<int, double> lowered;   // batch -> what stays reserved on it
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const int line = wholeOf(lines, "list_number");
            if (const auto use = usedBy.constFind(line); use != usedBy.cend())
                return refuse(ctx, Msg::ReservationAlreadyUsed, {fieldOf(lines, "tovar_name"), *use});
            const int batchNumber = wholeOf(lines, "reestr_number");
            if (const Recordset* batch = batchNumber > 0 ? batches.among(batchNumber) : nullptr) {
                const double before = lowered.contains(batchNumber) ? lowered.value(batchNumber) : amountOf(*batch, "kol_rezerv");
                lowered.insert(batchNumber, std::max(0.0, before - held.value(line)));
            }
            journalLine(ctx, QStringLiteral("Document Reserve RollBack"), header, lines, PartnerBalances{});
        }
        if (!lowered.isEmpty()) {
            RowsUpdate writes = batchWrites();
            const QDateTime stamp = GetNowFromDataBase(ctx);
            for (auto it = lowered.cbegin(); it != lowered.cend(); ++it)
                writes.set(it.key(), {it.value(), stamp});
            writes.write(ctx.mainConnection());
        }
        setField(header, "order_rezerved", 0);
        header.update();
        journalDocument(ctx, QStringLiteral("Document Reserve RollBacked"), header);
        return true;
    });
}

} // namespace orv

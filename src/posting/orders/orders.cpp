/*
 * Approves and rolls back orders by running a frame's checks in a fixed sequence and then writing
 * the order's header. Approval stores the totals first, tests the lines one by one against the
 * header's rate, and only then records the user, stamps the partner and lets the frame finish.
 * Roll-back clears the approval mark, stamps the partner and finishes the same way. Both work on
 * the header row the frame has read, so readHeader must succeed before anything else touches it.
 */
#include "posting/orders/orders.h"

#include "common/documents/doc_totals.h"
#include "common/prices/rounding.h"
#include "common/prices/vat.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/approval_frame.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/rollback_frame.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

using namespace posting;

namespace {

// A line's sale price must be its second-currency price at the order's rate to a billionth.

const QList<DocType> kOrderTypes{DocType::ClientOrder, DocType::PurchaseOrder, DocType::TransferQuery};

ApprovalKind approvalKind()
{
    ApprovalKind k;
    k.procedure = QStringLiteral("OrderUtv");
    k.types = kOrderTypes;
    k.wrongType = Msg::NotAnOrderOfThisKind;
    k.dateWindowInShopServerMode = true;
    k.settles = false;
    return k;
}

// Accepts the same types as approvalKind, so an order that OrderUtv approved is not turned away
// here for its type.
RollbackKind rollbackKind()
{
    RollbackKind k;
    k.procedure = QStringLiteral("OrderOtk");
    k.types = kOrderTypes;
    k.wrongType = Msg::NotAnOrderOfThisKind;
    return k;
}

// The order's totals from its lines, tare included and unrounded; an order settles nothing.
void writeTotals(Context& ctx, Recordset& header, int naklNumber)
{
    // SumNakl's last-but-one argument picks the currency, 0 or -1; the one before it picks
    // purchase sums (false) or sale sums (true).
    constexpr int national = 0;
    constexpr int second = -1;
    setField(header, "sum_opt", SumNakl(ctx, naklNumber, false, national, false));
    setField(header, "sum_opt_dol", SumNakl(ctx, naklNumber, false, second, false));
    setField(header, "perc_skid", PercSkidCount(ctx, naklNumber, ctx.valP() != 0));
    setField(header, "sum_rozn", SumNakl(ctx, naklNumber, true, national, false));
    setField(header, "sum_dol", SumNakl(ctx, naklNumber, true, second, false));
    setField(header, "sum_volume", SumNaklObjem(ctx, naklNumber, false));
    setField(header, "sum_weight", SumNaklVes(ctx, naklNumber, false));
    for (const char* column : {"sum_vzr", "sum_vzr_dol", "sum_opl", "sum_opl_dol"})
        setField(header, column, 0.0);
    setField(header, "utv", 1);
    header.update();
    // The same recordset is read and written again after this, by checkLines for the rate and by
    // OrderUtv for the user, so it is refreshed from the stored row.
    header.resync();
}

// The line's refusal, or none when it passes.
std::optional<MessageId> lineRefusal(Context& ctx, const Recordset& line, double rate)
{
    const double kol = amountOf(line, "kol");
    // Tested before the sign, so a tiny negative remainder counts as zero: -0.0000000001 rounds to
    // 0 at nine decimals and gets the zero message, while -1 goes on to the negative one.
    if (sameAmount(ctx, kol, 0))
        return Msg::LineQuantityZero;
    if (kol < 0)
        return Msg::LineQuantityNegative;
    // With cena_dol 2.5 and a rate of 40 the sale price must be 100; 100.01 leaves a difference of
    // 0.01 and is refused.
    if (corr_op(ctx, amountOf(line, "cena_rozn") - amountOf(line, "cena_dol") * rate, kNineDecimals) != 0)
        return Msg::SalePriceNotAtSystemRate;
    return std::nullopt;
}

// Every line, in order; false after the first line's refusal (named by its position). Each line
// that passes is journalled.
bool checkLines(Context& ctx, ApprovalFrame& frame)
{
    Recordset& header = frame.header();
    Recordset& lines = frame.lines();
    const double rate = amountOf(header, "kurs");
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const std::optional<MessageId> refusal = lineRefusal(ctx, lines, rate);
        const QVariant goods = fieldOf(lines, "tovar_name");
        const int position = lines.absolutePosition();
        // This message takes the document number before the goods and the position, the others
        // only the last two. A line that passed has an empty optional, which equals no message, so
        // it falls through both tests to the journal.
        if (refusal == Msg::SalePriceNotAtSystemRate)
            return refuse(ctx, *refusal, {fieldOf(header, "doc_number"), goods, position});
        if (refusal)
            return refuse(ctx, *refusal, {goods, position});
        frame.journalLine();
    }
    return true;
}

// The partner's row is stamped with the server's time: its documents changed.
void stampPartner(Context& ctx, int partnerNumber)
{
    RecordsetPtr point = openForChange(ctx, QStringLiteral("select point_number, last_edit_date from point where point_number=?"), {partnerNumber});
    // A partner without a row is no failure: nothing is stamped and the posting goes on.
    if (point->eof())
        return;
    setField(*point, "last_edit_date", GetNowFromDataBase(ctx));
    point->update();
}

} // namespace

bool OrderUtv(Context& ctx, int naklNumber, int userNumber)
{
    const ApprovalKind kind = approvalKind();
    return postingEntry(ctx, kind.procedure, false, [&] {
        ApprovalFrame frame(ctx, kind, {naklNumber, userNumber, false, false});
        if (!frame.readHeader() || !frame.checkRight() || !frame.checkNotApproved() || !frame.checkType())
            return false;
        // Stands after checkType, so the type is known to be an order's, and before the date
        // window, so this message comes first when both would refuse. Other order types may name
        // one department twice.
        if (is(frame.typeCode(), DocType::TransferQuery) && frame.point1() == frame.point2())
            return refuse(ctx, Msg::SamePointOnBothSides);
        if (!frame.checkDateWindow() || !frame.checkArticle() || !frame.checkPartnerOpen() || !frame.readLines() || !frame.checkRate())
            return false;
        Recordset& header = frame.header();
        writeTotals(ctx, header, naklNumber);
        if (!checkLines(ctx, frame))
            return false;
        setField(header, "utv", 1);
        setField(header, "user_number", ctx.activeUser());
        header.update();
        stampPartner(ctx, frame.point2());
        return frame.finish();
    });
}

bool OrderOtk(Context& ctx, int naklNumber)
{
    const RollbackKind kind = rollbackKind();
    return postingEntry(ctx, kind.procedure, false, [&] {
        RollbackFrame frame(ctx, kind, naklNumber, false);
        if (!frame.readHeader() || !frame.checkApproved())
            return false;
        Recordset& header = frame.header();
        // OrderRezervOtk refuses an order that is not approved, so clearing the approval first
        // would leave the batches' reserved quantities with no way to release them.
        if (flagOf(header, "order_rezerved") && is(frame.typeCode(), DocType::ClientOrder))
            return refuse(ctx, Msg::ReservedOrderCannotRollBack, {naklNumber});
        if (!frame.checkType() || !frame.checkDateWindow() || !frame.checkPartnerOpen() || !frame.readLines())
            return false;
        // The old totals stay in the header until the next approval, where writeTotals computes
        // them afresh from the lines.
        setField(header, "utv", 0);
        header.update();
        stampPartner(ctx, frame.point2());
        return frame.finish();
    });
}

} // namespace orv

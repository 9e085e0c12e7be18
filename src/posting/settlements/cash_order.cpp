#include "posting/settlements/cash_order.h"

#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/partners/debt_and_cards.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/approval_frame.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/rollback_frame.h"
#include "posting/settlements/settlement.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

using namespace posting;

namespace {

const QList<DocType> kCashTypes{DocType::PayInSlip, DocType::PaymentOrder, DocType::CashTransferIssue, DocType::ClientDebtCorrection};

ApprovalKind approvalKind()
{
    ApprovalKind k;
    k.procedure = QStringLiteral("CashOrderUtv");
    k.types = kCashTypes;
    k.notFound = Msg::CashDocumentNotFound;
    k.alreadyApproved = Msg::ThisDocumentAlreadyApproved;
    // Cash documents the shop server imports are held to their user's date window as well.
    k.dateWindowInShopServerMode = true;
    return k;
}

RollbackKind rollbackKind()
{
    RollbackKind k;
    k.procedure = QStringLiteral("CashOrderOtk");
    k.types = kCashTypes;
    k.notFound = Msg::CashDocumentNotFound;
    k.notApproved = Msg::CashDocumentNotApproved;
    return k;
}

// Whether the document's article is passive; nullopt after the refusal of a missing article.
// A client debt correction without an article counts as active here: the settlement judges it.
std::optional<bool> articleIsPassive(Context& ctx, const Recordset& header)
{
    // The settlement reads the same article after this.
    if (const std::optional<ArticlNameAndKind> article = FindArticlNameAndKind(ctx, wholeOf(header, "articl_number")))
        return article->actPass;
    if (is(wholeOf(header, "nakl_type"), DocType::ClientDebtCorrection))
        return false;
    refuse(ctx, Msg::DocumentArticleNotFound, {textOf(header, "doc_number", QStringLiteral("0"))});
    return std::nullopt;
}

// Both amounts are 0; an amount left empty does not count as 0.
bool hasNoAmount(Context& ctx, const Recordset& header)
{
    const QVariant national = fieldOf(header, "sum_rozn");
    const QVariant second = fieldOf(header, "sum_dol");
    return !isNullOrEmpty(national) && !isNullOrEmpty(second) && sameAmount(ctx, national.toDouble(), 0) && sameAmount(ctx, second.toDouble(), 0);
}

} // namespace

bool CashOrderUtv(Context& ctx, int naklNumber, int userNumber)
{
    const ApprovalKind kind = approvalKind();
    return postingEntry(ctx, kind.procedure, false, [&] {
        ApprovalFrame frame(ctx, kind, {naklNumber, userNumber, false, false});
        // The article, and the rows the settlement goes on to lock for as long as it locks
        // nothing else in between, come with the checks' reads.
        const auto settlementReads = [&](const Recordset& header) { return settlementReadsAhead(ctx, header); };
        if (!frame.readHeader(settlementReads) || !frame.checkType() || !frame.checkRight(frame.point2()))
            return false;
        Recordset& header = frame.header();
        const int type = frame.typeCode();
        if (is(type, DocType::CashTransferIssue) && frame.point1() == frame.point2())
            return refuse(ctx, Msg::SamePointOnBothSides);
        if (!frame.checkPeriodLock() || !frame.checkPartnerOpen() || !frame.checkDateWindow())
            return false;
        const std::optional<bool> passive = articleIsPassive(ctx, header);
        if (!passive)
            return false;
        // Paying out to a partner who is late with his own debt is held back, unless the
        // payment does not count in the partner's balance at all. The debt is counted in the
        // currency the books lead with.
        if (is(type, DocType::PaymentOrder) && !*passive && !DebtWipeOut(ctx, frame.point2(), dateOf(header, "date_utv"), ctx.valP()))
            return refuse(ctx, Msg::PartnerHasOverdueDebt);
        if (flagOf(header, "utv"))
            return refuse(ctx, Msg::ThisDocumentAlreadyApproved);
        if (hasNoAmount(ctx, header))
            return refuse(ctx, Msg::CashDocumentEmpty, {fieldOf(header, "doc_number")});

        setField(header, "utv", 1);
        setField(header, "user_number", userNumber);
        header.update();
        // The settlement shows its own refusal; the caller's roll-back takes back the mark. It
        // settles the header held since the frame read and locked it, not a second read of it.
        SettlementEnd end;
        if (!MakeOplOfHeldDocument(ctx, header, &end))
            return false;
        frame.settledHeld(end);
        return frame.finish();
    });
}

bool CashOrderOtk(Context& ctx, int naklNumber)
{
    const RollbackKind kind = rollbackKind();
    return postingEntry(ctx, kind.procedure, false, [&] {
        RollbackFrame frame(ctx, kind, naklNumber, false);
        if (!frame.readHeader() || !frame.checkType() || !frame.checkPeriodLock() || !frame.checkDateWindow() || !frame.checkPartnerOpen())
            return false;
        if (!flagOf(frame.header(), "utv"))
            return refuse(ctx, Msg::CashDocumentNotApproved);
        frame.clearApproval();
        if (!frame.undoSettlement())
            return false;
        return frame.finish();
    });
}

} // namespace orv

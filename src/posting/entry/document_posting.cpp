/*
 * Maps a document's stored type and a direction to a posting routine and runs that routine inside
 * a posting transaction. A static table pairs each group of types with procedure names and
 * routines, and a lookup over it serves the name query, the early refusals and the run itself.
 * Post first asks refusedBeforePosting, and opens a transaction through RunPosting when nothing
 * was refused. PostDocument wraps this in a loop that runs the posting again with the user's
 * answers. No state is kept between calls apart from the constant table and a stateless entry
 * object.
 */
#include "posting/entry/document_posting.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "posting/acts/correction_act.h"
#include "posting/acts/currency_revaluation_rollback.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/approval_frame.h"
#include "posting/orders/order_reservation.h"
#include "posting/orders/orders.h"
#include "posting/production/production.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/receipt_rollback.h"
#include "posting/waybills/shipment.h"
#include "posting/waybills/transfer.h"
#include "schema/document_type.h"
#include "session/posting_transaction.h"
#include "session/rights.h"
#include "workstation/context.h"
#include "workstation/uihost.h"


namespace orv {

namespace {

// A posting routine: runs inside the posting transaction, true when it posted.
using Routine = bool (*)(Context& ctx, const PostingRequest& request);

// The postings of a group of stored types, one per direction; none where `procedure` is empty.
struct TypePostings {
    QList<DocType> types;
    QString approval;
    Routine approve;
    // This name differs from the routine below only in the case of one letter: `rollback` is the
    // procedure's name, `rollBack` the function that runs.
    QString rollback;
    Routine rollBack;
    // The reservation members have defaults, so a row for types without reservations simply ends
    // after its roll-back routine.
    QString reservation{};
    Routine reserve = nullptr;
    QString release{};
    Routine releaseReservation = nullptr;
};

// The approving user is the context's active user, whose rights and date window the approval
// checks and whose number it writes to the header. The fields are filled by position, so their
// order must follow ApprovalRequest.
ApprovalRequest approvalOf(Context& ctx, const PostingRequest& r)
{
    return ApprovalRequest{r.naklNumber, ctx.activeUser(), r.options.interactive, r.options.fiscal};
}

// The table of postings by document type.
const QList<TypePostings>& postings()
{
    using T = DocType;
    // Built once, on the first call. The lambdas capture nothing, which is what lets them convert
    // to the plain function pointers of Routine; whatever a routine needs must come from the
    // context or the request. Rows are also filled by position: name then routine, for approval,
    // roll-back, reservation and release.
    static const QList<TypePostings> table{
        {{T::PurchaseInvoice, T::ReturnReport},
         QStringLiteral("NaklPrihodUtv"), [](Context& c, const PostingRequest& r) { return NaklPrihodUtv(c, approvalOf(c, r)); },
         QStringLiteral("NaklPrihodOtk"), [](Context& c, const PostingRequest& r) { return NaklPrihodOtk(c, r.naklNumber, r.options.interactive); }},
        {{T::SalesInvoice, T::ReturnToVendor},
         QStringLiteral("NaklRashodUtv"), [](Context& c, const PostingRequest& r) { return NaklRashodUtv(c, approvalOf(c, r)); },
         QStringLiteral("NaklRashodOtk"), [](Context& c, const PostingRequest& r) { return NaklRashodOtk(c, r.naklNumber, r.options.interactive); }},
        {{T::TransferIssue},
         QStringLiteral("NaklPeredUtv"), [](Context& c, const PostingRequest& r) { return NaklPeredUtv(c, approvalOf(c, r)); },
         QStringLiteral("NaklPeredOtk"), [](Context& c, const PostingRequest& r) { return NaklPeredOtk(c, r.naklNumber, r.options.interactive); }},
        {{T::Revaluation},
         QStringLiteral("AktPerUtv"), [](Context& c, const PostingRequest& r) { return AktPerUtv(c, r.naklNumber, c.activeUser(), r.options.interactive); },
         QStringLiteral("AktPerOtk"), [](Context& c, const PostingRequest& r) { return AktPerOtk(c, r.naklNumber, r.options.interactive); }},
        {{T::Correction},
         QStringLiteral("AktCorrUtv"), [](Context& c, const PostingRequest& r) { return AktCorrUtv(c, r.naklNumber, c.activeUser(), r.options.interactive); },
         QStringLiteral("AktCorrOtk"), [](Context& c, const PostingRequest& r) { return AktCorrOtk(c, r.naklNumber, r.options.interactive); }},
        // The currency revaluation act is approved by the rate revaluation that makes it.
        {{T::CurrencyRevaluation}, {}, nullptr,
         QStringLiteral("AktKursOtk"), [](Context& c, const PostingRequest& r) { return AktKursOtk(c, r.naklNumber); }},
        {{T::PayInSlip, T::PaymentOrder, T::CashTransferIssue, T::ClientDebtCorrection},
         QStringLiteral("CashOrderUtv"), [](Context& c, const PostingRequest& r) { return CashOrderUtv(c, r.naklNumber, c.activeUser()); },
         QStringLiteral("CashOrderOtk"), [](Context& c, const PostingRequest& r) { return CashOrderOtk(c, r.naklNumber); }},
        {{T::ClientOrder, T::PurchaseOrder, T::TransferQuery},
         QStringLiteral("OrderUtv"), [](Context& c, const PostingRequest& r) { return OrderUtv(c, r.naklNumber, c.activeUser()); },
         QStringLiteral("OrderOtk"), [](Context& c, const PostingRequest& r) { return OrderOtk(c, r.naklNumber); },
         QStringLiteral("OrderRezerv"), [](Context& c, const PostingRequest& r) { return OrderRezerv(c, r.naklNumber, r.options.interactive); },
         QStringLiteral("OrderRezervOtk"), [](Context& c, const PostingRequest& r) { return OrderRezervOtk(c, r.naklNumber); }},
        {{T::ProductionAct},
         QStringLiteral("MainProdUtv"), [](Context& c, const PostingRequest& r) { return MainProdUtv(c, r.naklNumber, c.activeUser(), r.options.interactive); },
         QStringLiteral("MainProdOtk"), [](Context& c, const PostingRequest& r) { return MainProdOtk(c, r.naklNumber, r.options.interactive); }},
        {{T::ReverseProductionAct},
         QStringLiteral("MainProdReverseUtv"),
         [](Context& c, const PostingRequest& r) { return MainProdReverseUtv(c, r.naklNumber, c.activeUser(), r.options.interactive); },
         QStringLiteral("MainReverseProdOtk"), [](Context& c, const PostingRequest& r) { return MainReverseProdOtk(c, r.naklNumber, r.options.interactive); }},
    };
    return table;
}

// The result of a lookup. An empty name with a null routine means there is no posting that way.
struct Found {
    QString procedure;
    Routine routine = nullptr;
};

// Scans the rows in order and answers from the first one that lists the type, so a type should
// stand in one row. An unlisted type and a listed type without that direction give the same empty
// result: SalesInvoice with Reserve finds its row, but its `reservation` is empty and its
// `reserve` null.
Found find(int type, PostingDirection direction)
{
    for (const TypePostings& p : postings())
        for (const DocType t : p.types)
            if (is(type, t)) {
                // Each of the four directions returns, so the scan never goes past a matching row.
                // A new direction needs a case here as well as members in TypePostings.
                switch (direction) {
                case PostingDirection::Approve: return {p.approval, p.approve};
                case PostingDirection::RollBack: return {p.rollback, p.rollBack};
                case PostingDirection::Reserve: return {p.reservation, p.reserve};
                case PostingDirection::ReleaseReservation: return {p.release, p.releaseReservation};
                }
            }
    return {};
}

// What the user is told of a document whose type has no posting the way asked.
Outcome noPosting(Context& ctx, const PostingRequest& r)
{
    // The roll-back message is given the internal nakl_number, while the message for the other
    // directions is given the doc_number looked up from nakl.
    if (r.direction == PostingDirection::RollBack)
        return Outcome::refused(Msg::NoRollBackForType, {r.naklNumber, TypeDocumentName(r.type)});
    // Reserve and ReleaseReservation end here too, not just Approve. A CurrencyRevaluation asked
    // to be approved is one such case, since its row has a null approval routine.
    return Outcome::refused(Msg::TypeNotApprovedInBatch,
                            {lookup::firstValue(ctx, QStringLiteral("select doc_number from nakl where nakl_number=?"), {r.naklNumber},
                                                QStringLiteral("doc_number"), r.naklNumber),
                             TranslateWord(ctx, TypeDocumentName(r.type))});
}

} // namespace

// The roll-back's right: "RollBack" on the document's department (or, for the halves of a
// transfer, on its partner department's half).
std::optional<Outcome> rollBackRightRefused(Context& ctx, const PostingRequest& r)
{
    const int point1 = GetPoint1Nakl(ctx, r.naklNumber);
    // With the flag cleared, 0 goes to GetRight in place of the second department, and the header
    // is not read for it.
    const int point2 = r.rightAtSecondDepartment ? GetPoint2Nakl(ctx, r.naklNumber) : 0;
    if (GetRight(ctx, ctx.activeUser(), point1, r.type, QStringLiteral("RollBack"), point2))
        return std::nullopt;
    // The refusal names the first department even when the second one was considered as well.
    return Outcome::refused(Msg::NoRightRollBack,
                            {GetNameOfPoint(ctx, point1), TranslateWord(ctx, TypeDocumentName(r.type), ctx.ui.activeFormName(), QString())});
}

QString postingProcedure(int type, PostingDirection direction)
{
    return find(type, direction).procedure;
}

std::optional<Outcome> refusedBeforePosting(Context& ctx, const PostingRequest& request)
{
    // The routine is tested, not the name, because it is the pointer Post goes on to call. This
    // comes before the right check, so a type that cannot be rolled back gets that message and not
    // one about rights.
    if (!find(request.type, request.direction).routine)
        return noPosting(ctx, request);
    // Only the roll-back's right is checked at this point. An approval's right is checked by its
    // frame, after the header has been read inside the transaction.
    if (request.direction == PostingDirection::RollBack)
        return rollBackRightRefused(ctx, request);
    return std::nullopt;
}

Outcome Post(Context& ctx, const PostingRequest& request)
{
    if (std::optional<Outcome> refused = refusedBeforePosting(ctx, request))
        return *refused;
    // The same type and direction passed the check above, so the routine found here is not null.
    const Found posting = find(request.type, request.direction);
    // `further` runs only after the routine has answered true, and an empty one counts as success.
    // If either answers false, the whole body answers false, which keeps the document and the
    // further step together.
    return RunPosting(ctx, posting.procedure, request.options.answers,
                      [&] { return posting.routine(ctx, request) && (!request.further || request.further()); });
}

const DocumentPostings& entryPostings()
{
    static const DocumentPostings entry;
    return entry;
}

bool PostDocument(Context& ctx, PostingRequest request, const DocumentPostings& postings)
{
    // The starting answers are copied out first because the lambda overwrites
    // request.options.answers on every run. The request is taken by value, so the caller's own
    // copy stays as it was.
    const PostingAnswers given = request.options.answers;
    return RunUntilAnswered(
               ctx,
               [&](const PostingAnswers& answers) {
                   // Each run starts a new posting through Post, which takes its answers from the
                   // request, so those gathered so far must be put there first.
                   request.options.answers = answers;
                   return postings.post(ctx, request);
               },
               given)
        .isDone();
}

} // namespace orv

/*
 * Takes an order through approval and payment, checking rights and state before anything is posted
 * or inserted. Approval saves the window's pending edits, reads the type and departments back by
 * document number, asks the user and hands the work to PostDocument. Payment rereads the order
 * row, passes two rights checks and the caller's veto, then inserts one cash document in a
 * transaction and makes it the context's active document.
 */
#include "orders/order_approval.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/settings/document_article.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "orders/order_header_items.h"
#include "posting/entry/document_posting.h"
#include "posting/orders/orders.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "session/rights.h"
#include "session/users.h"
#include "waybill/header_record.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

// Both payment checks ask for this same right, once at the current department and once from the
// order's own.
const QString kEdit = QStringLiteral("Edit");

bool isOrderType(int type)
{
    return is(type, DocType::ClientOrder) || is(type, DocType::PurchaseOrder) || is(type, DocType::TransferQuery);
}

} // namespace

// Cancelled covers two outcomes, a type that is no order and a Cancel at the question, so a caller
// can't tell them apart. Edits saved at the top stay saved whichever way the approval ends.
WindowApproval ApproveOrder(Context& ctx, ApprovingWindow& window, const DocumentPostings& postings)
{
    WaybillHeader& header = window.header();
    const int n = header.whole(QStringLiteral("nakl_number"));
    // Saving comes first because the checks and the posting work from the document number, not
    // from the window's unsaved cells. An approved document is left out so that its lines and
    // header aren't rewritten.
    if (!naklApproved(ctx, n)) {
        window.saveLines();
        header.save();
    }
    const int user = ctx.activeUser();
    const int point1 = GetPoint1Nakl(ctx, n);
    const int type = TypeDocument(ctx, n, 0);
    // The right depends on both ends of the order, point1 and point2. It is asked before the
    // approved state, so a user without it gets this refusal even for an order already approved.
    if (!GetRight(ctx, user, point1, type, QStringLiteral("Approve"), GetPoint2Nakl(ctx, n))) {
        ShowMessage(ctx, Msg::NoRightToApprove,
                    {GetUserName(ctx, user), GetNameOfPoint(ctx, point1), TranslateWord(ctx, TypeDocumentName(type), kOrderWindowName, QString())});
        return WindowApproval::NoRight;
    }
    if (!isOrderType(type))
        return WindowApproval::Cancelled;
    if (naklApproved(ctx, n)) {
        ShowMessage(ctx, Msg::ThisDocumentAlreadyApproved);
        return WindowApproval::AlreadyApproved;
    }
    if (ShowMessage(ctx, Msg::ApproveOrderQuestion, {}, vbOKCancel) == vbCancel)
        return WindowApproval::Cancelled;

    PostingRequest request{n, type, PostingDirection::Approve, {}};
    request.options.interactive = true;
    // A refusal comes back as false and still leads to the reread; an error leaves as an exception
    // and skips it.
    const bool posted = PostDocument(ctx, request, postings);
    if (posted) {
        ShowMessage(ctx, Msg::OrderApproved);
        // Returning straight after the close keeps the reread below from running on a closed
        // window.
        if (closeAfterApproval(ctx)) {
            window.close();
            return WindowApproval::Posted;
        }
    }
    window.rereadDocument();
    return posted ? WindowApproval::Posted : WindowApproval::Refused;
}

// Each early return gives 0 before the transaction opens, so 0 means that no cash document was
// inserted.
int CreateOrderPayment(Context& ctx, WaybillHeader& order, const std::function<bool()>& mayWrite)
{
    return inProcedure("btnPay_Click", [&]() -> int {
        const int activePoint = ctx.activePointNumber();
        if (activePoint <= 0) {
            ShowMessage(ctx, Msg::NoCurrentDepartment);
            return 0;
        }
        // The type, client, agent and number used below come from this fresh row. A row that can't
        // be read again is an error rather than a refusal, hence the throw instead of 0.
        if (!order.requery(ctx))
            throw errors::noCurrentRecord();
        const int orderType = order.whole(QStringLiteral("nakl_type"));
        if (!orderHasClient(orderType))
            return 0;
        // The order type settles the direction: a client order gives a PayInSlip with rash_prih 1,
        // a purchase order a PaymentOrder with rash_prih 0.
        const bool clientOrder = is(orderType, DocType::ClientOrder);
        const DocType cashType = clientOrder ? DocType::PayInSlip : DocType::PaymentOrder;
        const int user = ctx.activeUser();
        if (!GetRight(ctx, user, activePoint, code(cashType), kEdit)) {
            ShowMessage(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, activePoint), TypeDocumentName(code(cashType))});
            return 0;
        }
        const int point1 = order.whole(QStringLiteral("point1_number"));
        // The check above was for the user's current department; this one starts from the order's
        // own, and its answer, not point1 itself, becomes the cash document's point1_number.
        const int cashPoint1 = FirstAllowedPoint(ctx, user, point1, code(cashType), kEdit);
        if (cashPoint1 <= 0) {
            ShowMessage(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, point1), TypeDocumentName(code(cashType))});
            return 0;
        }
        // An empty mayWrite counts as consent. It is called before the transaction opens, so
        // whatever the caller does there doesn't hold one.
        if (mayWrite && !mayWrite())
            return 0;

        const int n = order.documentNumber();
        // Sums of 4100 and 100 give a rate of 41 below.
        const double sum = SumNakl(ctx, n, true, 0, false);
        const double sumDol = SumNakl(ctx, n, true, -1, false);
        // The rate the two sums give; without a second-currency sum there is none to give.
        const double rate = sumDol != 0 ? sum / sumDol : current_kurs(ctx);
        const QDateTime today(ActiveDate(ctx), QTime(0, 0));
        Transaction transaction(ctx.mainConnection());
        // The recordset is opened for the columns of nakl; the row itself comes from addNew and is
        // written by update.
        RecordsetPtr row = OpenRecordset(ctx.mainConnection(), QStringLiteral("select * from nakl where nakl_number=0"), {}, LockType::Optimistic);
        row->addNew();
        row->setValue(QStringLiteral("doc_number"), GetNewDocNumber(ctx, code(cashType), true, point1));
        row->setValue(QStringLiteral("articl_number"), ArticleNumberDef(ctx, code(cashType)));
        row->setValue(QStringLiteral("point1_number"), cashPoint1);
        row->setValue(QStringLiteral("point2_number"), order.whole(QStringLiteral("point2_number")));
        row->setValue(QStringLiteral("nakl_type"), code(cashType));
        row->setValue(QStringLiteral("rash_prih"), clientOrder ? 1 : 0);
        row->setValue(QStringLiteral("date_utv"), today);
        row->setValue(QStringLiteral("date_nakl"), today);
        row->setValue(QStringLiteral("utv"), 0);
        row->setValue(QStringLiteral("cena_rozn_select"), 0);
        // The current rate is kept here even when kurs, worked out from the order's sums, differs
        // from it.
        row->setValue(QStringLiteral("sys_kurs"), current_kurs(ctx));
        row->setValue(QStringLiteral("agent_number"), order.whole(QStringLiteral("agent_number")));
        row->setValue(QStringLiteral("sum_rozn"), sum);
        row->setValue(QStringLiteral("sum_dol"), sumDol);
        row->setValue(QStringLiteral("bundle_nakl_number"), 0);
        row->setValue(QStringLiteral("kurs"), rate);
        row->setValue(QStringLiteral("r_dol"), ctx.valP() != 0 ? 1 : 0);
        // This text is the one value in the new row that names the order. A null doc_number adds
        // nothing after the translated words.
        row->setValue(QStringLiteral("osn"), TranslateWord(ctx, QStringLiteral("Payment for Customer Order N"), kOrderWindowName, QStringLiteral("osn")) +
                                                 NzValue(order.value(QStringLiteral("doc_number")), QString()).toString());
        row->setValue(QStringLiteral("user_number"), user);
        row->setValue(QStringLiteral("fiscal_document"), order.flag(QStringLiteral("fiscal_document")) ? 1 : 0);
        row->update();
        // The new key is read only after update has written the row, as nothing above sets it.
        const int made = row->value(QStringLiteral("nakl_number")).toInt();
        transaction.commit();
        // Set after the commit, so a failed insert leaves the former active document in place.
        ctx.state().setActiveDocNumber(made);
        return made;
    });
}

} // namespace orv

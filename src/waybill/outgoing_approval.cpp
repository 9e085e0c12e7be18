#include "waybill/outgoing_approval.h"

#include <cmath>

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/settlements/cash_order.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "waybill/header_record.h"
#include "waybill/outgoing_pricing.h"
#include "waybill/payment_row.h"
#include "waybill/shop_road.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

// Whether the approved sale still has something to pay in the workstation's leading currency.
bool leftOpen(Context& ctx, int naklNumber)
{
    const QString column = ctx.valP() != 0 ? QStringLiteral("sum_opl_dol") : QStringLiteral("sum_opl");
    return nz(lookup::firstValue(ctx, QStringLiteral("select %1 from nakl where nakl_number=?").arg(column), {naklNumber}, column, 0)) > 0;
}

// The steps of the outgoing window: its pending edits, the payment row over its header.
class WindowSteps final : public OutgoingApprovalSteps {
public:
    WindowSteps(Context& ctx, OutgoingApprovingWindow& window) : m_ctx(ctx), m_window(window) {}

    void savePendingEdits() override
    {
        m_window.saveLines();
        m_window.header().save();
    }
    int makePayment() override { return CreateWaybillPayment(m_ctx, m_window.header()); }
    void unloadCashOrderWindow() override { m_window.unloadCashOrderWindow(); }
    QString printSlip(int naklNumber) override { return m_window.printSlip(naklNumber); }

private:
    Context& m_ctx;
    OutgoingApprovingWindow& m_window;
};

} // namespace

OutgoingApprovalResult approveOutgoingWaybill(Context& ctx, int naklNumber, int typeCode, bool asFiscal, OutgoingApprovalSteps& steps,
                                              const DocumentPostings& postings)
{
    OutgoingApprovalResult result;
    const bool done = guarded(ctx, QStringLiteral("Approve"), [&] {
        if (naklApproved(ctx, naklNumber)) {
            ShowMessage(ctx, Msg::ThisDocumentAlreadyApproved);
            result.end = OutgoingApprovalEnd::AlreadyApproved;
            return;
        }
        steps.savePendingEdits();
        const bool sale = is(typeCode, DocType::SalesInvoice) || is(typeCode, DocType::ReturnToVendor);
        if (!sale && !is(typeCode, DocType::TransferIssue)) {
            result.end = OutgoingApprovalEnd::NotPosted;
            return;
        }
        if (ShowMessage(ctx, Msg::ApproveOutgoingWaybillQuestion, {}, vbOKCancel) == vbCancel) {
            result.end = OutgoingApprovalEnd::Cancelled;
            return;
        }
        const int user = ctx.activeUser();
        const bool shop = sale && setting::read(ctx, setting::ShopMode);
        PostingRequest request{naklNumber, typeCode, PostingDirection::Approve, {}};
        request.options.interactive = true;
        request.options.fiscal = sale && asFiscal;
        if (shop)
            // The shop desk's sale is paid in the same transaction: the pay-in slip for what the
            // posting left open is made and posted, or nothing is.
            request.further = [&] {
                // The cash-order window is let go once the sale has committed, never while its
                // transaction is open.
                AfterPostingCommit(ctx, [&steps] { steps.unloadCashOrderWindow(); });
                // A sale its posting settled in full (against the partner's open
                // counter-documents) has nothing left to pay: it is a shop sale without a payment.
                if (!leftOpen(ctx, naklNumber))
                    return true;
                return CashOrderUtv(ctx, steps.makePayment(), user);
            };
        const bool committed = PostDocument(ctx, request, postings);
        if (!committed) {
            result.end = OutgoingApprovalEnd::RolledBack;
            return;
        }
        if (!shop) {
            ShowMessage(ctx, Msg::OutgoingWaybillApproved);
            result.end = OutgoingApprovalEnd::Approved;
            result.closeWindow = closeAfterApproval(ctx);
            return;
        }
        result.end = OutgoingApprovalEnd::ShopSale;
        if (asFiscal) {
            result.handOverFailure = handOverCashRegisterFile(ctx);
            if (!result.handOverFailure.isEmpty())
                ShowMessage(ctx, Msg::FiscalFileNotHandedOver, {fiscalPrinterFolder(ctx), result.handOverFailure});
        } else if (setting::read(ctx, setting::PrintSlips)) {
            result.handOverFailure = steps.printSlip(naklNumber);
            if (!result.handOverFailure.isEmpty())
                ShowMessage(ctx, Msg::ShopSlipNotPrinted, {naklNumber, result.handOverFailure});
        }
        steps.unloadCashOrderWindow();
        ShowMessage(ctx, Msg::OutgoingWaybillApproved);
    });
    if (!done)
        result.end = OutgoingApprovalEnd::RolledBack;
    return result;
}

OutgoingApprovalResult approveInOutgoingWindow(Context& ctx, OutgoingApprovingWindow& window, bool asFiscal, const DocumentPostings& postings)
{
    WaybillHeader& header = window.header();
    WindowSteps steps(ctx, window);
    const OutgoingApprovalResult result =
        approveOutgoingWaybill(ctx, header.documentNumber(), header.whole(QStringLiteral("nakl_type")), asFiscal, steps, postings);
    switch (result.end) {
    case OutgoingApprovalEnd::AlreadyApproved:
        window.rereadDocument();
        window.refetchColumns();
        break;
    case OutgoingApprovalEnd::Cancelled: window.refetchColumns(); break;
    case OutgoingApprovalEnd::NotPosted:
    case OutgoingApprovalEnd::RolledBack: window.rereadDocument(); break;
    case OutgoingApprovalEnd::Approved:
        if (result.closeWindow)
            window.close();
        else
            window.rereadDocument();
        break;
    // The shop desk moves on: the header is not reread, the next sale takes the window.
    case OutgoingApprovalEnd::ShopSale: window.openNextSalesInvoice(); break;
    }
    return result;
}

} // namespace orv

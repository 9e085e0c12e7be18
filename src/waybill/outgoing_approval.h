#pragma once
#include <QString>

#include "waybill/waybill_approval.h"

namespace orv {

class Context;

// What the outgoing window lends its approval: the steps that belong to the window.
class OutgoingApprovalSteps {
public:
    virtual ~OutgoingApprovalSteps() = default;
    // Writes the row being edited, reopens the lines and saves the header; runs before the
    // confirmation.
    virtual void savePendingEdits() = 0;
    // Shop road: the pay-in slip for what the approved invoice leaves open, attached to it and
    // not approved (the payment row without a window); its number, or 0 when the payment step
    // refused (posting::refuse: its reason is the one told, and the whole approval rolls back).
    // Runs inside the approval's transaction.
    virtual int makePayment() = 0;
    // Shop road: the cash-order window is let go once the sale has committed and again after
    // the hand-over, never while the transaction is open.
    virtual void unloadCashOrderWindow() = 0;
    // Shop road, not fiscal, PrintSlips on: prints the shop slip of the waybill directly; empty
    // when printed, else why not.
    virtual QString printSlip(int naklNumber) = 0;
};

// How an approval from the outgoing window ended, and what the window does next.
enum class OutgoingApprovalEnd {
    AlreadyApproved,   // message 70; reread the header and refetch the computed columns
    Cancelled,         // the confirmation was cancelled; refetch the computed columns
    NotPosted,         // a type the window does not post: pending edits saved; reread the header
    RolledBack,        // the posting or the shop road refused: reread the header
    Approved,          // message 92; close the window when `closeWindow`, else reread the header
    ShopSale,          // committed shop sale, message 92: open the next sales invoice
};

struct OutgoingApprovalResult {
    OutgoingApprovalEnd end = OutgoingApprovalEnd::RolledBack;
    bool closeWindow = false;          // Approved with close_approve on
    QString handOverFailure;           // ShopSale: the receipt file or slip that did not get out
};

// Approves the outgoing waybill `naklNumber` of stored type `typeCode` in the active user's
// name: a sales invoice or return to vendor through the shipment posting (with `asFiscal`), a
// transfer note through the transfer posting, after the pending edits are saved and message
// 91 confirmed, in one posting transaction. In shop mode a sales invoice or return becomes a
// shop-desk sale: in the same transaction the pay-in slip for what the posting left open is
// made and posted (a sale the posting left fully settled needs none and is approved as it
// is); a refusal rolls everything back and the current document is the waybill again. Once
// committed, a fiscal sale's receipt file goes to the fiscal printer's folder, or a
// non-fiscal one's slip is printed when PrintSlips is on; a failure there is shown (and so
// journalled) and the approval stands. The posting goes through the postings' entry
// (`postings`), the shop desk's payment as its further step. A failure is reported once under
// "Approve".
OutgoingApprovalResult approveOutgoingWaybill(Context& ctx, int naklNumber, int typeCode, bool asFiscal, OutgoingApprovalSteps& steps,
                                              const DocumentPostings& postings = entryPostings());

// What the outgoing window does for its approval beyond what every waybill window does.
class OutgoingApprovingWindow : public ApprovingWindow {
public:
    // Recomputes the line grid's computed columns.
    virtual void refetchColumns() = 0;
    // Lets the cash-order window go when it is loaded.
    virtual void unloadCashOrderWindow() = 0;
    // Prints the shop slip of the waybill directly; empty when printed, else why not.
    virtual QString printSlip(int naklNumber) = 0;
    // Opens the next sales invoice the way the New Sales Invoice command does.
    virtual void openNextSalesInvoice() = 0;
};

// Approves the document the outgoing window shows (approveOutgoingWaybill with the window's
// steps: its pending line and header edits, the payment row over its header), then does what
// the end asks of the window: reread the header (and refetch the computed columns after 70),
// refetch the columns after a Cancel, close after an approval with close_approve, open the next
// sales invoice after a shop sale.
OutgoingApprovalResult approveInOutgoingWindow(Context& ctx, OutgoingApprovingWindow& window, bool asFiscal,
                                               const DocumentPostings& postings = entryPostings());

} // namespace orv

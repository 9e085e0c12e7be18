#pragma once
#include "posting/frame/approval_frame.h"
#include "posting/frame/rollback_frame.h"
#include "posting/frame/record_values.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv::test {

// Postings made of the frame alone, for the tests: the receipt's numbers and types, one pass
// over the lines that journals each, and the settlement; nothing of a real posting's own work.
inline ApprovalKind receiptLikeKind()
{
    ApprovalKind k;
    k.procedure = QStringLiteral("TestPostingUtv");
    k.types = {DocType::PurchaseInvoice, DocType::ReturnReport};
    return k;
}

inline bool TestPostingUtv(Context& ctx, const ApprovalRequest& request, const ApprovalKind& kind = receiptLikeKind())
{
    return guarded(ctx, kind.procedure, false, [&] {
        ApprovalFrame frame(ctx, kind, request);
        if (!frame.open())
            return false;
        Recordset& lines = frame.lines();
        frame.progress().start(lines.recordCount());
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            frame.journalLine();
            frame.progress().step();
        }
        if (!frame.close())
            return false;
        return frame.finish();
    });
}

// A payment: a document without lines, approved through the frame's header steps and settled.
inline ApprovalKind paymentKind()
{
    ApprovalKind k = receiptLikeKind();
    k.procedure = QStringLiteral("TestPaymentUtv");
    k.types = {DocType::PayInSlip, DocType::PaymentOrder, DocType::ClientDebtCorrection};
    return k;
}

inline bool TestPaymentUtv(Context& ctx, int naklNumber, int userNumber)
{
    const ApprovalKind kind = paymentKind();
    return guarded(ctx, kind.procedure, false, [&] {
        ApprovalFrame frame(ctx, kind, {naklNumber, userNumber, false, false});
        if (!frame.readHeader() || !frame.checkRight() || !frame.checkPeriodLock() || !frame.checkNotApproved() || !frame.checkType()
            || !frame.checkDateWindow() || !frame.checkPartnerOpen() || !frame.checkArticle())
            return false;
        frame.markApproved();
        if (!frame.close())
            return false;
        return frame.finish();
    });
}

// The roll-back of either: the frame's checks, the lines journalled, the approval cleared and
// the settlement undone.
inline bool TestPostingOtk(Context& ctx, int naklNumber, bool withLines = true)
{
    RollbackKind kind;
    kind.procedure = QStringLiteral("TestPostingOtk");
    kind.types = {DocType::PurchaseInvoice, DocType::ReturnReport, DocType::PayInSlip, DocType::PaymentOrder, DocType::ClientDebtCorrection};
    return guarded(ctx, kind.procedure, false, [&] {
        RollbackFrame frame(ctx, kind, naklNumber, true);
        if (!frame.readHeader() || !frame.checkPeriodLock() || !frame.checkApproved() || !frame.checkPartnerOpen() || !frame.checkType()
            || !frame.checkDateWindow())
            return false;
        frame.readBalances();
        if (withLines) {
            if (!frame.readLines())
                return false;
            for (frame.lines().moveFirst(); !frame.lines().eof(); frame.lines().moveNext())
                frame.journalLine();
        }
        frame.clearApproval();
        if (!frame.undoSettlement())
            return false;
        return frame.finish();
    });
}

} // namespace orv::test

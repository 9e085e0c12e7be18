/*
 * Runs the approval dialogue of a document window, from the first check to the posting and the
 * window's final state. The window supplies the header and the saving, rereading and closing
 * steps, while the postings passed in do the posting itself. The order matters: edits are stored
 * before the right is checked and the question asked, so they stay saved when the approval goes no
 * further.
 */
#include "waybill/waybill_approval.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/rights.h"
#include "session/users.h"
#include "waybill/header_record.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

const QString kIncomingWindow = QStringLiteral("nakl_prihod");

} // namespace

WindowApproval ApproveIncomingWaybill(Context& ctx, ApprovingWindow& window, bool asFiscal, const DocumentPostings& postings)
{
    return ApproveInWindow(ctx, window, kIncomingWindow, asFiscal, postings);
}

WindowApproval ApproveInWindow(Context& ctx, ApprovingWindow& window, const QString& windowName, bool asFiscal, const DocumentPostings& postings)
{
    WaybillHeader& header = window.header();
    const int n = header.whole(QStringLiteral("nakl_number"));
    // Tested before the saves, so pending edits are not written to a document that is already
    // approved.
    if (naklApproved(ctx, n)) {
        ShowMessage(ctx, Msg::ThisDocumentAlreadyApproved);
        return WindowApproval::AlreadyApproved;
    }
    window.saveLines();
    header.save();

    // Department and type are read after the save, and the right is checked for that pair.
    const int user = ctx.activeUser();
    const int point = header.whole(QStringLiteral("point1_number"));
    const int type = header.whole(QStringLiteral("nakl_type"));
    if (!GetRight(ctx, user, point, type, QStringLiteral("Approve"))) {
        ShowMessage(ctx, Msg::NoRightToApprove,
                    {GetUserName(ctx, user), GetNameOfPoint(ctx, point), TranslateWord(ctx, TypeDocumentName(type), windowName, QString())});
        return WindowApproval::NoRight;
    }
    if (ShowMessage(ctx, Msg::ApproveDocumentQuestion, {}, vbOKCancel) == vbCancel)
        return WindowApproval::Cancelled;

    PostingRequest request{n, type, PostingDirection::Approve, {}};
    request.options.interactive = true;
    request.options.fiscal = asFiscal;
    const bool posted = PostDocument(ctx, request, postings);
    if (posted) {
        ShowMessage(ctx, Msg::DocumentApprovedDone);
        // Returns straight after closing, so the window is not reread once closed.
        if (closeAfterApproval(ctx)) {
            window.close();
            return WindowApproval::Posted;
        }
    }
    // Reached after a refusal, and after a posting whose window stays open.
    window.rereadDocument();
    return posted ? WindowApproval::Posted : WindowApproval::Refused;
}

} // namespace orv

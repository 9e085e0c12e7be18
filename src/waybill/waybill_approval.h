#pragma once
#include <QString>

#include "posting/entry/document_posting.h"

namespace orv {

class Context;
class WaybillHeader;

// What the approval asks of the window that shows the document.
class ApprovingWindow {
public:
    virtual ~ApprovingWindow() = default;
    virtual WaybillHeader& header() = 0;
    // Writes the line being edited, then reopens the lines (raising when a write is refused).
    virtual void saveLines() = 0;
    // Rereads the document into the window.
    virtual void rereadDocument() = 0;
    // Closes the window (its closing steps run).
    virtual void close() = 0;
};

// How an approval from the window ended.
enum class WindowApproval { AlreadyApproved, NoRight, Cancelled, Posted, Refused };

// Approves the document the incoming waybill window shows (a purchase invoice or return report):
// an approved one only gets message 70. Otherwise the pending line and header edits are saved
// first; a user without the right to approve the type at the receiving department gets message
// 217 and nothing more; message 39 asks to go on (Cancel ends here). The receipt posting then
// runs through the postings' entry (`postings`) in a posting transaction of its own; after a
// commit message 40 is shown and the window is closed when the workstation says close_approve,
// else reread; after a refusal (the posting said why) the window is reread. A failure raises;
// the caller's boundary reports it.
WindowApproval ApproveIncomingWaybill(Context& ctx, ApprovingWindow& window, bool asFiscal,
                                      const DocumentPostings& postings = entryPostings());

// The same steps for any window whose document the entry posts by its type (the production act
// and its reverse): 70, the pending edits saved, the right (217, the type named under
// `windowName`), 39, the posting in its own transaction, 40, then closed or reread.
WindowApproval ApproveInWindow(Context& ctx, ApprovingWindow& window, const QString& windowName, bool asFiscal = false,
                               const DocumentPostings& postings = entryPostings());

} // namespace orv

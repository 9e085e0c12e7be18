#include "journal/journal_deletion.h"

#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/document_deletion.h"
#include "session/document_failures.h"
#include "workstation/context.h"

namespace orv {

bool deleteJournalDocuments(Context& ctx, const QList<int>& documents)
{
    if (documents.isEmpty())
        return true;
    if (ShowMessage(ctx, Msg::DeleteSelectedDocumentsQuestion, {}, vbOKCancel) == vbCancel)
        return false;
    // A document whose state cannot be read is not deleted; the box after the loop tells of it.
    DocumentFailures failures(ctx, QStringLiteral("btnDelete_Click"));
    for (const int document : documents) {
        failures.run(document, [&] {
            if (naklApproved(ctx, document))
                ShowMessage(ctx, Msg::ApprovedDocumentNotDeleted, {document});
            else
                deleteDocumentRaising(ctx, document);
        });
    }
    failures.summarize();
    return true;
}

} // namespace orv

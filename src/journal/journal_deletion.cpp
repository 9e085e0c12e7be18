#include "journal/journal_deletion.h"

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "db/recordset.h"
#include "db/value.h"
#include "lang/translate.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/document_deletion.h"
#include "session/document_failures.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The refusal names the document as the clerk knows it, by its type and number; the key stays
// the first value, as it always was.
void refuseApproved(Context& ctx, int document)
{
    const RecordsetPtr header = lookup::open(ctx, QStringLiteral("select nakl_type, doc_number from nakl where nakl_number=?"), {document});
    const int type = header->eof() ? 0 : NzValue(header->value(0), 0).toInt();
    const QString number = header->eof() ? QString() : NzValue(header->value(1), QString()).toString();
    ShowMessage(ctx, Msg::ApprovedDocumentNotDeleted, {document, TranslateWord(ctx, TypeDocumentName(type), QStringLiteral("nakl_list"), QString()), number});
}

} // namespace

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
                refuseApproved(ctx, document);
            else
                deleteDocumentRaising(ctx, document);
        });
    }
    failures.summarize();
    return true;
}

} // namespace orv

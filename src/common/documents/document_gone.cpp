#include "common/documents/document_gone.h"

#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"

namespace orv {

bool documentGoneSaid(Context& ctx, int naklNumber, const QString& windowCaption)
{
    if (documentExists(ctx, naklNumber))
        return false;
    ShowMessage(ctx, Msg::EditedDocumentDeleted, {windowCaption});
    return true;
}

} // namespace orv

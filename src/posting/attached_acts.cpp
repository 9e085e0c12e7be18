/*
 * Finds the approved revaluation acts of a document and, one after another, rolls each back and
 * deletes it.
 */
#include "posting/attached_acts.h"

#include "common/lookup.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/document_deletion.h"
#include "posting/record_values.h"
#include "posting/revaluation_act.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

bool undoAttachedActs(Context& ctx, int owner, bool interactive, AttachedActs expected)
{
    RecordsetPtr acts =
        lookup::open(ctx, QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and utv<>0 and nakl_type=? order by nakl_number"),
                     {owner, code(DocType::Revaluation)});
    // The count is checked before the first act is touched, so this refusal changes nothing.
    if (expected == AttachedActs::AtMostOne && acts->recordCount() > 1) {
        ShowMessage(ctx, Msg::SeveralActsAttached, {owner});
        return false;
    }
    for (; !acts->eof(); acts->moveNext()) {
        const int act = wholeOf(*acts, "nakl_number");
        // Deletion is tried only after a successful roll-back; a failure leaves the remaining acts
        // untouched and the earlier ones undone.
        if (!AktPerOtk(ctx, act, interactive) || !DeleteDocument(ctx, act))
            return false;
    }
    return true;
}

} // namespace orv

/*
 * Routes a posting's messages to the open posting run, or shows them at once when there is none.
 * refuse and tell hand the message over and return, whereas ask either returns an answer the run
 * already holds or leaves by exception.
 */
#include "posting/frame/refusal.h"

#include "session/posting_outcome.h"
#include "workstation/context.h"

namespace orv::posting {

bool refuse(Context& ctx, MessageId message, const QVariantList& params)
{
    if (PostingRun* run = OpenPostingRun(ctx))
        run->refuse({message, params});
    else
        ShowMessage(ctx, message, params);
    return false;
}

void tell(Context& ctx, MessageId message, const QVariantList& params)
{
    if (PostingRun* run = OpenPostingRun(ctx))
        run->tell({message, params});
    else
        ShowMessage(ctx, message, params);
}

bool ask(Context& ctx, MessageId message, const QVariantList& params, const QString& key)
{
    PostingRun* run = OpenPostingRun(ctx);
    // Nobody sits at the shop server: its log gets the question and the posting goes on.
    if (!run || ctx.shopServerMode())
        return ShowMessage(ctx, message, params, vbOKCancel) != vbCancel;
    // The key must come out the same when the posting runs again, or the stored answer is not
    // found and the question is thrown once more.
    const QString answerKey = key.isEmpty() ? questionKey(message, params) : key;
    if (const std::optional<bool> answer = run->answers().of(answerKey))
        return *answer;
    throw PostingQuestion{{message, params}, answerKey};
}

} // namespace orv::posting

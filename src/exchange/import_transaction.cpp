#include "exchange/import_transaction.h"

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"

namespace orv {

ImportTransaction RunImportTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& writes)
{
    ImportTransaction out;
    const Outcome outcome = RunUntilAnswered(ctx, [&](const PostingAnswers& answers) {
        Outcome run = RunPosting(ctx, procedure, answers, writes);
        if (run.failure && passingDatabaseFailure(run.failure->error)) {
            out.passingFailure = run.failure->error;
        } else if (run.isRefused() && run.message.number == Msg::PostingDeadlocked) {
            // Run again a few times, the writes met a deadlock every time: another workstation
            // keeps posting on the same stock, and a later cycle goes through.
            out.passingFailure = ErrorInfo{ErrorNumber::StatementFailed, MessageText(ctx, Msg::PostingDeadlocked), QStringLiteral("orv3"),
                                           false, false, procedure, {}, true};
        } else {
            out.passingFailure.reset();
            return run;
        }
        // Nothing of this attempt is for the user: the file waits, and its wait is told once.
        return Outcome::refused();
    });
    out.committed = outcome.isDone();
    return out;
}

} // namespace orv

#pragma once
#include <QString>
#include <exception>
#include <type_traits>
#include <utility>

#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"

namespace orv {

// The top of a posting procedure (an approval or roll-back the windows and commands call): the
// posting's failure boundary under the procedure's name. It refuses to run unless a posting
// transaction is open on the main connection, as a raised error, before anything is read or
// written: outside one nothing would make the posting all or nothing. A failure answers
// `failed`. Inside a posting run (RunPosting) the failure rides in the run's outcome and is
// reported once the transaction has rolled back, as a refusal is shown then: a box shown here
// would stand while the transaction holds the rows it wrote (on the file database, its write
// lock). Called on its own, it reports the failure at once (guarded()).
template <class Failed, class Body>
auto postingEntry(Context& ctx, const QString& procedure, Failed&& failed, Body&& body)
{
    using Result = std::invoke_result_t<Body>;
    try {
        RequirePostingTransaction(ctx, procedure);
        return body();
    } catch (const std::exception& e) {
        if (PostingRun* run = OpenPostingRun(ctx)) {
            run->fail({procedure, errorInfoOf(e), chosenAsDeadlockVictim(e)});
            return Result(std::forward<Failed>(failed));
        }
        ReportError(ctx, procedure, -1, e);
        return Result(std::forward<Failed>(failed));
    }
}

} // namespace orv

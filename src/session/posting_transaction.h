#pragma once
#include <QString>
#include <functional>

#include "session/posting_outcome.h"

namespace orv {

class Context;
class Session;

// Runs one posting (the approval or roll-back of a document) in a posting transaction of its
// own on the main connection: begins it ("Begin Transaction..." in the status bar), runs the
// posting with `answers` at hand for its questions, commits when it answers true ("Transaction
// Commited") and rolls back otherwise ("Transaction Rollbacked"), and answers its outcome once
// the transaction has ended. Nothing is shown while the transaction is open: the posting's
// refusal (posting::refuse), what it told on its way (posting::tell), a question it has no
// answer for yet (posting::ask, which unwinds the posting) and a failure of the posting or of
// its commit come back in the outcome (refused, the failure to be reported by ShowOutcome); a
// failure the posting met and let pass rolls it back all the same. A posting whose transaction
// the server chose to break a deadlock with runs again, a few times, before it answers refused
// with Msg::PostingDeadlocked.
//
// The audit-journal rows written meanwhile are held and stored once the transaction has ended:
// as they are after a commit, with their operation names marked rolled back after a roll-back,
// so the journal keeps the attempt but never reads as if the posting had happened.
//
// A posting is never opened inside another transaction: that call is reported and refused.
//
// Nothing the posting does outside the database happens before its commit: such a step is
// handed to AfterPostingCommit and run here once the commit has gone through.
Outcome RunPosting(Context& ctx, const QString& procedure, const PostingAnswers& answers, const std::function<bool()>& posting);

// Runs `attempt` (a posting through RunPosting) with the answers given so far until it no
// longer asks: each question is shown once the attempt's transaction has ended, and its answer
// (OK goes on, Cancel does not) recorded for the next attempt. Then shows what the last attempt
// told and its refusal, and answers its outcome.
Outcome RunUntilAnswered(Context& ctx, const std::function<Outcome(const PostingAnswers&)>& attempt, PostingAnswers answers = {});

// Shows what an outcome has for the user once its transaction has ended: what the posting told
// on its way, then its refusal, then the failure that ended it (reported once, under the posting
// procedure's name). A question is not shown here (RunUntilAnswered asks it).
void ShowOutcome(Context& ctx, const Outcome& outcome);

// RunUntilAnswered over RunPosting, for a window or command that posts a routine of its own:
// true when the posting is done and committed.
bool RunPostingTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& posting);

// A step of the posting open now that acts outside the database (a file put in place for a
// peer): run by RunPostingTransaction once the posting has committed, in the order given, and
// dropped, never run, when it rolls back. A step that fails after the commit is reported under
// the posting's name; the posting stays committed. Raises when no posting transaction is open.
void AfterPostingCommit(Session& session, std::function<void()> step);

// Raises unless a posting transaction is open on the main connection: a posting procedure
// (`procedure`, for the report) runs only inside one, so that it is all or nothing.
void RequirePostingTransaction(Session& session, const QString& procedure);

} // namespace orv

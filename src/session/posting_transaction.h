#pragma once
#include <QString>
#include <functional>

namespace orv {

class Context;
class Session;

// Runs one posting (the approval or roll-back of a document) in a posting transaction of its
// own on the main connection, as every window and command that posts does: begins it
// ("Begin Transaction..." in the status bar), runs the posting, commits when it answers true
// ("Transaction Commited") and rolls back when it answers false or raises ("Transaction
// Rollbacked"). This is where the user's action entered: a failure of the posting, or of the
// commit, is reported once and answers false.
//
// The audit-journal rows written meanwhile are held and stored once the transaction has ended:
// as they are after a commit, with their operation names marked rolled back after a roll-back,
// so the journal keeps the attempt but never reads as if the posting had happened.
//
// A question the posting asked that closed itself unanswered (it answered Cancel for the user)
// is told of after the roll-back, naming the question, so the user knows why nothing happened.
//
// True when the posting answered true and its transaction is committed. A posting is never
// opened inside another transaction: that call is reported and answers false.
//
// Nothing the posting does outside the database happens before its commit: such a step is
// handed to AfterPostingCommit and run here once the commit has gone through.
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

#pragma once
#include <QString>
#include <functional>

namespace orv {

class Context;

// Runs one posting (the approval or roll-back of a document) in a transaction of its own on
// the main connection, as every window and command that posts does: begins the transaction
// ("Begin Transaction..." in the status bar), sets in_transaction, runs the posting, commits
// when it answers true ("Transaction Commited") and rolls back when it answers false or raises
// ("Transaction Rollbacked"), then clears in_transaction. An error raised by the posting is
// reported under `procedure`.
//
// The audit-journal rows written meanwhile are held and stored once the transaction has ended:
// as they are after a commit, with their operation names marked rolled back after a roll-back,
// so the journal keeps the attempt but never reads as if the posting had happened.
//
// True when the posting answered true and its transaction is committed. A posting transaction
// is never opened inside another: that call is reported and answers false.
bool RunPostingTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& posting);

} // namespace orv

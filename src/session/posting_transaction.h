#pragma once
#include <QString>
#include <functional>

namespace orv {

class Context;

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
// True when the posting answered true and its transaction is committed. A posting is never
// opened inside another transaction: that call is reported and answers false.
bool RunPostingTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& posting);

} // namespace orv

#pragma once

namespace orv {

class Context;

// How many revaluation acts a posting attaches to its document.
enum class AttachedActs {
    AtMostOne,   // several found are a refusal (65)
    Any,         // one per side of a transfer
};

// The approved revaluation acts attached to document `owner` (their bundle_nakl_number), taken
// back by its roll-back once the owner's approval is cleared: each rolled back and deleted, in
// number order. False after a refusal's message (several where at most one is expected, or an
// act's roll-back or deletion refusing); a failure raises.
bool undoAttachedActs(Context& ctx, int owner, bool interactive, AttachedActs expected);

} // namespace orv

#pragma once
#include <QList>

#include "db/statement.h"

namespace orv {

class Context;
class Session;

// How many revaluation acts a posting attaches to its document.
enum class AttachedActs {
    AtMostOne,   // several found are a refusal (65)
    Any,         // one per side of a transfer
};

// The approved documents attached to document `owner` (their bundle_nakl_number) that its
// roll-back looks at, in one read: the revaluation acts it takes back, in number order, and
// whether goods or cash documents whose settlements rest on it are among them (they are rolled
// back first: the roll-back is refused). Taking an act back changes no other attached document,
// so one read serves both steps. A failed read raises.
struct AttachedDocuments {
    QList<int> acts;
    bool settlementsRest = false;
};
AttachedDocuments readAttachedDocuments(Session& session, int owner);
// Its one read (what a posting may read ahead).
SqlStatement attachedDocumentsRead(const Session& session, int owner);

// The approved revaluation acts attached to document `owner`, taken back by its roll-back once
// the owner's approval is cleared: each rolled back and deleted, in number order. False after a
// refusal's message (several where at most one is expected, or an act's roll-back or deletion
// refusing); a failure raises.
bool undoAttachedActs(Context& ctx, int owner, bool interactive, AttachedActs expected);
// The same for the acts readAttachedDocuments() found.
bool undoAttachedActs(Context& ctx, int owner, const QList<int>& acts, bool interactive, AttachedActs expected);

} // namespace orv

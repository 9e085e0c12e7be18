#pragma once
#include <QList>

namespace orv {

class Context;
class DocumentWindows;

// Unites the correction acts selected in the active document journal into one new correction
// act: one line per goods item and batch of their lines, counting the sum of what the acts
// found (kol_after) against the batch's present quantity, at the batch's own sale prices. The
// acts themselves stay as they are. Nothing happens (no message) when the journal is not the
// active window or nothing is selected. Answers the new act (which the caller opens), or 0.
int UniteCorrectionActs(Context& ctx, DocumentWindows& windows);

// The united act of these documents (at least one): a correction act of the first one's
// department, dated the business date at the system rate, numbered in the correction acts'
// series, not approved. A document that is not a correction act, or is of another department,
// is refused (Msg::UniteOnlyCorrectionActs naming it) and nothing is written; so is a user
// without the Edit right of correction acts at the department (Msg::NoRightToEditType). Header and lines
// are written in one unit of work. A failure raises, naming "CreateUnitedCorrectionAct".
int CreateUnitedCorrectionAct(Context& ctx, const QList<int>& naklNumbers);

} // namespace orv

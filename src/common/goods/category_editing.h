#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;
class Session;

// Changes of the goods category tree (kat) and of the goods' categories. Each change writes the
// stored paths (ext_kat_name) of the categories it touches and is one unit of work: a failure
// half-way leaves the catalogue as it was, and raises.

// Whether the franchise service keeps the catalogue (global UseFranchiseService): categories
// are then not created, renamed or moved here, nor goods moved between them.
bool catalogueFromFranchise(Context& ctx);

// The catalogue right of the logged-in user and the franchise lock, as creating, renaming and
// dragging check them: without the right message 222 and false; in franchise mode false, saying
// nothing.
bool mayChangeCategories(Context& ctx);

// A new category under the parent (0: at the top) with its path; its number.
int createCategory(Session& session, const QString& name, int parent);

// The category's new name, with the paths of it and everything below it rewritten. False when
// the name is empty or there is no such category (0 is the root); a name of blanks is stored.
bool renameCategory(Session& session, int katNumber, const QString& name);

// Whether category c is a proper ancestor of t (moving c under t would close a cycle). A chain
// of parents that loops without passing c ends the walk.
bool CheckCatRecursive(Session& session, int c, int t);

// Category c with its subtree under category p (0: at the top), paths rewritten. False, with
// nothing changed, when c or p is missing, or c is p itself or an ancestor of it.
bool moveCategory(Session& session, int c, int p);

// The goods into the category, their last_edit_date the database's time now; goods that are
// gone are passed over. Answers how many moved.
int moveGoods(Context& ctx, const QList<int>& goods, int katNumber);

} // namespace orv

#pragma once
#include <QString>

namespace orv {

class Context;
class Session;

// Goods categories form a tree in kat (top_kat is the parent, 0 the top); each row keeps its
// full path in ext_kat_name: the parent's path, a backslash and its own name (\Drinks\Juice).

// Writes anew the paths of every descendant of category n (0 for the whole tree) from n's own
// stored path, after n's children were added, renamed or moved. A category already visited is
// not descended into again, so a cycle written from outside cannot loop. Returns n's path when
// it has children, else an empty text (also for a number without a row). A failure raises;
// paths written before it stay written.
QString WriteExtKatName(Session& session, int katNumber);

// Deletes an empty category and returns its number. Refused with a message (the category is
// not found, it has subcategories, it holds goods), giving 0. A failure raises.
int KatDelete(Context& ctx, int katNumber);

// Whether the category may not be deleted: its row is missing, or it has subcategories or
// goods. A failed read raises.
bool KatHaveChild(Session& session, int katNumber);

} // namespace orv

#pragma once
#include <QString>

namespace orv {

class Context;

// The administrator's tools that read or replace the whole books (the fresh copy, the shop
// database export, the reserve copy and its restore) run where the program's login owns the
// books: always on the file database; on the server in an administrator's start, whose login is
// the books' owner (docs/POSTGRESQL.md). Elsewhere the user is told that `tool` needs the
// owner's login (Msg::ToolNeedsBooksOwner) and the answer is false; nothing is changed. A failed
// read raises.
bool booksOwnerOrSay(Context& ctx, const QString& tool);

} // namespace orv

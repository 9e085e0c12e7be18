#pragma once

namespace orv {

class Session;

// The bits of the empty reference books, in one read: 1 articles, 2 users, 4 departments, 8
// goods, 16 categories, 32 units, 64 clients and suppliers, 128 client groups. 0 when none is
// empty. A failed read raises.
int EmptySpravMask(Session& session);

} // namespace orv

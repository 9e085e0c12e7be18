#pragma once

namespace orv {

class Connection;
class Context;

// Brings the main database on `connection` up to the current schema by presence checks: the
// tables and columns that are missing are added and filled. True when the schema is current.
bool base_updater(Context& ctx, Connection& connection);

} // namespace orv

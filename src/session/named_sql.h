#pragma once
#include <QString>

namespace orv {

class Connection;
class Context;

// The longer list and grid queries are kept as data, by name, in table QueryList of lp.db
// (columns: a number, query_name, then the text; the text is read by its position). The caller
// completes the text (a where clause, an order) and opens it with the query runner.

// The text stored under the name (letter case ignored), at column variant + 2 of the first
// matching row, converted for the main connection's engine; "" when there is no such name or
// the text is Null (no message). A failed read raises.
QString GetSql(Context& ctx, const QString& name, int variant = 0);

// Adds the named texts shipped with the program (resources/sql/queries/<name>.sql) whose names
// lp.db lacks; a stored text, edited or not, is never replaced.
void installShippedQueries(Connection& lp);

} // namespace orv

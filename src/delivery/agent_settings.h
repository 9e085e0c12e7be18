#pragma once
#include <QList>
#include <QString>

#include "db/recordset.h"

namespace orv {

class Context;

// A number and the name it is shown by (an article, a department).
struct NamedNumber {
    int number = 0;
    QString name;
};

// The articles an agent's documents may take (not closed, by name) and the departments that may
// be its cash point or that it works with (by name).
QList<NamedNumber> openArticles(Context& ctx);
QList<NamedNumber> departments(Context& ctx);

// The categories the agent may sell (kat_agent rows), each with its category's stored path
// (ext_kat_name), in the order they were added. Read-only: rows change through the calls below.
RecordsetPtr openAgentCategories(Context& ctx, int agent);

// Adds the category and every category of its branch to the agent, each at most once, in one
// transaction, for a user with the client right (223); the category must be one (331 for none,
// the root). Answers the agent's row of the category itself, 0 when refused.
int addCategoryToAgent(Context& ctx, int agent, int category);
// The agent's row of the category, made when missing, and so for its branch below; a category
// met twice (a loop in the parents) is not followed again. Runs inside the caller's transaction.
int AddKatToAgent(Context& ctx, int agent, int category);

// Deletes one category row of the agent (the rows of its branch stay), for a user with the
// client right. False when refused or not the agent's.
bool deleteAgentCategory(Context& ctx, int agent, int katAgentNumber);

// The departments the agent works with (point_agent rows), open for editing.
RecordsetPtr openAgentDepartments(Context& ctx, int agent);
// Puts the current row into the shape it is stored in: it belongs to the agent, and it names a
// department (5043 with the number typed otherwise). False when it must not be written.
bool prepareAgentDepartment(Context& ctx, Recordset& row, int agent);
// Asks 4 (3 for one) and deletes those department rows of the agent, for a user with the
// client right. False when nothing was asked for, refused or cancelled.
bool deleteAgentDepartments(Context& ctx, int agent, const QList<int>& rows);

} // namespace orv

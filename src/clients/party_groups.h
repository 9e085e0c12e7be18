#pragma once
#include <QString>

namespace orv {

class Context;

// The groups of table cli_group: client groups (post not 0) and department groups (post 0).
// Each check says why it refuses, naming the group or the name; a failed read raises.

// A client group may go only while no client (post not 0) is filed under it.
bool clientGroupMayGo(Context& ctx, int groupNumber);
// A department group may go only while no department (post 0) is filed under it.
bool departmentGroupMayGo(Context& ctx, int groupNumber);
// A department group may not bear the name of a department (letter case ignored).
bool departmentGroupNameFree(Context& ctx, const QString& name);

// The rows of a group list, by name: the client groups or the department groups.
QString partyGroupListQuery(bool clientGroups);

// Deletes the group when it may go (the check of its kind above, which says why it refuses).
// True when deleted.
bool deletePartyGroup(Context& ctx, int groupNumber, bool clientGroup);

} // namespace orv

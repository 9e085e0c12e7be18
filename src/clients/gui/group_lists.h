#pragma once
#include "catalog/gui/in_grid_list.h"

namespace orv {

// The groups of cli_group edited in place: the client groups "cli_group_list" and the
// department groups "point_group_list". A row typed or edited here is written as a group of
// the window's kind; a group that still has members of that kind is not deleted (Delete, the
// key in the grid, asks first); a department group may not bear a department's name.
class GroupList : public InGridList {
    Q_OBJECT
public:
    GroupList(Context& ctx, bool clientGroups, QWidget* parent = nullptr);

    void DeleteRow();

private:
    const bool m_clients;
};

} // namespace orv

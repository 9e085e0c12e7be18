/*
 * Builds the department list and the user list by filling a CardList::Design and handing it to a
 * new CardList, which does the work. The Design's lambdas capture nothing: the list passes in the
 * context and the row's key when it calls them, so a design holds no reference to ctx. The two
 * differ mainly in what follows a row: the department list publishes its key, the user list does
 * not.
 */
#include "workstation/local_setting.h"
#include "clients/gui/department_user_lists.h"

#include "clients/department_card.h"
#include "clients/user_card.h"
#include "workstation/context.h"

namespace orv {

CardList* makeDepartmentList(Context& ctx, WindowShell& shell, QWidget* parent)
{
    using C = CardList::Column;
    CardList::Design d;
    d.windowName = QStringLiteral("point_list");
    d.caption = QStringLiteral("Department List");
    d.gridName = QStringLiteral("list_point");
    d.keyField = QStringLiteral("point_number");
    d.query = [](Context&) {
        return SqlStatement{departmentListQuery(), {}};
    };
    d.columns = {C{QStringLiteral("point_number"), QStringLiteral("point_number")}, C{QStringLiteral("name_point"), QStringLiteral("name_point")},
                 C{QStringLiteral("cli_group_name"), QStringLiteral("cli_group_name")}, C{QStringLiteral("address"), QStringLiteral("address")},
                 C{QStringLiteral("telefon"), QStringLiteral("telefon")}, C{QStringLiteral("name_1_person"), QStringLiteral("name_ceo_person")}};
    d.defaultSortColumn = 4;
    // The department card loads ctx.activePointNumber(), so the number published here decides
    // which department that card shows.
    d.publish = [](Context& c, int key) { c.setActivePointNumber(key); };
    d.newCommand = Cmd::NewLocation;
    d.keepsSortDirection = false;
    d.navigatorBar = false;
    // This is the address of the setting, not its value, so the list can look the setting up
    // itself.
    d.filterBarKey = &setting::DepartmentListFilterBar;
    d.deleteOne = [](Context& c, int key) { DeletePointItem(c, key); };
    return new CardList(ctx, d, shell, parent);
}

CardList* makeUserList(Context& ctx, WindowShell& shell, QWidget* parent)
{
    using C = CardList::Column;
    CardList::Design d;
    d.windowName = QStringLiteral("user_list");
    d.caption = QStringLiteral("User List");
    d.gridName = QStringLiteral("list_user");
    d.keyField = QStringLiteral("user_number");
    d.query = [](Context&) { return SqlStatement{userListQuery(), {}}; };
    d.columns = {C{QStringLiteral("user_number"), QStringLiteral("user_number")}, C{QStringLiteral("user_name"), QStringLiteral("User Name")},
                 C{QStringLiteral("user_fullname"), QStringLiteral("User Full Name")}, C{QStringLiteral("closed"), QStringLiteral("Closed"), {}, true}};
    d.defaultSortColumn = 1;
    d.newCommand = Cmd::NewUser;
    d.keepsSortDirection = false;
    d.navigatorBar = false;
    d.requeryAlways = true;
    // Users go only by the Delete button or command, never by a stray key.
    d.deleteKey = false;
    // deleteUsers takes a list of keys; the list hands over one key per call, so it is wrapped as
    // a list of one.
    d.deleteOne = [](Context& c, int key) { deleteUsers(c, {key}); };
    return new CardList(ctx, d, shell, parent);
}

} // namespace orv

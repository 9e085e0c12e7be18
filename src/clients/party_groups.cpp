/*
 * Guards the deletion and naming of party groups by looking for rows of point that stand in the
 * way. The two MayGo checks share groupIsEmpty and differ in the side of post they search and the
 * message they show; deletePartyGroup runs the matching check before it deletes.
 */
#include "clients/party_groups.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"

namespace orv {

namespace {

bool groupIsEmpty(Context& ctx, int groupNumber, bool clients, MessageId refusal)
{
    // Only points of the group's own kind count, so the caller's flag must match the kind of the
    // group.
    const QString sql = clients ? QStringLiteral("select point_number from point where cli_group_number=? and post<>0")
                                : QStringLiteral("select point_number from point where cli_group_number=? and post=0");
    if (!lookup::anyRow(ctx, sql, {groupNumber}))
        return true;
    ShowMessage(ctx, refusal, {groupNumber});
    return false;
}

} // namespace

bool clientGroupMayGo(Context& ctx, int groupNumber)
{
    return inProcedure("list_cli_group_BeforeDelete", [&] { return groupIsEmpty(ctx, groupNumber, true, Msg::ClientGroupHasClients); });
}

bool departmentGroupMayGo(Context& ctx, int groupNumber)
{
    return inProcedure("list_cli_group_BeforeDelete", [&] { return groupIsEmpty(ctx, groupNumber, false, Msg::PointGroupHasDepartments); });
}

bool departmentGroupNameFree(Context& ctx, const QString& name)
{
    return inProcedure("list_cli_group_BeforeColUpdate", [&] {
        // Both sides are lowered, so "Bar" is refused when a department is called "BAR".
        if (!lookup::anyRow(ctx, QStringLiteral("select point_number from point where lower(name_point)=lower(?) and post=0"), {name}))
            return true;
        ShowMessage(ctx, Msg::GroupNameIsDepartment, {name});
        return false;
    });
}

QString partyGroupListQuery(bool clientGroups)
{
    return clientGroups ? QStringLiteral("select * from cli_group where post<>0 order by cli_group_name")
                        : QStringLiteral("select * from cli_group where post=0 order by cli_group_name");
}

bool deletePartyGroup(Context& ctx, int groupNumber, bool clientGroup)
{
    if (clientGroup ? !clientGroupMayGo(ctx, groupNumber) : !departmentGroupMayGo(ctx, groupNumber))
        return false;
    // The delete goes by number alone. When no row matched, for instance because the group is
    // already gone, the result is false without a message.
    return inProcedure("list_cli_group_BeforeDelete",
                       [&] { return ctx.mainConnection().execute(QStringLiteral("delete from cli_group where cli_group_number=?"), {groupNumber}) > 0; });
}

} // namespace orv

/*
 * Reads either the client groups or the department groups from one table, told apart by the post
 * column.
 */
#include "ui/client_groups.h"

#include "common/lookup.h"
#include "db/query_runner.h"

namespace orv {

QList<ClientGroup> readClientGroups(Session& session, bool clientGroups)
{
    // A row whose post is null meets neither condition, so it appears in neither list.
    const QString sql = QStringLiteral("select cli_group_number, cli_group_name from cli_group where ") +
                        (clientGroups ? QStringLiteral("post<>0") : QStringLiteral("post=0")) + QStringLiteral(" order by cli_group_name");
    RecordsetPtr rs = lookup::open(session, sql, {});
    QList<ClientGroup> out;
    for (; !rs->eof(); rs->moveNext())
        out.push_back({rs->value(0).toInt(), rs->value(1).toString()});
    return out;
}

} // namespace orv

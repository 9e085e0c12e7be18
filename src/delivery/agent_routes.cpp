/*
 * Reads, completes and deletes the route_agent rows that tie an agent to routes by weekday.
 * Choosing a route and preparing a row for storage both fall back on FreedayOfWeek, which looks at
 * the rows in the database and so does not see edits still pending in a recordset. The preparing
 * and deleting calls check the client right first and report a refusal themselves, so a caller
 * only has to stop on false.
 */
#include "delivery/agent_routes.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "delivery/delivery_points.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <QDate>
#include <QLocale>
#include <QSet>

namespace orv {

namespace {

// Reports "no day" through ok, since 0 is a real day (Sunday). Null skips toInt, which would
// otherwise set the flag, so it is cleared by hand.
int readDay(const QVariant& typed, bool* ok)
{
    const int day = typed.isNull() ? -1 : typed.toInt(ok);
    if (typed.isNull())
        *ok = false;
    return day;
}

} // namespace

RecordsetPtr openAgentRoutes(Context& ctx, int agent)
{
    return inProcedure("RouteAgentRequery", [&] {
        return lookup::open(ctx, QStringLiteral("select * from route_agent where point_number=? order by route_agent_number"), {agent},
                            LockType::Optimistic);
    });
}

// Collects the used days, then tries 1 to 6: with 1, 2 and 4 stored the answer is 3. A Null day
// enters the set as -1, which matches no weekday and blocks none. The answer 0 does not mean that
// Sunday is free.
int FreedayOfWeek(Context& ctx, int agent)
{
    return inProcedure("FreedayOfWeek", [&] {
        QSet<int> used;
        RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select day_of_route from route_agent where point_number=?"), {agent});
        for (; !rs->eof(); rs->moveNext())
            used.insert(NzValue(rs->value(0), -1).toInt());
        for (int d = 1; d <= 6; ++d)
            if (!used.contains(d))
                return d;
        return 0;
    });
}

bool weekdayTaken(Context& ctx, int agent, int day)
{
    return inProcedure("RouteAgentList_BeforeColUpdate", [&] {
        return lookup::anyRow(ctx, QStringLiteral("select route_agent_number from route_agent where point_number=? and day_of_route=? limit 1"),
                              {agent, day});
    });
}

void routeChosen(Context& ctx, Recordset& row, int agent)
{
    inProcedure("RouteAgentList_AfterColUpdate", [&] {
        row.setValue(QStringLiteral("point_number"), agent);
        row.setValue(QStringLiteral("day_of_route"), FreedayOfWeek(ctx, agent));
    });
}

bool prepareAgentRoute(Context& ctx, Recordset& row, int agent)
{
    return inProcedure("RouteAgentList_BeforeUpdate", [&] {
        if (!mayEditClientData(ctx))
            return false;
        row.setValue(QStringLiteral("point_number"), agent);
        const QVariant typed = row.value(QStringLiteral("route_number"));
        bool ok = false;
        // Null never reaches toInt, so ok stays false and the row is refused without querying the
        // route table.
        const int route = typed.isNull() ? 0 : typed.toInt(&ok);
        if (!ok || !lookup::anyRow(ctx, QStringLiteral("select route_number from route where route_number=?"), {route})) {
            ShowMessage(ctx, Msg::AgentRouteUnknown, {NzValue(typed, QString()).toString()});
            return false;
        }
        bool dayOk = false;
        const int day = readDay(row.value(QStringLiteral("day_of_route")), &dayOk);
        // A day outside 0 to 6 is replaced without a message, unlike an unknown route: 9 or Null
        // becomes the first free day, while a typed 0 stays Sunday.
        if (!dayOk || day < 0 || day > 6)
            row.setValue(QStringLiteral("day_of_route"), FreedayOfWeek(ctx, agent));
        return true;
    });
}

bool deleteAgentRoutes(Context& ctx, int agent, const QList<int>& rows)
{
    return inProcedure("RouteAgentList_KeyUp", [&] {
        if (rows.isEmpty() || !mayEditClientData(ctx))
            return false;
        if (ShowMessage(ctx, Msg::DeleteRecordsQuestion, {}, vbOKCancel) == vbCancel)
            return false;
        Transaction unit(ctx.mainConnection());
        // Matching the agent as well as the row number keeps a row of another agent from being
        // deleted. The commit follows the last delete, so an execute that raises skips it.
        for (const int r : rows)
            ctx.mainConnection().execute(QStringLiteral("delete from route_agent where route_agent_number=? and point_number=?"), {r, agent});
        unit.commit();
        return true;
    });
}

RecordsetPtr openRouteContent(Context& ctx, int route)
{
    return inProcedure("RouteAgentList_RowColChange", [&] {
        const QString text = GetSql(ctx, QStringLiteral("RoutePointAgentQuery"));
        if (text.isEmpty())
            throw errors::itemNotFound(QStringLiteral("RoutePointAgentQuery"));
        // The condition is glued to the end of the stored text, so that text must not end in a
        // where or order by clause of its own.
        return OpenRecordset(ctx.mainConnection(), text + QStringLiteral(" where route_number=? order by sort_number"), {route});
    });
}

QStringList weekdayNames()
{
    // 18 November 2007 was a Sunday.
    QStringList out;
    // Day i after that Sunday is weekday i, so the list index equals day_of_route: 0 gives Sunday
    // the 18th, 6 gives Saturday the 24th.
    for (int i = 0; i < 7; ++i)
        out << QLocale().toString(QDate(2007, 11, 18).addDays(i), QStringLiteral("dddd"));
    return out;
}

} // namespace orv

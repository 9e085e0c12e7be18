/*
 * Supplies the choices for an agent's settings and maintains its category rows (kat_agent) and
 * department rows (point_agent). Adding a category walks down the kat tree through top_kat and
 * gives the agent a row for each category reached, inside one transaction opened by
 * addCategoryToAgent. Department rows are edited through an open recordset instead:
 * openAgentDepartments hands it out and prepareAgentDepartment must accept a row before it is
 * written.
 */
#include "delivery/agent_settings.h"

#include "common/lookup.h"
#include "common/row_insert.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "delivery/delivery_points.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"

#include <QSet>

namespace orv {

namespace {

// Expects the number in the first column and the name in the second; a Null becomes 0 or an empty
// text, so callers need no Null checks.
QList<NamedNumber> namedNumbers(Context& ctx, const QString& sql)
{
    QList<NamedNumber> out;
    RecordsetPtr rs = lookup::open(ctx, sql);
    for (; !rs->eof(); rs->moveNext())
        out.append({NzValue(rs->value(0), 0).toInt(), NzValue(rs->value(1), QString()).toString()});
    return out;
}

// Visits the category first and then its children, depth first. With 7 and 8 below 5, a call for 5
// makes the missing rows in the order 5, 7, 8 and answers the row of 5; the results of the inner
// calls are not used. The 0 for a category already seen can't come back from the outermost call,
// which starts with an empty set.
int addBranch(Context& ctx, int agent, int category, QSet<int>& seen)
{
    if (seen.contains(category))
        return 0;
    // Marked before going down: in a loop such as 5 above 7 above 5, the inner visit to 5 then
    // ends at once instead of recursing without end.
    seen.insert(category);
    int id = NzValue(lookup::firstValue(ctx, QStringLiteral("select kat_agent_number from kat_agent where point_number=? and kat_number=?"),
                                        {agent, category}, QStringLiteral("kat_agent_number"), 0),
                     0)
                 .toInt();
    // An existing row is reused, so adding the same category again makes no duplicate. The
    // children are still visited below, which fills in categories that joined the branch since.
    if (id <= 0)
        id = insertRow(ctx.mainConnection(), QStringLiteral("kat_agent"), QStringLiteral("kat_agent_number"),
                       {{QStringLiteral("point_number"), agent}, {QStringLiteral("kat_number"), category}});
    RecordsetPtr children = lookup::open(ctx, QStringLiteral("select kat_number from kat where top_kat=? order by kat_number"), {category});
    QList<int> below;
    for (; !children->eof(); children->moveNext())
        below << NzValue(children->value(0), 0).toInt();
    // The child numbers are copied out first, so the recursion runs its own queries and inserts
    // only after this recordset has been read to its end.
    for (const int child : below)
        addBranch(ctx, agent, child, seen);
    return id;
}

} // namespace

QList<NamedNumber> openArticles(Context& ctx)
{
    return inProcedure("ArticleListRequery", [&] {
        return namedNumbers(ctx, QStringLiteral("select articl_number, articl_name from articl where closed=0 order by articl_name"));
    });
}

QList<NamedNumber> departments(Context& ctx)
{
    return inProcedure("CashPointRequery", [&] {
        return namedNumbers(ctx, QStringLiteral("select point_number, name_point from point where post=0 order by name_point"));
    });
}

RecordsetPtr openAgentCategories(Context& ctx, int agent)
{
    // The left join keeps an agent's row in the list even when its category is no longer in kat;
    // the path is then Null.
    return inProcedure("KatAgentRequery", [&] {
        return lookup::open(ctx,
                            QStringLiteral("select kat_agent.kat_agent_number, kat_agent.point_number, kat_agent.kat_number, kat.ext_kat_name"
                                           " from kat_agent left join kat on kat.kat_number = kat_agent.kat_number"
                                           " where kat_agent.point_number=? order by kat_agent.kat_agent_number"),
                            {agent});
    });
}

// Opens no transaction and checks no right; both are up to the caller, as addCategoryToAgent does.
// Each call starts a fresh set of visited categories.
int AddKatToAgent(Context& ctx, int agent, int category)
{
    return inProcedure("AddKatToAgent", [&] {
        QSet<int> seen;
        return addBranch(ctx, agent, category, seen);
    });
}

int addCategoryToAgent(Context& ctx, int agent, int category)
{
    return inProcedure("btnAddKat_Click", [&] {
        // Without a stored agent the call ends silently; a missing category is told to the user.
        // Both are tested before the right, so that message appears only when there is something
        // to add.
        if (agent <= 0)
            return 0;
        if (category <= 0) {
            ShowMessage(ctx, Msg::ChooseCategoryForAgent);
            return 0;
        }
        if (!mayEditClientData(ctx))
            return 0;
        Transaction unit(ctx.mainConnection());
        const int id = AddKatToAgent(ctx, agent, category);
        unit.commit();
        return id;
    });
}

bool deleteAgentCategory(Context& ctx, int agent, int katAgentNumber)
{
    return inProcedure("btnDeleteKat_Click", [&] {
        if (katAgentNumber <= 0 || !mayEditClientData(ctx))
            return false;
        // The agent is part of the condition, so a row number belonging to another agent deletes
        // nothing, the count is 0 and the answer is false.
        return ctx.mainConnection().execute(QStringLiteral("delete from kat_agent where kat_agent_number=? and point_number=?"),
                                            {katAgentNumber, agent}) > 0;
    });
}

RecordsetPtr openAgentDepartments(Context& ctx, int agent)
{
    return inProcedure("PointAgentRequery", [&] {
        return lookup::open(ctx, QStringLiteral("select * from point_agent where agent_number=? order by point_agent_number"), {agent},
                            LockType::Optimistic);
    });
}

bool prepareAgentDepartment(Context& ctx, Recordset& row, int agent)
{
    return inProcedure("PointAgentList_BeforeUpdate", [&] {
        row.setValue(QStringLiteral("agent_number"), agent);
        const QVariant typed = row.value(QStringLiteral("point_number"));
        bool ok = false;
        const int point = typed.isNull() ? 0 : typed.toInt(&ok);
        // Only points with post=0 count as departments, the same condition departments() lists by.
        // A Null number leaves ok false and is refused without a query; the message then shows an
        // empty text.
        if (!ok || !lookup::anyRow(ctx, QStringLiteral("select point_number from point where point_number=? and post=0"), {point})) {
            ShowMessage(ctx, Msg::AgentDepartmentUnknown, {NzValue(typed, QString()).toString()});
            return false;
        }
        return true;
    });
}

bool deleteAgentDepartments(Context& ctx, int agent, const QList<int>& rows)
{
    return inProcedure("PointAgentList_KeyUp", [&] {
        if (rows.isEmpty() || !mayEditClientData(ctx))
            return false;
        // The question is answered before the transaction begins, so none is held open here while
        // the user decides.
        if (ShowMessage(ctx, rows.size() == 1 ? Msg::DeleteRecordQuestion : Msg::DeleteRecordsQuestion, {}, vbOKCancel) == vbCancel)
            return false;
        Transaction unit(ctx.mainConnection());
        for (const int r : rows)
            ctx.mainConnection().execute(QStringLiteral("delete from point_agent where point_agent_number=? and agent_number=?"), {r, agent});
        unit.commit();
        return true;
    });
}

} // namespace orv

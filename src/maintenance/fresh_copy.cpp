#include "maintenance/fresh_copy.h"

#include "db/connection.h"
#include "maintenance/copy_run.h"
#include "maintenance/opening_documents.h"
#include "workstation/context.h"

#include <algorithm>

namespace orv {

namespace {

// Documents before this are left out of the earliest approval date (empty dates stored as 0).
const QDateTime kEarliestMeaningfulDate(QDate(1980, 1, 1), QTime(0, 0));

TableCopyStep whole(const char* table, CopyMode mode = CopyMode::InsertOrUpdate, bool keepIdentity = true)
{
    return {QLatin1String(table), keepIdentity, mode, {}, {}};
}

TableCopyStep fromFirstDate(const char* table, const QString& sql, const QDateTime& first, bool keepIdentity = true)
{
    return {QLatin1String(table), keepIdentity, CopyMode::InsertOnly, sql, {first}};
}

} // namespace

QDate earliestApprovalDate(Context& ctx)
{
    const QVariant v = ctx.mainConnection().scalar(QStringLiteral("SELECT MIN(date_utv) FROM nakl WHERE date_utv > ?"), {kEarliestMeaningfulDate});
    if (v.isNull() || !v.isValid())
        return ctx.now().date();
    return v.toDateTime().date();
}

QDate firstDateAfter(const QDate& wanted, const QDate& earliest)
{
    return wanted > earliest ? wanted : earliest.addDays(1);
}

QList<TableCopyStep> freshCopySteps(const QDate& firstDate)
{
    const QDateTime first(firstDate, QTime(0, 0));
    QList<TableCopyStep> s;
    for (const char* t : {"izmer", "kat", "tovar", "tovar_code"})
        s << whole(t);
    s << whole("orv_par", CopyMode::InsertOrUpdate, false);
    for (const char* t : {"cli_group", "point", "delive_point", "user", "user_rights", "articl", "car", "kat_agent", "point_agent"})
        s << whole(t);
    s << whole("recipe", CopyMode::InsertOnly) << whole("recipe_list", CopyMode::InsertOnly);
    for (const char* t : {"route", "route_point", "route_agent"})
        s << whole(t);
    s << fromFirstDate("nakl", QStringLiteral("SELECT * FROM nakl WHERE date_utv >= ?"), first)
      << fromFirstDate("list", QStringLiteral("SELECT list.* FROM list INNER JOIN nakl ON list.nakl_number = nakl.nakl_number WHERE nakl.date_utv >= ?"), first)
      << whole("reestr", CopyMode::InsertOnly)
      << fromFirstDate("order_ext",
                       QStringLiteral("SELECT order_ext.* FROM order_ext INNER JOIN nakl ON order_ext.order_ext_number = nakl.nakl_number WHERE nakl.date_utv >= ?"),
                       first, false)
      << fromFirstDate("nakl_prop",
                       QStringLiteral("SELECT nakl_prop.* FROM nakl_prop INNER JOIN nakl ON nakl_prop.nakl_number = nakl.nakl_number WHERE nakl.date_utv >= ?"),
                       first)
      << whole("nakl_prop_template") << whole("nakl_prop_template_list")
      << fromFirstDate("route_list", QStringLiteral("SELECT * FROM route_list WHERE date_utv >= ?"), first)
      << fromFirstDate("route_nakl_list",
                       QStringLiteral("SELECT route_nakl_list.* FROM route_nakl_list INNER JOIN route_list"
                                      " ON route_nakl_list.route_list_number = route_list.route_list_number WHERE route_list.date_utv >= ?"),
                       first)
      << fromFirstDate("jrn", QStringLiteral("SELECT * FROM jrn WHERE date_move >= ?"), first)
      << fromFirstDate("jrn_opl", QStringLiteral("SELECT * FROM jrn_opl WHERE date_opl >= ?"), first)
      << whole("jrn_rezerv", CopyMode::InsertOnly);
    return s;
}

QStringList runFreshCopy(Context& ctx, Connection& target, const FreshCopyParams& params)
{
    Connection& source = ctx.mainConnection();
    CopyRun run(ctx, source, target);
    OpeningRun opening{ctx, target, params.firstDate, params.startSupplier, params.startArticle, {}, {}};
    for (const TableCopyStep& step : freshCopySteps(params.firstDate)) {
        const TableCopyResult copied = TableCopy(ctx, source, target, step);
        for (const QVariant& key : copied.refusedKeys)
            opening.refusedSettlements.insert(key.toInt());
    }
    opening.departments = ownDepartments(ctx);
    writeOpeningCash(opening);
    writeOpeningStock(opening);
    writeOpeningBalances(opening);
    setBatchQuantities(opening);
    QList<int> left = opening.refusedSettlements.values();
    std::sort(left.begin(), left.end());
    for (int key : left)
        run.refused << QStringLiteral("jrn_opl %1").arg(key);
    run.commit();
    return run.refused;
}


QString freshCopyPartnersQuery()
{
    return QStringLiteral("SELECT point.point_number, point.name_point, cli_group.cli_group_name, point.saldo, point.saldo_dol"
                          " FROM point LEFT JOIN cli_group ON point.cli_group_number = cli_group.cli_group_number"
                          " WHERE point.post <> 0 ORDER BY point.name_point");
}

} // namespace orv

/*
 * Builds the lists for the delivery windows in three forms: ready choices, open recordsets, and
 * SQL statements with their parameters that are not run here. Several start from a named query
 * whose text is fetched by namedQuery and extended with a condition, so the stored text has to end
 * where that condition can follow. Date ranges are half open, from midnight of the first day up to
 * midnight after the last.
 */
#include "delivery/delivery_lists.h"

#include "common/lookup.h"
#include "db/error.h"
#include "lang/translate.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <QDateTime>

namespace orv {

namespace {

// The first column is the number and the rest become the text, so the column order of the select
// matters. A car with number 7, an empty registration and model "Van" shows as "Van", with no
// stray separator.
QList<DeliveryChoice> choicesOf(Context& ctx, const QString& sql, const QVariantList& params = {})
{
    QList<DeliveryChoice> out;
    RecordsetPtr rs = lookup::open(ctx, sql, params);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList shown;
        for (int i = 1; i < rs->fieldCount(); ++i)
            if (const QString t = rs->value(i).isNull() ? QString() : rs->value(i).toString(); !t.isEmpty())
                shown << t;
        out.append({rs->value(0).isNull() ? 0 : rs->value(0).toInt(), shown.join(QStringLiteral(" | "))});
    }
    return out;
}

// An empty text counts as missing. Raising here keeps callers from running their appended
// condition as a statement on its own.
QString namedQuery(Context& ctx, const QString& name)
{
    const QString text = GetSql(ctx, name);
    if (text.isEmpty())
        throw errors::itemNotFound(name);
    return text;
}

} // namespace

QList<DeliveryChoice> routeChoices(Context& ctx)
{
    QList<DeliveryChoice> routes = choicesOf(ctx, QStringLiteral("select route_number, comment from route order by comment"));
    // A route without a comment is named by its number, never shown as an empty line.
    for (DeliveryChoice& r : routes)
        if (r.shown.trimmed().isEmpty()) {
            const QString name = TranslateWord(ctx, QStringLiteral("Route without comment"));
            // The translation may place the number itself: "Route %1" gives "Route 12". Without
            // the marker the number is added at the end, as in "Route without comment 12".
            r.shown = name.contains(QLatin1String("%1")) ? name.arg(r.number) : name + QLatin1Char(' ') + QString::number(r.number);
        }
    return routes;
}

QList<DeliveryChoice> expeditorChoices(Context& ctx)
{
    return choicesOf(ctx, QStringLiteral("select point_number, name_point from point where post<>0 order by name_point"));
}

QList<DeliveryChoice> carChoices(Context& ctx) { return choicesOf(ctx, QStringLiteral("select car_number, reg_number, model from car order by reg_number")); }

QList<DeliveryChoice> documentsToAdd(Context& ctx, const QDate& start, const QDate& end)
{
    // The appended text begins with "and", so the stored query must already end inside a where
    // clause. For 1 to 3 March the bounds are 1 March 00:00 and, excluded, 4 March 00:00, which
    // takes in the whole of the 3rd.
    return choicesOf(ctx, namedQuery(ctx, QStringLiteral("SIAddCombo_query")) + QStringLiteral(" and (nakl.date_utv >= ? and nakl.date_utv < ?)"),
                     {QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))});
}

RecordsetPtr openRoutesByNumber(Context& ctx) { return lookup::open(ctx, QStringLiteral("select route_number, comment from route order by route_number")); }

// The first select names the column for the whole union. Its numbers match those of weekdayNames,
// with 0 for Sunday placed last.
RecordsetPtr openRouteDays(Context& ctx)
{
    return lookup::open(ctx, QStringLiteral("select 1 as day_of_route union all select 2 union all select 3 union all select 4"
                                            " union all select 5 union all select 6 union all select 0"));
}

// Lists every department to choose from; the overload that also takes an agent reads that agent's
// point_agent rows instead.
RecordsetPtr openAgentDepartments(Context& ctx)
{
    return lookup::open(ctx, QStringLiteral("select point_number, name_point from point where post=0 order by name_point"));
}

// The column is called district because that is the delivery point field the language code is
// stored in and later read from for the lookup.
RecordsetPtr openGeocodingLanguages(Context& ctx)
{
    return lookup::open(ctx, QStringLiteral("select 'uk' as district union all select 'en' union all select 'ru'"));
}

RecordsetPtr openDeliveryPointChoices(Context& ctx) { return lookup::open(ctx, namedQuery(ctx, QStringLiteral("DelivePointDropQuery"))); }

QString carListSql() { return QStringLiteral("select * from car"); }

SqlStatement routeListQuery() { return {QStringLiteral("select route_number, distance, comment from route"), {}}; }

// Points sharing a sort_number are ordered by their row number, so their order stays the same from
// one read to the next.
SqlStatement routePointsQuery(Context& ctx, int route)
{
    return {namedQuery(ctx, QStringLiteral("RoutePointQuery")) +
                QStringLiteral(" where route_point.route_number=? order by route_point.sort_number, route_point.route_point_number"),
            {route}};
}

SqlStatement routeWaybillListQuery(Context& ctx, const QDate& start, const QDate& end)
{
    return {namedQuery(ctx, QStringLiteral("RouteNakl_list_query")) + QStringLiteral(" where (route_list.date_utv >= ? and route_list.date_utv < ?)"),
            {QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))}};
}

SqlStatement routeWaybillDocumentsQuery(Context& ctx, int waybill)
{
    // Any number of 0 or below becomes -1, so rows that hold 0 as their waybill number are not
    // listed for a waybill not yet stored.
    return {namedQuery(ctx, QStringLiteral("route_nakl_query")) + QStringLiteral(" where route_list_number=?"), {waybill > 0 ? waybill : -1}};
}

} // namespace orv

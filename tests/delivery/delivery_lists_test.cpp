#include "delivery/delivery_lists.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"

namespace orv::test {
namespace {

class DeliveryListsTest : public DeliveryTest {
protected:
    QList<int> numbers(const QList<DeliveryChoice>& choices)
    {
        QList<int> out;
        for (const DeliveryChoice& c : choices)
            out << c.number;
        return out;
    }
    QStringList column(RecordsetPtr rs, int i = 0)
    {
        QStringList out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->value(i).toString();
        return out;
    }
    QStringList column(const SqlStatement& q, const QString& field)
    {
        RecordsetPtr rs = OpenRecordset(db(), q.sql, q.params);
        QStringList out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->value(field).toString();
        return out;
    }
};

// The combos of the route waybill card: routes by comment (one without by its number), cars by
// registration with what else they show, the expeditors (persons) only.
TEST_P(DeliveryListsTest, TheWaybillCardsChoices)
{
    db().execute(QStringLiteral("update car set model=? where car_number=?"), {QStringLiteral("Van"), cars[1]});
    const QList<DeliveryChoice> routes = routeChoices(ctx());
    EXPECT_EQ(numbers(routes), (QList<int>{north, empty, south}));
    EXPECT_EQ(routes.value(0).shown, QStringLiteral("North"));
    // A route without a comment is named by its number, not an empty line.
    const int bare = addRoute(QString(), {});
    for (const DeliveryChoice& r : routeChoices(ctx()))
        if (r.number == bare) {
            EXPECT_TRUE(r.shown.contains(QString::number(bare))) << r.shown.toStdString();
        }
    EXPECT_TRUE(numbers(routeChoices(ctx())).contains(bare));
    db().execute(QStringLiteral("delete from route where route_number=?"), {bare});
    const QList<DeliveryChoice> carList = carChoices(ctx());
    EXPECT_EQ(numbers(carList), cars);
    EXPECT_EQ(carList.value(1).shown, QStringLiteral("BB 2 | Van"));
    EXPECT_EQ(carList.value(0).shown, QStringLiteral("AA 1"));
    const QList<int> expeditors = numbers(expeditorChoices(ctx()));
    EXPECT_TRUE(expeditors.contains(expeditor));
    const int department = addPoint(QStringLiteral("Shop"), 0);
    EXPECT_FALSE(numbers(expeditorChoices(ctx())).contains(department));
    EXPECT_TRUE(column(openAgentDepartments(ctx()), 0).contains(QString::number(department)));
    EXPECT_FALSE(column(openAgentDepartments(ctx()), 0).contains(QString::number(expeditor)));
}

// The fixed lists: the days of a visit, Sunday last; the languages of the lookup; the routes by
// number; the car and route lists.
TEST_P(DeliveryListsTest, TheFixedListsAndTheListWindowsRows)
{
    EXPECT_EQ(column(openRouteDays(ctx())), (QStringList{"1", "2", "3", "4", "5", "6", "0"}));
    EXPECT_EQ(column(openGeocodingLanguages(ctx())), (QStringList{"uk", "en", "ru"}));
    EXPECT_EQ(column(openRoutesByNumber(ctx())), (QStringList{QString::number(north), QString::number(south), QString::number(empty)}));
    EXPECT_EQ(column(SqlStatement{carListSql(), {}}, QStringLiteral("reg_number")).size(), 3);
    EXPECT_EQ(column(routeListQuery(), QStringLiteral("comment")).size(), 3);
}

// The named queries with their conditions: a route's points in their order, the waybills of a
// period (its last day whole), the documents bound to a waybill (none for a new one), and the
// documents a waybill may take in a period.
TEST_P(DeliveryListsTest, TheNamedQueriesWithTheirConditions)
{
    EXPECT_EQ(column(routePointsQuery(ctx(), north), QStringLiteral("delive_point_number")),
              (QStringList{QString::number(stops[0]), QString::number(stops[1])}));
    EXPECT_TRUE(column(routePointsQuery(ctx(), empty), QStringLiteral("delive_point_number")).isEmpty());

    const int waybill = stored();
    const QDate dated = loadRouteWaybill(ctx(), waybill).date;
    EXPECT_TRUE(column(routeWaybillListQuery(ctx(), dated, dated), QStringLiteral("route_list_number")).contains(QString::number(waybill)));
    EXPECT_FALSE(column(routeWaybillListQuery(ctx(), dated.addDays(1), dated.addDays(2)), QStringLiteral("route_list_number"))
                     .contains(QString::number(waybill)));

    EXPECT_EQ(column(routeWaybillDocumentsQuery(ctx(), other), QStringLiteral("nakl_number")), QStringList{QString::number(elsewhere)});
    EXPECT_TRUE(column(routeWaybillDocumentsQuery(ctx(), 0), QStringLiteral("nakl_number")).isEmpty());

    const QList<int> offered = numbers(documentsToAdd(ctx(), QDate(2026, 3, 10), QDate(2026, 3, 11)));
    EXPECT_TRUE(offered.contains(sale));
    EXPECT_FALSE(offered.contains(early));
    EXPECT_FALSE(numbers(documentsToAdd(ctx(), QDate(2026, 3, 1), QDate(2026, 3, 9))).contains(sale));
}

ORV_ON_BOTH_ENGINES(DeliveryListsTest);

} // namespace
} // namespace orv::test

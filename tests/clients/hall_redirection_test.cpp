#include "clients/department_card.h"
#include "clients/hall_redirection.h"

#include "catalog/selector_apply.h"
#include "clients/clients_fixture.h"
#include "lang/message_ids.h"
#include "db/query_runner.h"
#include "support/raises.h"

namespace orv::test {
namespace {

// North is a restaurant hall; the other own departments in name order are South, Store.
class HallRedirectionTest : public ClientsTest {
protected:
    void SetUp() override
    {
        ClientsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {north});
        apple = goods(QStringLiteral("Apple"));
        bread = goods(QStringLiteral("Bread"));
        cheese = goods(QStringLiteral("Cheese"));
    }
    int redirect(int hall, int tovar, int point)
    {
        return insert(QStringLiteral("OrdersRedirection"), QStringLiteral("OrdersRedirection_number"),
                      {{"restaurant_number", hall}, {"tovar_number", tovar}, {"point_number", point}});
    }
    // The hall's redirection as "goods item -> destination", in goods order.
    QStringList redirection(int hall)
    {
        QStringList out;
        RecordsetPtr rows = OpenRecordset(db(), QStringLiteral("select tovar_number, point_number from OrdersRedirection where restaurant_number=? "
                                                     "order by tovar_number"),
                                      {hall});
        for (; !rows->eof(); rows->moveNext())
            out << QStringLiteral("%1->%2").arg(rows->value(0).toInt()).arg(rows->value(1).toInt());
        return out;
    }
    QString r(int tovar, int point) { return QStringLiteral("%1->%2").arg(tovar).arg(point); }
    SelectorList picked(const QList<int>& items)
    {
        SelectorList list;
        list.exists = list.open = true;
        list.rowCount = 3;
        list.currentTovar = items.value(0);
        for (const int item : items)
            list.selected.append({item, scalar(QStringLiteral("select tovar_name from tovar where tovar_number=?"), {item}).toString()});
        return list;
    }

    int apple = 0, bread = 0, cheese = 0;
};

// The goods picked for a hall: one row per item not redirected yet, to the first other
// department by name; the first item goes into the row the grid stands on.
TEST_P(HallRedirectionTest, PickedGoodsAreRedirectedOncePerHall)
{
    const struct {
        const char* what;
        QList<int> before;        // goods redirected to Store beforehand
        int currentGoods;         // the goods item of the row the grid stands on (0: a new row)
        QList<int> picked;
        QStringList after;
        QStringList refusedNames; // told as redirected already
    } cases[] = {
        {"two new items", {}, 0, {bread, apple}, {r(apple, south), r(bread, south)}, {}},
        {"an item redirected already is passed over", {apple}, 0, {apple, bread}, {r(apple, m_department), r(bread, south)}, {"Apple"}},
        {"the row holds the item already", {apple}, apple, {apple}, {r(apple, m_department)}, {}},
        {"the first replaces the row's item", {apple}, apple, {cheese, bread}, {r(bread, south), r(cheese, south)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("delete from OrdersRedirection"));
        int currentKey = 0;
        for (const int item : c.before) {
            const int key = redirect(north, item, m_department);
            if (item == c.currentGoods)
                currentKey = key;
        }
        int requeries = 0;
        RedirectionTarget target(ctx(), {[&] { return north; }, [&] { return QPair<int, int>(currentKey, c.currentGoods); }, [](bool) {},
                                         [&] { ++requeries; }});
        ui().clear();
        EXPECT_EQ(ApplyGoods(ctx(), picked(c.picked), &target), ApplyResult::Closes);
        EXPECT_EQ(redirection(north), c.after);
        QStringList told;
        for (const MessageRequest& m : ui().messages) {
            EXPECT_EQ(m.number, Msg::GoodsAlreadyRedirected);
            told << m.params.value(0);
        }
        EXPECT_EQ(told, c.refusedNames);
        EXPECT_EQ(requeries, 1);
    }

    // Picked twice: the second time nothing is added, and the user is told.
    db().execute(QStringLiteral("delete from OrdersRedirection"));
    RedirectionTarget target(ctx(), {[&] { return north; }, [] { return QPair<int, int>(0, 0); }, [](bool) {}, [] {}});
    ApplyGoods(ctx(), picked({cheese}), &target);
    ui().clear();
    ApplyGoods(ctx(), picked({cheese}), &target);
    EXPECT_EQ(redirection(north), QStringList{r(cheese, south)});
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoodsAlreadyRedirected});
    // Another hall keeps its own redirection of the same item.
    RedirectionTarget other(ctx(), {[&] { return south; }, [] { return QPair<int, int>(0, 0); }, [](bool) {}, [] {}});
    ApplyGoods(ctx(), picked({cheese}), &other);
    EXPECT_EQ(redirection(south), QStringList{r(cheese, north)});
}

// A firm with no other department refuses, saying so, and adds nothing; the selector stays.
TEST_P(HallRedirectionTest, NoOtherDepartmentRefuses)
{
    db().execute(QStringLiteral("update point set post=1 where post=0 and point_number<>?"), {north});
    RedirectionTarget target(ctx(), {[&] { return north; }, [] { return QPair<int, int>(0, 0); }, [](bool) {}, [] {}});
    ui().clear();
    EXPECT_EQ(ApplyGoods(ctx(), picked({apple}), &target), ApplyResult::StaysOpen);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoDestinationDepartment});
    EXPECT_TRUE(redirection(north).isEmpty());
}

// The destinations are the other own departments by name; setting one and deleting touch only
// the hall's chosen rows; the hall itself, a client or a missing department is no destination.
TEST_P(HallRedirectionTest, DestinationsAndDeletionTouchOnlyTheChosenRowsOfTheHall)
{
    RecordsetPtr points = OpenDestinationPoints(ctx(), north);
    QList<int> order;
    for (; !points->eof(); points->moveNext())
        order << points->value(0).toInt();
    EXPECT_EQ(order, (QList<int>{south, m_department}));

    const int a = redirect(north, apple, south);
    const int b = redirect(north, bread, south);
    const int c = redirect(north, cheese, south);
    const int elsewhere = redirect(south, apple, north);
    SetRedirectionDestination(ctx(), north, {c, a, elsewhere}, m_department);
    EXPECT_EQ(redirection(north), (QStringList{r(apple, m_department), r(bread, south), r(cheese, m_department)}));
    EXPECT_EQ(redirection(south), QStringList{r(apple, north)});
    for (const int refused : {north, m_partner, 999999})
        EXPECT_TRUE(raisesIn(QString(), [&] { SetRedirectionDestination(ctx(), north, {b}, refused); })) << refused;
    EXPECT_EQ(redirection(north).value(1), r(bread, south));

    DeleteRedirections(ctx(), north, {b, elsewhere});
    EXPECT_EQ(redirection(north), (QStringList{r(apple, m_department), r(cheese, m_department)}));
    EXPECT_EQ(redirection(south), QStringList{r(apple, north)});

    // The grid's rows come from the named query with the goods columns, for the hall only.
    RecordsetPtr rows = OpenOrdersRedirection(ctx(), north);
    EXPECT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->fieldName(0).toLower(), QStringLiteral("ordersredirection_number"));
    EXPECT_TRUE(rows->find(QStringLiteral("tovar_name='Cheese'")));
    EXPECT_EQ(rows->updateTable().toLower(), QStringLiteral("ordersredirection"));

    // The department goes with its redirection and its tables (once no hall sends it orders).
    db().execute(QStringLiteral("delete from OrdersRedirection where restaurant_number=?"), {south});
    insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{"point_number", north}, {"delive_address", "Table 1"}});
    ASSERT_TRUE(DeletePointItem(ctx(), north));
    EXPECT_EQ(count(QStringLiteral("OrdersRedirection"), QStringLiteral("restaurant_number=?"), {north}), 0);
    EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=?"), {north}), 0);
}

// A hall's tables are its own: deleting takes only the chosen tables of that hall.
TEST_P(HallRedirectionTest, HallTablesAreDeletedByHall)
{
    const auto table = [&](int point, const char* name) {
        return insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{"point_number", point}, {"delive_address", name}});
    };
    const int t1 = table(north, "Table 1");
    const int t2 = table(north, "Table 2");
    const int clientAddress = table(acme, "1 Main St");
    EXPECT_EQ(OpenHallTables(ctx(), north)->recordCount(), 2);
    DeleteHallTables(ctx(), north, {t1, clientAddress});
    RecordsetPtr left = OpenHallTables(ctx(), north);
    ASSERT_EQ(left->recordCount(), 1);
    EXPECT_EQ(left->value(QStringLiteral("delive_point_number")).toInt(), t2);
    EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("delive_point_number=?"), {clientAddress}), 1);
}

ORV_ON_BOTH_ENGINES(HallRedirectionTest);

} // namespace
} // namespace orv::test

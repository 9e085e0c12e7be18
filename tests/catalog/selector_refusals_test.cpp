#include "catalog/selector_apply.h"

#include "clients/clients_fixture.h"
#include "clients/hall_redirection.h"
#include "lang/message_ids.h"

namespace orv::test {
namespace {

// North is a restaurant hall that already sends the orders of apples to South.
class SelectorRefusalsTest : public ClientsTest {
protected:
    void SetUp() override
    {
        ClientsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {north});
        apple = goods(QStringLiteral("Apple"));
        bread = goods(QStringLiteral("Bread"));
        insert(QStringLiteral("OrdersRedirection"), QStringLiteral("OrdersRedirection_number"),
               {{"restaurant_number", north}, {"tovar_number", apple}, {"point_number", south}});
    }
    int apple = 0, bread = 0;
};

// An item the hall redirects already is refused with its name and is no step of the progress:
// the status bar counts only the item that went in.
TEST_P(SelectorRefusalsTest, AnItemRefusedForTheHallIsNotCountedInTheProgress)
{
    RedirectionTarget target(ctx(), {[&] { return north; }, [] { return QPair<int, int>(0, 0); }, [](bool) {}, [] {}});
    SelectorList list;
    list.exists = list.open = true;
    list.rowCount = 2;
    list.currentTovar = bread;
    list.selected = {{apple, QStringLiteral("Apple")}, {bread, QStringLiteral("Bread")}};
    ui().clear();
    EXPECT_EQ(ApplyGoods(ctx(), list, &target), ApplyResult::Closes);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoodsAlreadyRedirected});
    EXPECT_EQ(ui().messages.value(0).params, QStringList{QStringLiteral("Apple")});
    // One progress line, for the bread, then the cleared status bar.
    EXPECT_EQ(ui().statusTexts, (QStringList{QStringLiteral("Adding Goods to Document... Records Affected: 2 All Records: 2"), QString()}));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from OrdersRedirection where restaurant_number=?"), {north}).toInt(), 2);
}

ORV_ON_BOTH_ENGINES(SelectorRefusalsTest);

} // namespace
} // namespace orv::test

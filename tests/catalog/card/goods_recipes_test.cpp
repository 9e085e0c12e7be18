#include "catalog/card/goods_card_model.h"
#include "catalog/card/goods_recipes.h"
#include "catalog/card/job_registration.h"
#include "catalog/card/linked_tare.h"

#include "catalog/catalog_fixture.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "session/business_date.h"
#include "session/global_params.h"

namespace orv::test {
namespace {

class GoodsRecipesTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        cake = goods(QStringLiteral("Cake"), {{"kat_number", food}, {"izmer_number", pcs}, {"tovar_type", 1}});
    }
    int recipe(bool active, const QString& description = {})
    {
        return insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                      {{QStringLiteral("tovar_number"), cake}, {QStringLiteral("active"), active ? 1 : 0}, {QStringLiteral("size"), 1.0},
                       {QStringLiteral("description"), description}});
    }
    // A purchase line of the goods still in stock at the price.
    void bought(int goodsNumber, double kol, double price)
    {
        const int doc = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), 1}});
        insert(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goodsNumber}, {QStringLiteral("kol_current"), kol},
                {QStringLiteral("cena_opt"), price}, {QStringLiteral("cena_opt_dol"), price / 10}});
    }
    int cake = 0;
};

// Which recipe is current on loading: the default one, else the highest; an item without
// recipes gets one, written at once; an item of another type gets none.
TEST_P(GoodsRecipesTest, TheCurrentRecipeIsTheDefaultOneAndAFirstOneIsMade)
{
    GoodsRecipes recipes(ctx());
    recipes.load(cake, 1);
    ASSERT_EQ(recipes.count(), 1);
    const int first = recipes.currentNumber();
    EXPECT_EQ(count(QStringLiteral("recipe"), QStringLiteral("tovar_number = ? and active = 1 and size = 1"), {cake}), 1);
    EXPECT_EQ(field(QStringLiteral("recipe"), QStringLiteral("recipe_number"), first, QStringLiteral("start_date")).toDate(), ActiveDate(ctx()));

    recipes.load(bread, 0);
    EXPECT_FALSE(recipes.loaded());
    recipes.addNew();   // nothing loaded: nothing happens
    EXPECT_EQ(count(QStringLiteral("recipe"), QStringLiteral("tovar_number = ?"), {bread}), 0);

    db().execute(QStringLiteral("update recipe set active = 0"));
    const int second = recipe(false);
    recipes.load(cake, 1);
    EXPECT_EQ(recipes.currentNumber(), second);
    recipes.choose(0);
    recipes.setDefault();
    EXPECT_EQ(recipes.currentNumber(), first);
    EXPECT_EQ(count(QStringLiteral("recipe"), QStringLiteral("tovar_number = ? and active = 1"), {cake}), 1);
    EXPECT_EQ(field(QStringLiteral("recipe"), QStringLiteral("recipe_number"), first, QStringLiteral("active")).toInt(), 1);

    recipes.addNew();
    EXPECT_EQ(recipes.count(), 3);
    EXPECT_GT(recipes.currentNumber(), second);
    EXPECT_EQ(count(QStringLiteral("recipe"), QStringLiteral("tovar_number = ? and active = 1"), {cake}), 1);
    EXPECT_EQ(recipes.lines()->recordCount(), 0);
}

// Components chosen in the selector: the first into the line the lines stand on unless it holds
// it already, the others into new lines, each with quantity 0; a typed goods number starts the
// quantity again; the footer and the self-cost come from the written lines; the card's save
// writes the recipe's comment and size, each recipe keeping its own comment.
TEST_P(GoodsRecipesTest, ComponentsAreChosenEditedCostedAndSavedWithTheCard)
{
    const int other = recipe(false, QStringLiteral("old way"));
    const int main = recipe(true, QStringLiteral("main way"));
    bought(greenTea, 2, 10);
    bought(blackTea, 3, 4);
    GoodsCardModel card(ctx());
    card.load(cake);
    GoodsRecipes& recipes = card.recipes();
    ASSERT_EQ(recipes.count(), 2);
    ASSERT_EQ(recipes.currentNumber(), main);
    RecipeLinesTarget target(recipes);
    ui().clear();
    SelectorList chosen{true, true, 3, greenTea, {{greenTea, {}}, {blackTea, {}}}, {}};
    EXPECT_EQ(ApplyGoods(ctx(), chosen, &target), ApplyResult::Closes);
    ASSERT_EQ(recipes.lines()->recordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("recipe_list"), QStringLiteral("recipe_number = ? and kol = 0"), {recipes.currentNumber()}), 2);
    EXPECT_EQ(recipes.lines()->value(QStringLiteral("tovar_name")).toString(), QStringLiteral("Green tea"));

    // The line holding green tea stays as it is when green tea is chosen again.
    recipes.lines()->moveFirst();
    SelectorList again{true, true, 3, greenTea, {{greenTea, {}}, {bread, {}}}, {}};
    ApplyGoods(ctx(), again, &target);
    EXPECT_EQ(recipes.lines()->recordCount(), 3);

    recipes.lines()->moveFirst();
    recipes.setLineValue(QStringLiteral("kol"), 1.0);
    recipes.setLineValue(QStringLiteral("self_cost_percent"), 0.25);
    recipes.readLines();
    recipes.lines()->moveNext();
    recipes.setLineValue(QStringLiteral("kol"), 3.0);
    recipes.setLineValue(QStringLiteral("self_cost_percent"), 0.75);
    recipes.readLines();
    recipes.lines()->moveLast();
    recipes.setLineValue(QStringLiteral("kol"), 5.0);
    recipes.setLineValue(QStringLiteral("tovar_number"), hundred);   // a new goods item: quantity 0 again
    EXPECT_DOUBLE_EQ(recipes.lines()->value(QStringLiteral("kol")).toDouble(), 0);
    const auto [kol, share] = recipes.footer();
    EXPECT_DOUBLE_EQ(kol, 4);
    EXPECT_DOUBLE_EQ(share, 1);
    recipes.setValue(QStringLiteral("size"), 2.0);
    recipes.recalculate();
    EXPECT_DOUBLE_EQ(recipes.value(QStringLiteral("self_cost")).toDouble(), 11);   // (1 x 10 + 3 x 4) / 2

    recipes.setValue(QStringLiteral("description"), QString());
    ASSERT_TRUE(card.save());
    const int current = recipes.currentNumber();
    EXPECT_EQ(field(QStringLiteral("recipe"), QStringLiteral("recipe_number"), current, QStringLiteral("description")).toString(), QString());
    EXPECT_FALSE(field(QStringLiteral("recipe"), QStringLiteral("recipe_number"), current, QStringLiteral("description")).isNull());
    EXPECT_DOUBLE_EQ(field(QStringLiteral("recipe"), QStringLiteral("recipe_number"), current, QStringLiteral("size")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("recipe"), QStringLiteral("recipe_number"), current, QStringLiteral("self_cost")).toDouble(), 11);
    EXPECT_EQ(field(QStringLiteral("recipe"), QStringLiteral("recipe_number"), other, QStringLiteral("description")).toString(), QStringLiteral("old way"));

    // Choosing the other recipe shows its own comment and lines.
    recipes.choose(recipes.numbers().indexOf(other));
    EXPECT_EQ(recipes.value(QStringLiteral("description")).toString(), QStringLiteral("old way"));
    EXPECT_EQ(recipes.lines()->recordCount(), 0);
    recipes.choose(recipes.numbers().indexOf(current));
    QList<int> lineNumbers;
    for (recipes.lines()->moveFirst(); !recipes.lines()->eof(); recipes.lines()->moveNext())
        lineNumbers << recipes.lines()->value(QStringLiteral("recipe_list_number")).toInt();
    recipes.deleteLines(lineNumbers.mid(0, 2));
    EXPECT_EQ(recipes.lines()->recordCount(), 1);
    EXPECT_DOUBLE_EQ(recipes.value(QStringLiteral("self_cost")).toDouble(), 0);
}

// The cycle check follows the stored links and ends on a loop that does not pass the item.
TEST_P(GoodsRecipesTest, ALinkedTareThatLeadsBackIsFound)
{
    const auto link = [&](int from, int to) { db().execute(QStringLiteral("update tovar set tara1_number = ? where tovar_number = ?"), {to, from}); };
    const int a = greenTea, b = blackTea, c = bread;
    link(a, b);
    link(b, c);
    link(mix, obrien);
    link(obrien, mix);
    const struct {
        const char* what;
        int own, chosen;
        bool cycle;
    } cases[] = {
        {"C takes A (A to B to C)", c, a, true},
        {"B takes A (A to B)", b, a, true},
        {"B takes C (links nothing back)", b, c, false},
        {"an item that is gone", c, 99999, false},
        {"none", c, 0, false},
        {"a loop that does not pass the item", bread, mix, false},
        {"the item itself", c, c, true},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CheckTareRecursive(ctx(), k.own, k.chosen), k.cycle) << k.what;
}

// A job is provided at a department by a stock row of quantity 1 at the stored level-1 price:
// at chosen departments the leading currency gives the other, at all of them the stored pair
// is taken as it is; a row of 0 is set to 1, one with stock left alone. Withdrawing deletes
// rows without movements and sets those with movements to 0, silently.
TEST_P(GoodsRecipesTest, AJobIsProvidedAndWithdrawnAtDepartments)
{
    const int job = goods(QStringLiteral("Delivery"), {{"kat_number", food}, {"izmer_number", pcs}, {"tovar_type", 2},
                                                        {"cena_rozn_sprav", 90}, {"cena_rozn_sprav_dol", 2.5}});
    const int third = department(QStringLiteral("Third"));
    const int fourth = department(QStringLiteral("Fourth"));
    setParam(QStringLiteral("current_kurs"), ParamDouble, 40);
    const QList<JobPoint> free = freeJobPoints(ctx(), job);
    ASSERT_GE(free.size(), 3);
    const auto stock = [&](int point, const char* column) {
        return scalar(QStringLiteral("select %1 from reestr where tovar_number = ? and point_number = ?").arg(QLatin1String(column)), {job, point});
    };

    struct Case {
        bool dollarLeads;
        bool storedPair;
        double price, priceDol;
    };
    for (const Case& k : {Case{false, false, 90, 2.25}, Case{true, false, 100, 2.5}, Case{false, true, 90, 2.5}, Case{true, true, 90, 2.5}}) {
        SCOPED_TRACE(testing::Message() << k.dollarLeads << k.storedPair);
        Transaction undo(db());
        setParam(QStringLiteral("val_p"), ParamBool, k.dollarLeads);
        registerJob(ctx(), job, {branch}, k.storedPair);
        EXPECT_DOUBLE_EQ(stock(branch, "kol").toDouble(), 1);
        EXPECT_DOUBLE_EQ(stock(branch, "cena_rozn").toDouble(), k.price);
        EXPECT_DOUBLE_EQ(stock(branch, "cena_dol").toDouble(), k.priceDol);
        undo.rollback();
    }

    batch(job, 0, 1, 1, {{"point_number", third}});
    batch(job, 3, 1, 1, {{"point_number", fourth}});
    registerJob(ctx(), job, {third, fourth, branch});
    EXPECT_DOUBLE_EQ(stock(third, "kol").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stock(fourth, "kol").toDouble(), 3);
    EXPECT_EQ(count(QStringLiteral("reestr"), QStringLiteral("tovar_number = ?"), {job}), 3);
    EXPECT_EQ(freeJobPoints(ctx(), job).size(), free.size() - 3);

    const int moved = stock(third, "reestr_number").toInt();
    insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"), {{QStringLiteral("reestr_number"), moved}, {QStringLiteral("nakl_type"), 4}});
    QList<int> registered;
    for (const JobPoint& p : jobPoints(ctx(), job))
        registered << p.reestrNumber;
    ui().clear();
    EXPECT_EQ(unregisterJob(ctx(), registered), 2);
    EXPECT_TRUE(ui().numbers().isEmpty());
    // Kept for its movements, no longer provided, and not offered on the left again.
    EXPECT_DOUBLE_EQ(stock(third, "kol").toDouble(), 0);
    ASSERT_EQ(jobPoints(ctx(), job).size(), 1);
    EXPECT_EQ(jobPoints(ctx(), job).first().pointNumber, third);
    EXPECT_EQ(freeJobPoints(ctx(), job).size(), free.size() - 1);
}

ORV_ON_BOTH_ENGINES(GoodsRecipesTest);

} // namespace
} // namespace orv::test

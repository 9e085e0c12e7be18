/*
 * Checks the cost of one unit made by a recipe. A test lays down purchase lines with remaining
 * quantities and prices, lists the recipe's components and asks for the cost. Component prices are
 * averages weighted by remaining quantity; their sum, multiplied by the amounts used, is divided
 * by the output size passed in the call.
 */
#include "common/goods/recipe_cost.h"

#include "schema/document_type.h"
#include "support/calcs_fixture.h"

namespace orv::test {
namespace {

class RecipeCostTest : public CalcsTest {
protected:
    // Adds a document of the given kind with a single line. The second-currency price is a tenth
    // of the first, so a cost computed in that currency must come out ten times smaller.
    void stock(int goods, DocType type, double kolCurrent, double price)
    {
        const int doc = addDoc({{QStringLiteral("nakl_type"), code(type)}});
        addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol_current"), kolCurrent},
                 {QStringLiteral("cena_opt"), price}, {QStringLiteral("cena_opt_dol"), price / 10}});
    }
    void component(int recipe, int goods, double kol)
    {
        insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
               {{QStringLiteral("recipe_number"), recipe}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), kol}});
    }
};

TEST_P(RecipeCostTest, UnitCostFromTheAveragePurchasePricesOfTheComponents)
{
    const int a = addGoods(QStringLiteral("Flour"));
    const int b = addGoods(QStringLiteral("Sugar"));
    const int c = addGoods(QStringLiteral("Salt"));
    // Flour averages (3 * 10 + 1 * 14) / 4 = 11, weighted by what remains; a plain mean of the two
    // prices would be 12.
    stock(a, DocType::PurchaseInvoice, 3, 10);
    stock(a, DocType::ReturnReport, 1, 14);
    stock(a, DocType::ProductionAct, 100, 1000);   // a production act never enters the average
    stock(b, DocType::TransferIssue, 4, 6);
    stock(c, DocType::PurchaseInvoice, 0, 50);   // all consumed: average 0
    const int cake = addGoods(QStringLiteral("Cake"), {{QStringLiteral("tovar_type"), 1}});
    const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{QStringLiteral("tovar_number"), cake}, {QStringLiteral("size"), 4.0}});
    component(recipe, a, 2);
    component(recipe, b, 0.5);
    component(recipe, c, 1);
    const int empty = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{QStringLiteral("tovar_number"), cake}});

    // Starts with a stray entry to show that the call empties the list before filling it.
    QList<int> unpriced{99};
    EXPECT_DOUBLE_EQ(RecipeUnitCost(ctx(), recipe, false, 4, &unpriced), 6.25);   // (2 * 11 + 0.5 * 6) / 4
    EXPECT_TRUE(unpriced.isEmpty());
    EXPECT_DOUBLE_EQ(RecipeUnitCost(ctx(), recipe, true, 4), 0.625);
    // The size passed in decides, not the 4 stored with the recipe: 25 / 2 = 12.5. A size of zero
    // or below gives 0 rather than a division, and a recipe without components also costs 0.
    EXPECT_DOUBLE_EQ(RecipeUnitCost(ctx(), recipe, false, 2), 12.5);
    EXPECT_DOUBLE_EQ(RecipeUnitCost(ctx(), recipe, false, 0), 0);
    EXPECT_DOUBLE_EQ(RecipeUnitCost(ctx(), recipe, false, -1), 0);
    EXPECT_DOUBLE_EQ(RecipeUnitCost(ctx(), empty, false, 4), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().statusTexts.isEmpty());
}

// Missing history differs from used-up stock: Salt above had a purchase line and counted as 0
// without being listed, whereas Saffron has none and is listed. The rest is still computed, 3 * 10
// / 2 = 15, and the gap is told in the status text, not in a message.
TEST_P(RecipeCostTest, AComponentWithoutPurchaseHistoryIsNamedAndTheKnownCostStays)
{
    const int a = addGoods(QStringLiteral("Flour"));
    const int d = addGoods(QStringLiteral("Saffron"));
    stock(a, DocType::PurchaseInvoice, 2, 10);
    stock(d, DocType::ProductionAct, 1, 500);   // only ever produced: no purchase history
    const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{QStringLiteral("size"), 2.0}});
    component(recipe, a, 3);
    component(recipe, d, 1);
    QList<int> unpriced;
    EXPECT_DOUBLE_EQ(RecipeUnitCost(ctx(), recipe, false, 2, &unpriced), 15);
    EXPECT_EQ(unpriced, QList<int>{d});
    ASSERT_FALSE(ui().statusTexts.isEmpty());
    EXPECT_TRUE(ui().statusTexts.last().contains(QStringLiteral("Saffron")));
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(RecipeCostTest);

} // namespace
} // namespace orv::test

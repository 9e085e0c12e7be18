/*
 * Checks how a VAT rate is found and how large a share of a document's value its discount makes
 * up. The rate starts from a tax group, whose value comes from a global parameter or a default;
 * CurrentNDS then combines it with the goods card, the point's payer flag and the tare flag. The
 * discount share is worked out from the stored lines of a document. Missing cards, points and
 * documents give 0 or false instead of raising.
 */
#include "common/prices/vat.h"

#include "support/calcs_fixture.h"
#include "session/global_params.h"

namespace orv::test {
namespace {

class VatTest : public CalcsTest {};

TEST_P(VatTest, RatesOfTheTaxGroupsWithTheirDefaults)
{
    // Groups count from 0 but the parameter names from 1: group 0 reads FiscalGroup1TaxValue and
    // group 7 reads FiscalGroup8TaxValue. Groups 8 and -1 lie outside that range and give 0.
    EXPECT_DOUBLE_EQ(GetNDSTax(ctx(), 0), 0.2);
    EXPECT_DOUBLE_EQ(GetNDSTax(ctx(), 3), 0);
    EXPECT_DOUBLE_EQ(GetNDSTax(ctx(), 8), 0);
    EXPECT_DOUBLE_EQ(GetNDSTax(ctx(), -1), 0);
    SetORVParam(ctx(), QStringLiteral("FiscalGroup1TaxValue"), ParamDouble, 0.18);
    SetORVParam(ctx(), QStringLiteral("FiscalGroup4TaxValue"), ParamDouble, 0.07);
    SetORVParam(ctx(), QStringLiteral("FiscalGroup8TaxValue"), ParamDouble, 0.05);
    EXPECT_DOUBLE_EQ(GetNDSTax(ctx(), 0), 0.18);
    EXPECT_DOUBLE_EQ(GetNDSTax(ctx(), 3), 0.07);
    EXPECT_DOUBLE_EQ(GetNDSTax(ctx(), 7), 0.05);
}

TEST_P(VatTest, TheRateOfAGoodsItemUnderAPoint)
{
    SetORVParam(ctx(), QStringLiteral("FiscalGroup3TaxValue"), ParamDouble, 0.1);
    const int payer = addPoint(QStringLiteral("Payer"), 1, {{QStringLiteral("nds_payer"), 1}});
    const int other = addPoint(QStringLiteral("Other"), 1, {{QStringLiteral("nds_payer"), 0}});
    const int unknown = addPoint(QStringLiteral("Unknown"), 1);
    // Null is written explicitly, so the case does not depend on what addPoint or the column puts
    // there by default. A null flag must count as not a payer.
    db().execute(QStringLiteral("update point set nds_payer = null where point_number = ?"), {unknown});
    const int group2 = addGoods(QStringLiteral("Milk"), {{QStringLiteral("fiscal_group_number"), 2}});
    const int noGroup = addGoods(QStringLiteral("Bread"));
    db().execute(QStringLiteral("update tovar set fiscal_group_number = null where tovar_number = ?"), {noGroup});

    EXPECT_TRUE(isNDSPayer(ctx(), payer));
    EXPECT_FALSE(isNDSPayer(ctx(), other));
    EXPECT_FALSE(isNDSPayer(ctx(), unknown));
    EXPECT_FALSE(isNDSPayer(ctx(), 9999));
    EXPECT_DOUBLE_EQ(CurrentNDS(ctx(), payer, group2, false), 0.1);
    EXPECT_DOUBLE_EQ(CurrentNDS(ctx(), payer, noGroup, false), 0.2);   // Null group is group 0
    EXPECT_DOUBLE_EQ(CurrentNDS(ctx(), payer, group2, true), 0);        // a tare line
    // The same item has a rate of 0.1 under the payer: the point's flag overrides the rate of the
    // tax group.
    EXPECT_DOUBLE_EQ(CurrentNDS(ctx(), other, group2, false), 0);
    EXPECT_DOUBLE_EQ(CurrentNDS(ctx(), unknown, group2, false), 0);
    EXPECT_DOUBLE_EQ(CurrentNDS(ctx(), payer, 9999, false), 0);         // no goods card
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(VatTest, DiscountShareOfADocument)
{
    const int doc = addDoc({{QStringLiteral("nakl_type"), 0}});
    const int empty = addDoc({{QStringLiteral("nakl_type"), 0}});
    // Prices are stored after the discount, and the discount is per unit. Retail: 2 * 90 + 1 * 50
    // = 230 paid, plus 2 * 10 = 20 of discount, makes 250. In the other currency column: 2 * 9 + 5
    // = 23, plus 2 * 3 = 6, makes 29. The tare line counts in both totals.
    addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("kol"), 2.0}, {QStringLiteral("cena_rozn"), 90.0},
             {QStringLiteral("sum_skid"), 10.0}, {QStringLiteral("cena_dol"), 9.0}, {QStringLiteral("sum_skid_dol"), 3.0}});
    addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("kol"), 1.0}, {QStringLiteral("cena_rozn"), 50.0},
             {QStringLiteral("sum_skid"), 0.0}, {QStringLiteral("cena_dol"), 5.0}, {QStringLiteral("tara"), 1}});
    EXPECT_DOUBLE_EQ(PercSkidCount(ctx(), doc, false), 0.08);        // 20 of 250
    EXPECT_DOUBLE_EQ(PercSkidCount(ctx(), doc, true), 6.0 / 29.0);   // 6 of 29
    // Neither a document without lines nor a number with no document has a total to divide by; the
    // share is then 0.
    EXPECT_DOUBLE_EQ(PercSkidCount(ctx(), empty, false), 0);
    EXPECT_DOUBLE_EQ(PercSkidCount(ctx(), 9999, false), 0);
}

ORV_ON_BOTH_ENGINES(VatTest);

} // namespace
} // namespace orv::test

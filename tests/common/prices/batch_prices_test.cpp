/*
 * Checks the sale price of a batch at each kind of price level, and the factor by which extra
 * costs raise a document's purchase sum. Prices start from the batch and may be replaced by those
 * of its goods card. The factor depends on the document and on the currency switch held in the
 * context.
 */
#include "common/prices/batch_prices.h"
#include "common/prices/landed_cost.h"

#include "lang/message_ids.h"
#include "support/calcs_fixture.h"

namespace orv::test {
namespace {

class BatchPricesTest : public CalcsTest {};

TEST_P(BatchPricesTest, SalePriceOfABatchByPriceLevel)
{
    const int goods = addGoods(QStringLiteral("Tea"), {{QStringLiteral("cena_rozn_sprav"), 11.0},
                                                       {QStringLiteral("cena_rozn3"), 13.0},
                                                       {QStringLiteral("cena_rozn7"), 17.0},
                                                       {QStringLiteral("cena_rozn15"), 25.0},
                                                       {QStringLiteral("cena_rozn_sprav_dol"), 1.1},
                                                       {QStringLiteral("cena_rozn3_dol"), 1.3},
                                                       {QStringLiteral("cena_rozn7_dol"), 1.7}});
    const int batch = addBatch({{QStringLiteral("tovar_number"), goods}, {QStringLiteral("cena_rozn"), 10.0}, {QStringLiteral("cena_dol"), 1.0}});
    // Its goods number has no card, so prices can come only from the batch itself.
    const int orphan = addBatch({{QStringLiteral("tovar_number"), 9999}, {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 2.0}});
    struct Case {
        const char* name;
        int batch;
        int level;
        double rozn;
        double dol;
        bool cardMissing;
    };
    // Level 0 and below take the batch's own price without needing the card. Level 7 takes 17 from
    // the card but keeps the batch's 1, although the card holds 1.7. Level 16 falls back to the
    // batch's price, yet still reports a missing card. An unknown batch gives 0 silently.
    const Case cases[] = {
        {"own price", batch, 0, 10, 1, false},
        {"below 0", batch, -1, 10, 1, false},
        {"level 1", batch, 1, 11, 1.1, false},
        {"level 3", batch, 3, 13, 1.3, false},
        {"level 7: second currency keeps the batch's", batch, 7, 17, 1, false},
        {"level 15", batch, 15, 25, 1, false},
        {"level 16", batch, 16, 10, 1, false},
        {"no card, own price", orphan, 0, 20, 2, false},
        {"no card, level 3", orphan, 3, 20, 2, true},
        {"no card, level 16", orphan, 16, 20, 2, true},
        {"no batch", 99999, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up across calls, so they are cleared to count only this case's.
        ui().clear();
        EXPECT_DOUBLE_EQ(ree_cena_rozn(ctx(), c.batch, c.level), c.rozn);
        EXPECT_DOUBLE_EQ(ree_cena_dol(ctx(), c.batch, c.level), c.dol);
        if (c.cardMissing) {
            // Two messages, one from each price reader. The assertion stops the test on a
            // mismatch, which keeps the index below within the list.
            ASSERT_EQ(messageNumbers(), (QList<int>{Msg::GoodsCardNotFound, Msg::GoodsCardNotFound}));
            EXPECT_EQ(ui().messages[0].params.value(0), QStringLiteral("9999"));
        } else {
            EXPECT_TRUE(ui().messages.isEmpty());
        }
    }
}

TEST_P(BatchPricesTest, LandedCostFactor)
{
    const int doc = addDoc({{QStringLiteral("sum_opt"), 100.0}, {QStringLiteral("nakl_rash"), 10.0}, {QStringLiteral("nakl_rash_me"), 5.0},
                            {QStringLiteral("sum_opt_dol"), 10.0}, {QStringLiteral("nakl_rash_dol"), 2.0}});
    const int noDol = addDoc({{QStringLiteral("sum_opt"), 100.0}, {QStringLiteral("nakl_rash"), 10.0}, {QStringLiteral("sum_opt_dol"), 0.0}});
    // (100 + 10 + 5) / 100 = 1.15.
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), doc), 1.15);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), noDol), 1);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), 99999), 1);
    // From here on the second currency is used: (10 + 2) / 10 = 1.2. The document with a zero
    // sum_opt_dol gives 1 under either setting.
    ctx().setValP(-1);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), doc), 1.2);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), noDol), 1);
}

ORV_ON_BOTH_ENGINES(BatchPricesTest);

} // namespace
} // namespace orv::test

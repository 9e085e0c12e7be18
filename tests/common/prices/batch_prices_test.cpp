#include "common/prices/batch_prices.h"
#include "common/prices/landed_cost.h"
#include "common/settings/report_view_settings.h"
#include "common/stock/stock_rests.h"
#include "common/stock/stock_value.h"

#include "support/calcs_fixture.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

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
    const int orphan = addBatch({{QStringLiteral("tovar_number"), 9999}, {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 2.0}});
    struct Case {
        const char* name;
        int batch;
        int level;
        double rozn;
        double dol;
        bool message18;
    };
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
        ui().clear();
        EXPECT_DOUBLE_EQ(ree_cena_rozn(ctx(), c.batch, c.level), c.rozn);
        EXPECT_DOUBLE_EQ(ree_cena_dol(ctx(), c.batch, c.level), c.dol);
        if (c.message18) {
            ASSERT_EQ(messageNumbers(), (QList<int>{18, 18}));
            EXPECT_EQ(ui().messages[0].params.value(0), QStringLiteral("9999"));
        } else {
            EXPECT_TRUE(ui().messages.isEmpty());
        }
    }
}

TEST_P(BatchPricesTest, StockQuantitiesAndDefaultLineQuantity)
{
    const int groupA = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("A")}});
    const int groupB = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("B")}});
    const int p1 = addPoint(QStringLiteral("P1"), 0, {{QStringLiteral("cli_group_number"), groupA}});
    const int p2 = addPoint(QStringLiteral("P2"), 0, {{QStringLiteral("cli_group_number"), groupA}});
    const int p3 = addPoint(QStringLiteral("P3"), 0, {{QStringLiteral("cli_group_number"), groupB}});
    const int whole = addGoods(QStringLiteral("Whole"), {{QStringLiteral("all_kol"), 1}, {QStringLiteral("kol_default"), 2.0}});
    const int none = addGoods(QStringLiteral("None"), {{QStringLiteral("kol_default"), -1.0}});
    const int b1 = addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p1}, {QStringLiteral("kol"), 5.0}});
    addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p2}, {QStringLiteral("kol"), 3.0}});
    addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p3}, {QStringLiteral("kol"), 7.0}});
    const int empty = addBatch({{QStringLiteral("tovar_number"), whole}, {QStringLiteral("point_number"), p3}, {QStringLiteral("kol"), 0.0}});

    EXPECT_DOUBLE_EQ(RestReestr(ctx(), b1), 5);
    EXPECT_DOUBLE_EQ(RestReestr(ctx(), 99999), 0);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, 0, 0), 15);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, -1, 0), 15);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, p1, 0), 5);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, p1, groupA), 8);   // the group wins over the point
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), whole, 0, groupB), 7);
    EXPECT_DOUBLE_EQ(RestTovar(ctx(), none, 0, 0), 0);

    EXPECT_DOUBLE_EQ(KolDefault(ctx(), whole, b1), 5);
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), whole, empty), 0);
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), whole), 2);
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), none, b1), 0);
    EXPECT_DOUBLE_EQ(KolDefault(ctx(), 99999), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BatchPricesTest, UnitCostOfWhatRemainsOfABatch)
{
    const int batch = addBatch({{QStringLiteral("kol"), 4.0}});
    const int consumed = addBatch({{QStringLiteral("kol"), 0.0}});
    addLine({{QStringLiteral("reestr_number"), batch}, {QStringLiteral("kol_current"), 3.0}, {QStringLiteral("cena_opt"), 10.0}, {QStringLiteral("cena_opt_dol"), 1.0}});
    addLine({{QStringLiteral("reestr2_number"), batch}, {QStringLiteral("kol_current"), 1.0}, {QStringLiteral("cena_opt"), 14.0}, {QStringLiteral("cena_opt_dol"), 3.0}});
    addLine({{QStringLiteral("reestr_number"), consumed}, {QStringLiteral("kol_current"), 0.0}, {QStringLiteral("cena_opt"), 10.0}});
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), batch, false), 11);
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), batch, true), 1.5);
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), consumed, false), 0);
    EXPECT_DOUBLE_EQ(CurrentResultUnitCost(ctx(), 99999, false), 0);
}

TEST_P(BatchPricesTest, StockValueOnADate)
{
    const int p1 = addPoint(QStringLiteral("P1"), 0);
    const int p2 = addPoint(QStringLiteral("P2"), 0);
    const int b1 = addBatch({{QStringLiteral("point_number"), p1}, {QStringLiteral("cena_rozn"), 50.0}});
    const int b2 = addBatch({{QStringLiteral("point_number"), p2}, {QStringLiteral("cena_rozn"), 50.0}});
    const int b3 = addBatch({{QStringLiteral("point_number"), p1}, {QStringLiteral("cena_rozn"), 50.0}});
    const int b4 = addBatch({{QStringLiteral("point_number"), p1}, {QStringLiteral("cena_rozn"), 50.0}});
    const auto move = [this](int batch, int type, int in, double kol, const QDateTime& date, double opt, double rozn) {
        addMove({{QStringLiteral("reestr_number"), batch}, {QStringLiteral("nakl_type"), type}, {QStringLiteral("rash_prih"), in},
                 {QStringLiteral("kol"), kol}, {QStringLiteral("date_move"), date}, {QStringLiteral("cena_opt"), opt},
                 {QStringLiteral("cena_opt_dol"), opt / 10}, {QStringLiteral("cena_rozn"), rozn}, {QStringLiteral("cena_dol"), rozn / 10}});
    };
    move(b1, 1, 1, 10, day(2021, 3, 1), 5, 8);
    move(b1, 0, 0, 4, day(2021, 3, 2), 5, 9);
    move(b1, 14, 1, 1, day(2021, 3, 3), 100, 20);   // a purchase revaluation: no purchase value
    move(b2, 1, 1, 2, day(2021, 3, 2), 7, 12);
    move(b2, 1, 1, 1, day(2021, 3, 2), 7, 13);      // same date, later row: its price counts
    move(b3, 1, 1, 5, day(2021, 3, 1), 6, 30);
    move(b3, 0, 0, 5, day(2021, 3, 1), 6, 30);      // nothing left
    move(b4, 0, 0, 2, day(2021, 3, 1), 4, 10);      // sold below zero

    struct Case {
        int point;
        QDateTime date;
        double opt;
        double rozn;
    };
    const Case cases[] = {
        {0, day(2021, 2, 28), 0, 0},
        {0, day(2021, 3, 1), 50 - 8, 10 * 8 - 2 * 10},
        {0, day(2021, 3, 2), 30 + 21 - 8, 6 * 9 + 3 * 13 - 2 * 10},
        {0, day(2021, 3, 3), 30 + 21 - 8, 7 * 20 + 3 * 13 - 2 * 10},
        {p1, day(2021, 3, 2), 30 - 8, 6 * 9 - 2 * 10},
        {p2, day(2021, 3, 2), 21, 3 * 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << " " << c.date.toString(Qt::ISODate).toStdString());
        EXPECT_NEAR(RestOptOnDate(ctx(), c.point, c.date, false), c.opt, 1e-9);
        EXPECT_NEAR(RestOptOnDate(ctx(), c.point, c.date, true), c.opt / 10, 1e-9);
        EXPECT_NEAR(RestRoznOnDateNew(ctx(), c.point, c.date, false), c.rozn, 1e-9);
        EXPECT_NEAR(RestRoznOnDateNew(ctx(), c.point, c.date, true), c.rozn / 10, 1e-9);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BatchPricesTest, LandedCostFactorAndTheTableOfContentsSwitch)
{
    const int doc = addDoc({{QStringLiteral("sum_opt"), 100.0}, {QStringLiteral("nakl_rash"), 10.0}, {QStringLiteral("nakl_rash_me"), 5.0},
                            {QStringLiteral("sum_opt_dol"), 10.0}, {QStringLiteral("nakl_rash_dol"), 2.0}});
    const int noDol = addDoc({{QStringLiteral("sum_opt"), 100.0}, {QStringLiteral("nakl_rash"), 10.0}, {QStringLiteral("sum_opt_dol"), 0.0}});
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), doc), 1.15);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), noDol), 1);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), 99999), 1);
    ctx().setValP(-1);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), doc), 1.2);
    EXPECT_DOUBLE_EQ(KNCalc(ctx(), noDol), 1);

    EXPECT_FALSE(TOCShow(ctx()));
    SetLocalParam(ctx(), QStringLiteral("TOCVisible"), true);
    EXPECT_TRUE(TOCShow(ctx()));
}

ORV_ON_BOTH_ENGINES(BatchPricesTest);

} // namespace
} // namespace orv::test

/*
 * Checks lookups that read one value from a document header or a point, and the client discount
 * worked out from rules and past sales. SetUp adds a department and one goods item, then the tests
 * add clients, rules and stock movements through the fixture's helpers and compare each result
 * with a figure worked out by hand. The discount tests depend on the business date, so the days of
 * their movements are counted back from ActiveDate, apart from the fixed ones around the start of
 * 1980. A last group breaks the schema on purpose to see which lookup is named in the error.
 */
#include "common/documents/doc_header_lookups.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

class DocHeaderLookupsTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends only that function, so without this
        // check the rows below would still be added.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The business date is the server's UTC date itself.
        ctx().setTimeOfDateChange(1.0);
        // Post 0 marks the department here, while the clients in these tests are points with post
        // 1.
        department = point(QStringLiteral("Shop"), 0);
        const int kat = add(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Food")}});
        goods = add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Bread")}, {QStringLiteral("kat_number"), kat}});
    }
    // The name and post are put in after the extra values, so they win if the extra map holds the
    // same keys.
    int point(const QString& name, int post, const QVariantMap& more = {})
    {
        QVariantMap v = more;
        v.insert(QStringLiteral("name_point"), name);
        v.insert(QStringLiteral("post"), post);
        return add(QStringLiteral("point"), QStringLiteral("point_number"), v);
    }
    // A document of the client with one line and its stock movement on the given day.
    void movement(int client, DocType type, const QDate& day, double kol, double cena, double cenaDol = 0)
    {
        // Three linked rows are needed: the header gives client and type, the line gives goods and
        // quantity, and the journal row repeats type and quantity and adds prices and day. The
        // prices stand only on the journal row, so sales read from there do not depend on the
        // line.
        const int nakl = add(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                             {{QStringLiteral("nakl_type"), code(type)},
                              {QStringLiteral("point1_number"), department},
                              {QStringLiteral("point2_number"), client}});
        const int line = add(QStringLiteral("list"), QStringLiteral("list_number"),
                             {{QStringLiteral("nakl_number"), nakl}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), kol}});
        add(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
            {{QStringLiteral("nakl_number"), nakl}, {QStringLiteral("list_number"), line}, {QStringLiteral("nakl_type"), code(type)},
             {QStringLiteral("kol"), kol}, {QStringLiteral("cena_rozn"), cena}, {QStringLiteral("cena_dol"), cenaDol},
             {QStringLiteral("date_move"), QDateTime(day, QTime(0, 0))}});
    }
    // A period of 0 gives a rule that the document's own sum can reach, and a positive one is the
    // number of days of past sales that count towards the amount.
    void rule(int client, int period, double amount, double percent)
    {
        add(QStringLiteral("discount_rules"), QStringLiteral("discount_rules_number"),
            {{QStringLiteral("point_number"), client}, {QStringLiteral("sales_period"), period}, {QStringLiteral("sales_sum"), amount},
             {QStringLiteral("discount_percent"), percent}});
    }
    // Discount type 1 is the one whose rules are applied; types 0 and 2 are covered in the card
    // test. The counter goes up first, so two clients in one test get different names.
    int cumulativeClient() { return point(QStringLiteral("Cumulative %1").arg(++clients), 1, {{QStringLiteral("discount_type"), 1}}); }

    int department = 0;
    int goods = 0;
    int clients = 0;
};

TEST_P(DocHeaderLookupsTest, HeaderAndPointValuesOrTheirDefaults)
{
    // The apostrophe in the name would end a quoted SQL literal early, so both the read and the
    // search by name depend on the value being passed as data.
    const int client = point(QStringLiteral("O'Brien"), 1, {{QStringLiteral("point_type"), 3}, {QStringLiteral("cli_group_number"), 4}, {QStringLiteral("discount_type"), 1}});
    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    const int nakl = add(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                         {{QStringLiteral("point1_number"), department}, {QStringLiteral("point2_number"), client}, {QStringLiteral("date_utv"), day},
                          {QStringLiteral("agent_number"), 8}, {QStringLiteral("user_number"), 9}});
    // This header exists but holds nulls, which must give the same defaults as a header that is
    // not there at all.
    const int blank = add(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                          {{QStringLiteral("point1_number"), nullValue()}, {QStringLiteral("date_utv"), nullValue()}});
    // Day zero of OLE Automation dates, which stands for "no date" in these lookups.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));

    EXPECT_EQ(GetPoint1Nakl(ctx(), nakl), department);
    EXPECT_EQ(GetPoint2Nakl(ctx(), nakl), client);
    EXPECT_EQ(GetDateofNakl(ctx(), nakl), day);
    EXPECT_EQ(GetAgentFromNakl(ctx(), nakl), 8);
    EXPECT_EQ(GetUserNakl(ctx(), nakl), 9);
    EXPECT_EQ(GetPoint1Nakl(ctx(), blank), 0);
    EXPECT_EQ(GetDateofNakl(ctx(), blank), zero);
    EXPECT_EQ(GetDateofNakl(ctx(), 99999), zero);
    EXPECT_EQ(GetPoint2Nakl(ctx(), 99999), 0);
    EXPECT_EQ(GetNameOfPoint(ctx(), client), QStringLiteral("O'Brien"));
    EXPECT_EQ(GetNameOfPoint(ctx(), 99999), QString());
    // Two names in one read, each as the single lookup gives it: either side missing, the same
    // point on both sides.
    const int unnamed = point(QStringLiteral("x"), 1);
    // The helper point() writes a name each time, so a null name can only be made by an update
    // afterwards.
    db().execute(QStringLiteral("update point set name_point=null where point_number=?"), {unnamed});
    // The pairs cover an unknown point first, second and on both sides, because a joint read may
    // return one row, two or none. The same key twice matches a single row that must still fill
    // both names.
    const struct {
        int first, second;
    } pairs[] = {{department, client}, {client, 99999}, {99999, client}, {client, client}, {unnamed, department}, {99999, 99998}};
    for (const auto& p : pairs) {
        const PointNames names = GetNamesOfPoints(ctx(), p.first, p.second);
        EXPECT_EQ(names.first, GetNameOfPoint(ctx(), p.first)) << p.first << " " << p.second;
        EXPECT_EQ(names.second, GetNameOfPoint(ctx(), p.second)) << p.first << " " << p.second;
    }
    // The loop only shows that the two ways of reading agree; fixed names show that they agree on
    // the right values in the right order.
    EXPECT_EQ(GetNamesOfPoints(ctx(), department, client), PointNames(QStringLiteral("Shop"), QStringLiteral("O'Brien")));
    EXPECT_EQ(GetPointType(ctx(), client), 3);
    EXPECT_DOUBLE_EQ(GetClientGroupNumber(ctx(), client), 4);
    EXPECT_EQ(GetClientDiscountType(ctx(), client), 1);
    EXPECT_EQ(GetClientDiscountType(ctx(), 99999), 0);
    // The search ignores case but needs the whole name: "o'brien" is found, "O'Brie" gives 0.
    EXPECT_EQ(GetNumberOfPoint(ctx(), QStringLiteral("o'brien")), client);
    EXPECT_EQ(GetNumberOfPoint(ctx(), QStringLiteral("O'Brie")), 0);
    // As a piece of SQL this text would match each row; as a plain name it matches none.
    EXPECT_EQ(GetNumberOfPoint(ctx(), QStringLiteral("' or '1'='1")), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocHeaderLookupsTest, AFailedReadRaisesNamingTheLookup)
{
    const int client = cumulativeClient();
    // The 30-day rule makes the discount look up past sales, which is the read that must fail once
    // jrn is renamed.
    rule(client, 30, 1000, 5);
    db().execute(QStringLiteral("alter table jrn rename to jrn_gone"));
    db().execute(QStringLiteral("alter table point rename column cli_group_number to cli_group_gone"));
    db().forgetSchemaCache();
    const QDateTime day(QDate(2024, 5, 1), QTime(0, 0));
    EXPECT_TRUE(raisesIn(QStringLiteral("GetClientGroupNumber"), [&] { GetClientGroupNumber(ctx(), client); }));
    EXPECT_TRUE(raisesIn(QStringLiteral("GetSalesSumByPeriod"), [&] { GetSalesSumByPeriod(ctx(), client, day, day, 0); }));
    // The discount's own read of past sales fails: named where it arose.
    EXPECT_TRUE(raisesIn(QStringLiteral("GetSalesSumByPeriod"), [&] { GetClientDiscount(ctx(), client, 0); }));
    EXPECT_EQ(GetPointType(ctx(), client), 0);   // the other columns still read
}

TEST_P(DocHeaderLookupsTest, CardPercentageIsGivenAsStored)
{
    // Type 0 takes the percentage from the point itself. It comes back unrounded as 3.333, unlike
    // a rule's percentage, which is rounded to two decimals.
    const int card = point(QStringLiteral("Card"), 1, {{QStringLiteral("discount_type"), 0}, {QStringLiteral("discount_card_percent"), 3.333}});
    // Type 2 gives 0 although the point has a card percentage and a rule that 100000 would exceed,
    // so neither source is used for it.
    const int other = point(QStringLiteral("Other"), 1, {{QStringLiteral("discount_type"), 2}, {QStringLiteral("discount_card_percent"), 7.0}});
    rule(other, 0, 0, 9);
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), card, 100000), 3.333);
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), other, 100000), 0);
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), 99999, 100000), 0);
}

TEST_P(DocHeaderLookupsTest, ARuleIsReachedOnlyWhenItsAmountIsExceeded)
{
    const int client = cumulativeClient();
    rule(client, 30, 1000, 5);
    rule(client, 30, 5000, 10);
    rule(client, 0, 100, 2.345);
    struct Case {
        double documentSum;
        double percent;
    };
    // No movements exist, so the document sum alone is compared, and strictly. 5000 is over 1000
    // but not over 5000, giving 5; 1000 is over 100 only, giving 2.345 rounded to 2.35; 100 is not
    // over 100, giving 0.
    const Case cases[] = {{5000, 5}, {5000.01, 10}, {1000, 2.35}, {100, 0}, {1000.5, 5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), client, c.documentSum), c.percent) << c.documentSum;
}

TEST_P(DocHeaderLookupsTest, PastSalesOverEachRulesPeriodCountWhateverTheOrderOfTheRules)
{
    // GetClientDiscount takes no date, so the movements must be placed relative to the same
    // business date that it reads.
    const QDate today = ActiveDate(ctx());
    const int client = cumulativeClient();
    rule(client, 30, 1000, 5);
    rule(client, 0, 100, 2);
    rule(client, 30, 2000, 10);
    movement(client, DocType::SalesInvoice, today.addDays(-29), 2, 1500);      // 3000 within the 30 days
    movement(client, DocType::SalesInvoice, today.addDays(-30), 100, 1000);    // a day too early
    // The document sum is 0, so past sales must carry the result: 3000 is over both 30-day
    // amounts, and 10 is expected rather than 5 or 2.
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), client, 0), 10);

    const int reversed = cumulativeClient();
    rule(reversed, 30, 2000, 10);
    rule(reversed, 0, 100, 2);
    rule(reversed, 30, 1000, 5);
    movement(reversed, DocType::SalesInvoice, today, 3, 1000);
    movement(reversed, DocType::ReturnReport, today.addDays(-3), 1, 1500);    // a return lowers the sales to 1500
    // Sales of 3 * 1000 less the return of 1500 leave 1500, which is over 1000 but not over 2000.
    // Ignoring the return would give 10.
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), reversed, 0), 5);
}

TEST_P(DocHeaderLookupsTest, ADayPeriodCountsTheBusinessDateAloneAndLongPeriodsStartIn1980)
{
    const QDate today = ActiveDate(ctx());
    const int daily = cumulativeClient();
    rule(daily, 1, 100, 4);
    // A period of 1 starts on the business date, so yesterday's 500 stays out although it is over
    // the amount of 100.
    movement(daily, DocType::SalesInvoice, today.addDays(-1), 1, 500);
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), daily, 0), 0);
    movement(daily, DocType::SalesInvoice, today, 1, 101);
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), daily, 0), 4);

    const int longer = cumulativeClient();
    // 100000 days reach back more than 270 years, so the fixed start of 1 January 1980 sets the
    // limit. The two movements lie on either side of it.
    rule(longer, 100000, 100, 6);
    movement(longer, DocType::SalesInvoice, QDate(1979, 12, 31), 1, 500);
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), longer, 0), 0);
    movement(longer, DocType::SalesInvoice, QDate(1980, 1, 1), 1, 101);
    EXPECT_DOUBLE_EQ(GetClientDiscount(ctx(), longer, 0), 6);
}

TEST_P(DocHeaderLookupsTest, SalesSumIsTheRetailValueOfSalesLessReturnsInEitherCurrency)
{
    const int client = cumulativeClient();
    const int otherClient = cumulativeClient();
    const QDate first(2024, 5, 1);
    const QDate last(2024, 5, 31);
    // Movements on the first and the last day both count, so the period includes its two ends.
    movement(client, DocType::SalesInvoice, first, 2, 100, 4);
    movement(client, DocType::SalesInvoice, last, 1, 50, 2);
    movement(client, DocType::ReturnReport, QDate(2024, 5, 10), 3, 100, 4);
    movement(client, DocType::PurchaseInvoice, QDate(2024, 5, 10), 10, 100, 4);    // a purchase does not count
    movement(client, DocType::SalesInvoice, QDate(2024, 6, 1), 10, 100, 4);     // after the period
    // Same days and prices for another client: the sum must be limited to the client asked for.
    movement(otherClient, DocType::SalesInvoice, first, 10, 100, 4);
    const QDateTime from(first, QTime(0, 0));
    const QDateTime to(last, QTime(0, 0));
    // Returns may outweigh sales, so the sum can go below zero: 2 * 100 + 1 * 50 - 3 * 100 = -50.
    EXPECT_DOUBLE_EQ(GetSalesSumByPeriod(ctx(), client, from, to, 0), 200 + 50 - 300);
    // Key -1 switches to the price in cena_dol: 2 * 4 + 1 * 2 - 3 * 4 = -2.
    EXPECT_DOUBLE_EQ(GetSalesSumByPeriod(ctx(), client, from, to, -1), 8 + 2 - 12);
    EXPECT_DOUBLE_EQ(GetSalesSumByPeriod(ctx(), 99999, from, to, 0), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// TEST_P only defines test patterns; they run once they are instantiated with parameters, here the
// database engines.
ORV_ON_BOTH_ENGINES(DocHeaderLookupsTest);

} // namespace

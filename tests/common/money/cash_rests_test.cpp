/*
 * Checks cash balances, receipts and payments per till, and the date range covered by documents.
 * SetUp lays down a few days of cash movements, and the tests compare the sums on given dates with
 * totals worked out by hand. Point 0 stands for all tills together. A transfer is one document
 * with two ends, so it counts as paid out at one till and received at the other. Changing any
 * amount or date in SetUp shifts the expected figures throughout the file.
 */
#include "common/money/cash_rests.h"
#include "common/documents/document_date_range.h"

#include "schema/document_type.h"
#include "support/calcs_fixture.h"
#include "support/raises.h"

#include <functional>

namespace orv::test {
namespace {

class CashRestsTest : public CalcsTest {
protected:
    void SetUp() override
    {
        CalcsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts would go on without a usable fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        till1 = addPoint(QStringLiteral("Till 1"), 0);
        till2 = addPoint(QStringLiteral("Till 2"), 0);
        client = addPoint(QStringLiteral("Client"), 1);
        // Till 1: 1000 received on 1 March, 200 paid out on 2 March, 500 transferred to till 2
        // on 3 March, 300 received on 4 March.
        cash(DocType::PayInSlip, till1, client, 1, 1000, day(2021, 3, 1));
        cash(DocType::PaymentOrder, till1, client, 0, 200, day(2021, 3, 2));
        // One row serves both tills: point1 pays and point2 receives. No matching receipt is
        // entered for till 2.
        cash(DocType::CashTransferIssue, till1, till2, 0, 500, day(2021, 3, 3));
        cash(DocType::LegacyCash, till1, client, 1, 300, day(2021, 3, 4));
        // Till 2: 100 received on 2 March, 50 paid out on 4 March.
        cash(DocType::PayInSlip, till2, client, 1, 100, day(2021, 3, 2));
        cash(DocType::PaymentOrder, till2, client, 0, 50, day(2021, 3, 4));
        // Never counted: not approved, not a cash document.
        cash(DocType::PayInSlip, till1, client, 1, 9000, day(2021, 3, 2), false);
        // This amount and the unapproved one are far larger than the rest, so counting either by
        // mistake could not go unnoticed.
        cash(DocType::SalesInvoice, till1, client, 0, 9000, day(2021, 3, 2));
        // In the second currency: 40 received at till 1 on 2 March.
        cash(DocType::PayInSlip, till1, client, 1, 40, day(2021, 3, 2), true, true);
    }

    // The stored type that counts as cash although no kind is named for it.

    void cash(DocType type, int point1, int point2, int rashPrih, double sum, const QDateTime& date, bool approved = true, bool dol = false)
    {
        // code() turns the kind into its stored number, so the call goes to the overload below
        // that takes a number.
        cash(code(type), point1, point2, rashPrih, sum, date, approved, dol);
    }
    void cash(int type, int point1, int point2, int rashPrih, double sum, const QDateTime& date, bool approved = true, bool dol = false)
    {
        // The amount goes into one currency's column and the other gets 0, with r_dol marking the
        // document's currency. rash_prih is 1 for money received and 0 for money paid out.
        addDoc({{QStringLiteral("nakl_type"), type},
                {QStringLiteral("point1_number"), point1},
                {QStringLiteral("point2_number"), point2},
                {QStringLiteral("rash_prih"), rashPrih},
                {QStringLiteral("r_dol"), dol ? 1 : 0},
                {QStringLiteral("sum_rozn"), dol ? 0.0 : sum},
                {QStringLiteral("sum_dol"), dol ? sum : 0.0},
                {QStringLiteral("date_utv"), date},
                {QStringLiteral("utv"), approved ? 1 : 0}});
    }

    // Set in SetUp for each test. They must be real numbers before use, because 0 as a point means
    // all tills.
    int till1 = 0, till2 = 0, client = 0;
};

TEST_P(CashRestsTest, RestsOnADateWithTheTransferOnBothSides)
{
    struct Case {
        int point;
        QDateTime date;
        double rest;
    };
    // The day asked for is included. Till 1 goes 1000, then 1000 - 200 = 800, then 800 - 500 =
    // 300, then 300 + 300 = 600. Till 2 has 100, gets 500 by the transfer and pays 50, which
    // leaves 550; together that is 1150.
    const Case cases[] = {
        {till1, day(2021, 2, 28), 0},    {till1, day(2021, 3, 1), 1000}, {till1, day(2021, 3, 2), 800},
        {till1, day(2021, 3, 3), 300},   {till1, day(2021, 3, 4), 600},  {till2, day(2021, 3, 2), 100},
        {till2, day(2021, 3, 3), 600},   {till2, day(2021, 3, 4), 550},  {0, day(2021, 3, 2), 900},
        {0, day(2021, 3, 3), 900},       // the transfer moves money, it does not change the total
        {0, day(2021, 3, 31), 1150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << " " << c.date.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(RestKassa(ctx(), c.point, c.date, false, false), c.rest);
    }
    EXPECT_DOUBLE_EQ(RestKassa(ctx(), till1, day(2021, 3, 31), true, false), 40);
    // All currencies sum the chosen column over documents of both currencies.
    EXPECT_DOUBLE_EQ(RestKassa(ctx(), till1, day(2021, 3, 31), true, true), 40);
    // The figures equal the single-currency ones because the fixture writes 0 into the column of
    // the other currency.
    EXPECT_DOUBLE_EQ(RestKassa(ctx(), till1, day(2021, 3, 31), false, true), 600);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// First and last are the same day, so both ends of the range are included. Over all tills the
// transfer appears as 500 received and 500 paid out, which cancel in the balance.
TEST_P(CashRestsTest, ReceivedAndPaidOutCountTheTransferAtEachEnd)
{
    const QDateTime first = day(2021, 3, 3);
    const QDateTime last = day(2021, 3, 3);
    EXPECT_DOUBLE_EQ(OutpaymentKassa(ctx(), till1, first, last, false), 500);
    EXPECT_DOUBLE_EQ(InpaymentKassa(ctx(), till1, first, last, false), 0);
    EXPECT_DOUBLE_EQ(InpaymentKassa(ctx(), till2, first, last, false), 500);
    EXPECT_DOUBLE_EQ(OutpaymentKassa(ctx(), till2, first, last, false), 0);
    EXPECT_DOUBLE_EQ(OutpaymentKassa(ctx(), 0, first, last, false), 500);
    EXPECT_DOUBLE_EQ(InpaymentKassa(ctx(), 0, first, last, false), 500);
    EXPECT_DOUBLE_EQ(InpaymentKassa(ctx(), till1, day(2021, 3, 1), day(2021, 3, 31), true), 40);
}

// Ties the three sums together for every range within the five days, per till, for all tills and
// in both currencies. For till 1 from 2 to 3 March: 1000 before, nothing received, 200 + 500 paid
// out, 300 after.
TEST_P(CashRestsTest, RestAtTheEndIsRestBeforePlusReceivedMinusPaidOut)
{
    // The dates must be consecutive, since days[i - 1] serves as the eve of the range; a gap would
    // hide movements from both the balance and the sums. The first date is used just as an eve,
    // which is why i starts at 1.
    const QDateTime days[] = {day(2021, 2, 28), day(2021, 3, 1), day(2021, 3, 2), day(2021, 3, 3), day(2021, 3, 4), day(2021, 3, 5)};
    for (int point : {till1, till2, 0}) {
        for (bool dol : {false, true}) {
            for (int i = 1; i < 6; ++i) {
                for (int j = i; j < 6; ++j) {
                    SCOPED_TRACE(testing::Message() << "point " << point << " dol " << dol << " " << i << ".." << j);
                    const double before = RestKassa(ctx(), point, days[i - 1], dol, false);
                    const double after = RestKassa(ctx(), point, days[j], dol, false);
                    const double in = InpaymentKassa(ctx(), point, days[i], days[j], dol);
                    const double out = OutpaymentKassa(ctx(), point, days[i], days[j], dol);
                    EXPECT_DOUBLE_EQ(after, before + in - out);
                }
            }
        }
    }
}

// The start is the earliest document date, but not before 1 January 1980. The end is the later of
// the last document and the last route waybill, and the far date 1 January 2980 when either table
// is empty.
TEST_P(CashRestsTest, DocumentDateRange)
{
    EXPECT_EQ(StartDateMove(ctx()), day(2021, 3, 1));
    EXPECT_EQ(EndDateMove(ctx()), day(2980, 1, 1));   // no route waybill at all
    insert(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("date_utv"), day(2021, 5, 1)}});
    EXPECT_EQ(EndDateMove(ctx()), day(2021, 5, 1));
    insert(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("date_utv"), day(2020, 5, 1)}});
    EXPECT_EQ(EndDateMove(ctx()), day(2021, 5, 1));
    db().execute(QStringLiteral("update route_list set date_utv = ?"), {day(2021, 3, 2)});
    EXPECT_EQ(EndDateMove(ctx()), day(2021, 3, 4));   // the later of the two maxima

    // 1975 lies below the floor, so the start becomes 1980 instead of the document's own date.
    addDoc({{QStringLiteral("date_utv"), day(1975, 6, 1)}});
    EXPECT_EQ(StartDateMove(ctx()), day(1980, 1, 1));
    db().execute(QStringLiteral("delete from nakl"));
    EXPECT_EQ(StartDateMove(ctx()), day(1980, 1, 1));
    // Route waybills dated 2 March 2021 are still there, yet the end is the far date, because now
    // it is the documents that are missing.
    EXPECT_EQ(EndDateMove(ctx()), day(2980, 1, 1));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Renaming the documents table breaks all five reads, and each error must carry the name of the
// function called. EndDateMove is affected too, since it reads documents besides route waybills.
TEST_P(CashRestsTest, AFailedReadRaisesNamingTheSum)
{
    db().execute(QStringLiteral("alter table nakl rename to nakl_gone"));
    db().forgetSchemaCache();
    const QDateTime d = day(2021, 3, 31);
    const QPair<const char*, std::function<void()>> cases[] = {
        {"RestKassa", [&] { RestKassa(ctx(), till1, d, false, false); }},
        {"InpaymentKassa", [&] { InpaymentKassa(ctx(), 0, d, d, false); }},
        {"OutpaymentKassa", [&] { OutpaymentKassa(ctx(), till1, d, d, true); }},
        {"StartDateMove", [&] { StartDateMove(ctx()); }},
        {"EndDateMove", [&] { EndDateMove(ctx()); }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(raisesIn(QLatin1String(c.first), c.second)) << c.first;
}

ORV_ON_BOTH_ENGINES(CashRestsTest);

} // namespace
} // namespace orv::test

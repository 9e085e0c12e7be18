/*
 * Checks the act that revalues a department's batches when the exchange rate changes. Each test
 * starts from a system rate of 26, adds batches, calls CreateCurrencyAkt with a new rate and reads
 * back the header and lines it wrote. One price of a batch leads and the other is worked out from
 * it by the new rate, with optional rounding. When no act can be made, the result is one of the
 * CurrencyAkt codes and no rows are left behind.
 */
#include <QDateTime>

#include "documents/currency_act.h"
#include "documents/documents_fixture.h"
#include "lang/message_ids.h"
#include "session/global_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// A department whose system rate is about to change from 26.
class CurrencyActTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 26.0);
        m_nails = goods(QStringLiteral("Nails"));
    }
    QDateTime date() const { return day(2026, 3, 1); }
    // Lists batch, quantity, both old prices and both new prices for each line of the act.
    QStringList actLines(int act)
    {
        return lines(act, {QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("cena_rozn"), QStringLiteral("cena_dol"),
                           QStringLiteral("cena_rozn_after"), QStringLiteral("cena_dol_after")});
    }
    int m_nails = 0;
};

// Without rounding the leading price is kept and the other follows by the rate. With rounding the
// follower is rounded to cents first, and the leading price is then worked back from it.
TEST_P(CurrencyActTest, EachBatchGetsALineWithThePriceThatLeadsKeptOrRoundedAndItsFollower)
{
    struct Case {
        const char* what;
        int valP;
        bool round;
        double price, priceDol, rate;
        QString after;   // cena_rozn_after cena_dol_after
    };
    // Home price 100 at rate 3 gives 33.333333; rounded to 33.33 it moves the home price to 33.33
    // * 3 = 99.99. In the last case 3.333 * 3 = 9.999 rounds to 10, and 10 / 3 gives 3.333333. At
    // rate 2.5 the result is 25 exactly, so rounding changes nothing.
    const Case cases[] = {
        {"home currency leads", 0, false, 100, 4, 3, QStringLiteral("100 33.333333")},
        {"home currency leads, rounded: the home price moves", 0, true, 100, 4, 3, QStringLiteral("99.990000 33.330000")},
        {"second currency leads", -1, false, 26, 10, 2.5, QStringLiteral("25 10")},
        {"second currency leads, rounded", -1, true, 26, 10, 2.5, QStringLiteral("25 10")},
        {"second currency leads, rounded to cents", -1, true, 26, 3.333, 3, QStringLiteral("10 3.333333")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the batches of the case before, since an act takes in every batch of the
        // department and one line is expected here.
        db().execute(QStringLiteral("delete from reestr"));
        ctx().setValP(c.valP);
        setParam(QStringLiteral("kurs_cena_round"), ParamBool, c.round);
        const int b = batch(m_nails, 0, c.price, c.priceDol);   // a batch of nothing still counts
        const int act = CreateCurrencyAkt(ctx(), m_department, c.rate, date(), QStringLiteral("C-1"));
        ASSERT_GT(act, 0);
        EXPECT_TEXTS(actLines(act), QStringList{QStringLiteral("%1 0 %2 %3 ").arg(b).arg(valueText(c.price), valueText(c.priceDol)) + c.after});
    }
}

TEST_P(CurrencyActTest, TheHeaderNamesBothRatesAndCarriesTheValueChange)
{
    const int branch = department(QStringLiteral("Branch"));
    batch(m_nails, 2, 100, 4);
    batch(m_nails, 3, 52, 2);
    // This batch belongs to another department, so the act has two lines and its sums leave this
    // one out.
    batch(m_nails, 9, 1, 1, {{QStringLiteral("point_number"), branch}});
    const int act = CreateCurrencyAkt(ctx(), m_department, 27.5, date(), QStringLiteral("C-1"));
    ASSERT_GT(act, 0);
    EXPECT_EQ(actLines(act).size(), 2);
    // The second-currency prices follow: 100/27.5 and 52/27.5, against 4 and 2 before.
    const double sumDol = 2 * (100 / 27.5 - 4) + 3 * (52 / 27.5 - 2);
    // The new rate goes into kurs and the system rate of 26 into sys_kurs; both also appear in the
    // text of osn. The department stands on both sides of the act.
    EXPECT_TEXTS(docRow(act, {QStringLiteral("nakl_type"), QStringLiteral("doc_number"), QStringLiteral("point1_number"), QStringLiteral("point2_number"),
                           QStringLiteral("date_utv"), QStringLiteral("date_nakl"), QStringLiteral("rash_prih"), QStringLiteral("utv"),
                           QStringLiteral("kurs"), QStringLiteral("sys_kurs"), QStringLiteral("osn"), QStringLiteral("post_number"),
                           QStringLiteral("sum_rozn"), QStringLiteral("sum_dol")}),
              expected({{QStringLiteral("nakl_type"), 6}, {QStringLiteral("doc_number"), QStringLiteral("C-1")},
                        {QStringLiteral("point1_number"), m_department}, {QStringLiteral("point2_number"), m_department},
                        {QStringLiteral("date_utv"), date()}, {QStringLiteral("date_nakl"), date()}, {QStringLiteral("rash_prih"), 1},
                        {QStringLiteral("utv"), 0}, {QStringLiteral("kurs"), 27.5}, {QStringLiteral("sys_kurs"), 26},
                        {QStringLiteral("osn"), QStringLiteral("Currency Revaluation from 26 to 27.5")}, {QStringLiteral("post_number"), QStringLiteral("b/n")},
                        {QStringLiteral("sum_rozn"), 0}, {QStringLiteral("sum_dol"), sumDol}}));
}

TEST_P(CurrencyActTest, ADepartmentWithoutBatchesOrARateOfZeroLeavesNothing)
{
    EXPECT_EQ(CreateCurrencyAkt(ctx(), m_department, 27, date(), QStringLiteral("C-1")), CurrencyAkt::kNoBatches);
    EXPECT_EQ(count(QStringLiteral("nakl")), 0);
    // With a batch present, the next call can fail only because of its rate. That failure is told
    // to the user, unlike the lack of batches, which only the return value shows.
    batch(m_nails, 2, 100, 4);
    EXPECT_EQ(CreateCurrencyAkt(ctx(), m_department, 0, date(), QStringLiteral("C-1")), CurrencyAkt::kFailed);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ExchangeRateIsZero});
    EXPECT_EQ(count(QStringLiteral("nakl")), 0);
    EXPECT_EQ(count(QStringLiteral("list")), 0);
}

ORV_ON_BOTH_ENGINES(CurrencyActTest);

} // namespace

#include "lang/message_ids.h"
#include "posting/settlements/cash_order.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// A payment order is held back while its partner is late with his own debt, the debt counted in
// the currency the books lead with.
class CashOrderLeadingCurrencyTest : public PostingTest {
protected:
    bool approvePayment(int partnerNumber)
    {
        const int doc = document(DocType::PaymentOrder, {{QStringLiteral("point2_number"), partnerNumber},
                                                         {QStringLiteral("sum_rozn"), 40.0},
                                                         {QStringLiteral("sum_dol"), 1.0}});
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), doc, m_user); });
    }

    // A partner with a payment term of 5 days, a sale of 30 days ago and a payment of 3 days ago
    // that covers the sale in one currency and not in the other.
    int partnerPaidIn(bool nationalCovered)
    {
        const int p = partner(nationalCovered ? QStringLiteral("Paid in national") : QStringLiteral("Paid in second"),
                              {{QStringLiteral("DayZadOn"), 1}, {QStringLiteral("DayZad"), 5}});
        approvedDocument(DocType::SalesInvoice, 100,
                         {{QStringLiteral("point2_number"), p}, {QStringLiteral("date_utv"), today().addDays(-30)},
                          {QStringLiteral("sum_vzr"), 100.0}, {QStringLiteral("sum_vzr_dol"), 2.5}});
        approvedDocument(DocType::PayInSlip, 100,
                         {{QStringLiteral("point2_number"), p}, {QStringLiteral("date_utv"), today().addDays(-3)},
                          {QStringLiteral("sum_vzr"), nationalCovered ? 100.0 : 90.0}, {QStringLiteral("sum_vzr_dol"), nationalCovered ? 2.0 : 2.5}});
        return p;
    }
};

TEST_P(CashOrderLeadingCurrencyTest, TheOverdueDebtIsJudgedInTheLeadingCurrency)
{
    const int paidInNational = partnerPaidIn(true);
    const int paidInSecond = partnerPaidIn(false);
    struct Case {
        const char* what;
        int valP;
        int partnerNumber;
        bool approved;
    };
    const Case cases[] = {
        {"national books, paid in national", 0, paidInNational, true},
        {"national books, paid in second currency only", 0, paidInSecond, false},
        {"second-currency books, paid in second currency", -1, paidInSecond, true},
        {"second-currency books, paid in national only", -1, paidInNational, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx().setValP(c.valP);
        EXPECT_EQ(approvePayment(c.partnerNumber), c.approved);
        EXPECT_EQ(ui().numbers(), c.approved ? QList<int>{} : QList<int>{Msg::PartnerHasOverdueDebt});
    }
}

ORV_ON_BOTH_ENGINES(CashOrderLeadingCurrencyTest);

} // namespace

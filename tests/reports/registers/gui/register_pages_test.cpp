// One variant of each register report printed from the books on a fixed day, page by page
// against the pages a person has read: nothing clipped, no column over the paper's edge, the
// totals and the words where an accountant looks for them.
#include "reports/registers/inventory_books.h"
#include "reports/registers/turnover_books.h"
#include "reports/report_filter_store.h"
#include "reports/reviewed_page.h"

namespace orv::test {
namespace {

template <class Books>
class ReviewedRegisterPages : public Books {
protected:
    ReviewedRegisterPages() { this->m_onDay = [](Context& ctx) { stopClockOnReviewedDay(ctx); }; }
    void SetUp() override
    {
        Books::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(this->ctx(), output);
    }

    // The report's variant over the days, as the wizard runs it for the screen, printed and
    // compared with its reviewed pages; answers the printed words.
    QStringList printed(const QString& page, int report, int variant, const QDate& from, const QDate& to, int pages = 1)
    {
        output.shown.clear();
        ReportParams p;
        p.number = report;
        p.variant = variant;
        p.start = QDateTime(from, QTime(0, 0));
        p.end = this->endOf(to);
        engine->ReportOnAir(p);
        EXPECT_TRUE(this->ui().messages.isEmpty()) << this->ui().messages.value(0).text.toStdString();
        if (output.shown.size() != 1) {
            ADD_FAILURE() << page.toStdString() << ": nothing shown";
            return {};
        }
        return expectReviewedPages(*output.shown.last().document, page, registerPages(), pages).words;
    }

    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

class PartnerRegisterPages : public ReviewedRegisterPages<RegisterBooks> {};
class StockMovementPages : public ReviewedRegisterPages<TurnoverBooks> {};
class StockRegisterPages : public ReviewedRegisterPages<InventoryBooks> {};

TEST_P(PartnerRegisterPages, DebtListAgeingDebtsByDocumentAndSettlements)
{
    paymentTerms();
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("client_debt_list"), 38, 1, d2, d3),
                                      {"Alpha", "-30.00", "70.00", "60.00", "-20.00", "Partner", "80.00", "30.00", "-60.00"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("client_debt_ageing"), 38, 4, d1, d3),
                                      {"Alpha", "7", "-30.00", "Beta", "Delta", "3", "Gamma", "Partner", "-60.00", "30.00"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("client_debts_by_document"), 38, 6, d2, d3), {"Alpha", "Beta", "Partner"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("settlements"), 17, 0, d2, d3), {"Alpha", "Beta", "Partner"}));
}

TEST_P(StockMovementPages, GoodsTurnoverAndMovementCard)
{
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("goods_turnover"), 51, 0, d2, d3), {"Shop", "2", "Biscuits", "Tea", "Store", "17", "14"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("movement_card"), 6, 0, d1, d3), {"Store", "Tea", "Partner", "Alpha"}));
}

TEST_P(StockRegisterPages, InventoryReportExpiredCertificatesAndAccompanyingGoods)
{
    certificates();
    salesTogether();
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("inventory_report"), 7, 1, d2, d3),
                                      {"56.00", "140.00", "Receipt", "Partner", "41.00", "71.00", "Issue", "Alpha", "47.00", "109.00"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("expired_certificates"), 49, 0, d1, d3), {"Drinks", "Tea", "12345", "Sweets", "Candy", "Z-1"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("accompanying_goods"), 52, 0, d4, d4), {"Candy", "Juice", "Tea"}));
}

// The lists and the count sheet: the sales list on A4 portrait within its margins, the payments
// under their supplier and invoice, the cash report on its turned page, the count sheet.
TEST_P(StockRegisterPages, SalesListPaymentsCashReportAndCountSheet)
{
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("sales_list"), 15, 0, d1, d3), {"Alpha"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("purchase_payments"), 14, 2, d1, d3), {"Partner"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("cash_report"), 24, 2, d1, d3), {"Store"}));
    EXPECT_TRUE(report::test::inOrder(printed(QStringLiteral("inventory_listing"), 8, 2, d1, d3), {"Store", "Tea"}));
}

ORV_ON_BOTH_ENGINES(PartnerRegisterPages);
ORV_ON_BOTH_ENGINES(StockMovementPages);
ORV_ON_BOTH_ENGINES(StockRegisterPages);

} // namespace
} // namespace orv::test

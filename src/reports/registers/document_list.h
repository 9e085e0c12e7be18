#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The registers of one kind of document over the period, one row a document with its number,
// its department and the other party, its basis and its sums at purchase and at sale prices,
// totalled at the end: the sales invoices (variant 1 without the purchase sums), the
// purchase invoices (likewise), and the sales invoices with what was paid against them and
// the days their unpaid rest is overdue on the period's last day (landscape, one date), and the
// goods transfer notes between departments (variant 1 without the purchase sums).
class DocumentList : public ListReport {
public:
    enum class Form { Sales, Purchases, SalesPayments, Transfers };
    explicit DocumentList(Form form);

    void prepareRun(Context& ctx, const BuiltInRunInfo& info) override;
    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    static constexpr int kVariantWithoutPurchaseSums = 1;

private:
    // The purchase-sum column, its caption and its total go; the sale-sum ones take their place.
    void dropPurchaseSums(bool widen);
    void buildPaymentsLayout();
    // What was paid against the row's document and the days its unpaid rest is overdue.
    void figurePayment(report::ReportRun& run);

    Form m_form;
};

} // namespace orv

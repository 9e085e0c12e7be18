#pragma once
#include <array>

#include "common/partners/partner_doc_filter.h"
#include "reports/registers/list_report_frame.h"

namespace orv {

// The footer sums of a debt list over the rows shown: the opening balance, the turnover in and
// out, the closing balance, and the closing balances split into debts and credits.
struct DebtTotals {
    double opening = 0, post = 0, rash = 0, end = 0, debt = 0, credit = 0;
    void add(double openingBalance, double in, double out, double closing, bool isDebt);
    // Into the footer: the first four into the fields named in that order, the split into
    // "SumSaldoDebt" and "SumSaldoCredit", as money.
    void show(const report::Report& form, const report::ReportRun& run, const std::array<const char*, 4>& names) const;
};

// The client debt list: one row a partner with its balance on the eve of the period, its
// incoming and outgoing turnover in the period and its balance at the period's end, each
// figured from its approved documents; the footer totals the columns and splits the end
// balances into debts (red) and credits (blue). Variant 2 hides the partners whose end balance
// is nil, variant 3 those without turnover; the footer totals only the rows it shows. The
// working filter's departments, articles and agents narrow the four figures.
class ClientDebtList : public ListReport {
public:
    ClientDebtList();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    static constexpr int kVariantAll = 1;
    static constexpr int kVariantOpenBalances = 2;
    static constexpr int kVariantWithTurnover = 3;

private:
    PartnerDocFilter m_filter;
    DebtTotals m_totals;
};

// The partner condition of the debt figures: the working filter's rows of location, article
// and commercial agent, by name pattern.
PartnerDocFilter partnerFilterOfWorkingFilter(Context& ctx);

} // namespace orv

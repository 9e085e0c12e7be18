#pragma once
#include <QDateTime>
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

// What the client debt lists share: the working filter read once a run, each partner's balance
// before and after and its turnover between, figured from its approved documents, the rows'
// shading in red or the report colour, and the footer that totals the rows shown and splits
// the closing balances into debts (red) and credits (blue) above the two signatures.
class DebtListReport : public ListReport {
public:
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

protected:
    // A list's own field names: the opening and closing balances in the row, and the footer's
    // four totals.
    struct Names {
        const char* opening;
        const char* closing;
        std::array<const char*, 4> totals;
    };
    DebtListReport(const QString& name, const QString& title, const Names& names);

    // The footer under the columns: the totals at their lefts and widths, then the debt and
    // credit lines at their tops (the captions as wide as the first three columns, the amounts
    // at `saldoLeft`), then the signatures.
    struct FooterPlace {
        std::array<double, 4> lefts, widths;
        double debtTop, creditTop, saldoLeft, saldoWidth;
    };
    void addDebtFooter(const FooterPlace& place);

    // The run's start, after the list's own heading fields: the alternate rows, the row fields,
    // the signatures, the working filter and the totals from nothing, the progress pane.
    void startRun(report::ReportRun& run);

    // A partner's figures, written into its row: the balance at `before` and at `to`, the
    // turnover in and out from `from` to `to`, and the closing balance as a debt or a credit.
    struct Figures {
        double opening = 0, post = 0, rash = 0, closing = 0;
        bool debt = false;
    };
    Figures fillFigures(report::ReportRun& run, int partner, const QDateTime& before, const QDateTime& from, const QDateTime& to);

    // The row's end: counted into the footer when it is shown, shaded (its text red when
    // `red`), and the progress.
    void endRow(report::ReportRun& run, const Figures& figures, bool red);

private:
    Names m_names;
    PartnerDocFilter m_filter;
    DebtTotals m_totals;
};

// The client debt list: one row a partner with its balance on the eve of the period, its
// incoming and outgoing turnover in the period and its balance at the period's end; a debt at
// the end is red. Variant 2 hides the partners whose end balance is nil, variant 3 those
// without turnover; the footer totals only the rows it shows. The working filter's
// departments, articles and agents narrow the four figures.
class ClientDebtList : public DebtListReport {
public:
    ClientDebtList();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;

    static constexpr int kVariantAll = 1;
    static constexpr int kVariantOpenBalances = 2;
    static constexpr int kVariantWithTurnover = 3;
};

// The partner condition of the debt figures: the working filter's rows of location, article
// and commercial agent, by name pattern.
PartnerDocFilter partnerFilterOfWorkingFilter(Context& ctx);

} // namespace orv

#pragma once
#include <QHash>

#include "common/partners/partner_doc_filter.h"
#include "reports/registers/list_report_frame.h"

namespace orv {

class ReportFunctions;

// Settlements by partner: for every partner its balance on the eve of the period, its documents
// of the period (debt or credit, the documents bound to each in the settlement journal), the
// subtotals of debts and credits and its balance at the period's end; the balances figured from
// its approved documents, narrowed by the working filter's departments, articles and agents.
// Variant 1 leaves out the partners whose two balances are nil; variant 2 shows the commercial
// agent in place of the article.
class Settlements : public ListReport {
public:
    Settlements();
    ~Settlements() override;

    void prepareRun(Context& ctx, const BuiltInRunInfo& info) override;
    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    static constexpr int kVariantOpenBalances = 1;
    static constexpr int kVariantByAgent = 2;
    // Text colours of the rows: credits and the rest.
    static constexpr int kCreditColor = 0x674A00;
    static constexpr int kDebtColor = 0x004080;

private:
    struct Balances {
        double in = 0, out = 0;
    };
    Balances balancesOf(int partner);

    PartnerDocFilter m_filter;
    QHash<int, Balances> m_balances;   // by partner, for the run
    std::unique_ptr<ReportFunctions> m_functions;
    bool m_partnerShown = true;
};

} // namespace orv

#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The stock of the departments the report filter leaves, over the period: its value at the
// start, the period's documents in two groups (receipts, issues) each with its value at
// purchase and at sale prices and a total, its value at the end, and the difference between
// the opening value with the receipts less the issues and the closing value, printed only when
// there is one. Variant 3 counts each department's cash in the sale-price values; variant 2
// drops the date and number columns, variant 0 the number column.
class InventoryReport : public ListReport {
public:
    InventoryReport();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    static constexpr int kVariantWithoutNumber = 0;
    static constexpr int kVariantWithoutDateAndNumber = 2;
    static constexpr int kVariantWithCash = 3;

    // The own departments the working filter leaves: only its department rows count, the
    // others name what the department table does not have.
    static QList<int> filteredDepartments(Context& ctx);

private:
    // Opening and closing values at purchase and at sale prices.
    double m_startOpt = 0, m_startRozn = 0, m_endOpt = 0, m_endRozn = 0;
    // Receipts less issues so far.
    double m_movedOpt = 0, m_movedRozn = 0;
};

} // namespace orv

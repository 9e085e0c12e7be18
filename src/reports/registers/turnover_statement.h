#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The goods turnover statement: per department, each goods item's quantity at the start of the
// period, what came in, what went out and the quantity at the end, all from the report's rows;
// a subtotal per department and grand totals. Variant 2 lists the goods of each department in
// the order of their categories; the departments stay whole, so each prints once with its own
// subtotal.
class TurnoverStatement : public ListReport {
public:
    TurnoverStatement();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    static constexpr int kVariantByCategory = 2;
};

} // namespace orv

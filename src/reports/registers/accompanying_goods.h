#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// Which goods sell together: per goods item each item sold on the same sales invoices of the
// period, with the quantity of it sold there.
class AccompanyingGoods : public ListReport {
public:
    AccompanyingGoods();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;
};

} // namespace orv

#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The count sheet of a stocktaking: the stock batches of each department on the period's last
// day, grouped by department and goods category, one numbered row a batch with its name, unit
// and sale price on that day, and two empty columns for the counted quantity and its value
// that the commission fills in by hand. A batch whose book quantity is below 0 prints in red.
// Every page ends with the commission's lines (when the page footer is shown).
class InventoryListing : public ListReport {
public:
    InventoryListing();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;
};

} // namespace orv

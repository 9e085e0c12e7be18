#pragma once
#include <QDate>

#include "reports/registers/list_report_frame.h"

namespace orv {

// The goods movement card: for each stock batch (a goods item at a department) its movements
// of the period with the other side, the quantity received or issued, the prices, the date and
// the document; per batch the quantities received and issued and their worth at purchase and
// at sale prices. The period printed is the one the movements span.
class CardMove : public ListReport {
public:
    CardMove();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;
};

} // namespace orv

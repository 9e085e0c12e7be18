#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The client debt list by document: the documents of each partner's settlements as the report's
// rows give them, grouped by partner and within a partner by the firm's department, with the
// amounts that came from the partner ("Credit") and went to it ("Debt"); a tinted subtotal per
// department and a total per partner in another tint. The form computes nothing of its own.
class ClientDebtDocuments : public ListReport {
public:
    ClientDebtDocuments();

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

    // The tints of the subtotals, as colour values (blue, green, red from the high byte down).
    static constexpr int kDepartmentTint = 0xC4F8FF;   // red 255, green 248, blue 196
    static constexpr int kPartnerTint = 0xDDFFEB;      // red 235, green 255, blue 221
};

} // namespace orv

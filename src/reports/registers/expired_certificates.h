#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The goods items whose certificate has run out by the report date, by category, with the
// unit, the sale price, the certificate's number and its end date.
class ExpiredCertificates : public ListReport {
public:
    ExpiredCertificates();

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;
};

} // namespace orv

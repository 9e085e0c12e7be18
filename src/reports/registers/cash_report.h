#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// The cash report: the cash movements of the period, received and paid out in both currencies,
// between the cash at the end of the day before the period and the cash at its end (both from
// the cash balance query under the working filter). Three layouts share the steps: by date,
// the full one with the document's basis (landscape), and the brief one by article.
class CashReport : public ListReport {
public:
    enum class Form { ByDate, Full, Brief };
    explicit CashReport(Form form);

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

private:
    Form m_form;
    QStringList m_amountColumns;   // received, received second, paid, paid second
};

} // namespace orv

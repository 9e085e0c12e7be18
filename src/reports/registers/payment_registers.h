#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// Two numbered registers that share the shading with the font colour, the position counter
// and the progress display: the purchase invoices of the period still to be paid, each with
// its due date (the supplier's term of credit after the approval, when its day limit is on)
// and what is left to pay, totalled; and the clients on the routes of each commercial agent
// with their delivery address, licence and contract, route by route.
class PaymentRegister : public ListReport {
public:
    enum class Form { InvoicesToPay, AgentClients };
    explicit PaymentRegister(Form form);

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

private:
    void buildInvoicesToPay();
    void buildAgentClients();
    // What is left to pay on the row's invoice and when it falls due.
    void figureDue(report::ReportRun& run);
    bool rowSettled(report::ReportRun& run) const;

    Form m_form;
};

} // namespace orv

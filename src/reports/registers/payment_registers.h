#pragma once
#include "reports/registers/list_report_frame.h"

namespace orv {

// Three numbered registers that share the shading with the font colour, the position counter
// and the progress display: the payments of the period against purchase invoices, a line each
// under its supplier and its invoice; the purchase invoices of the period still to be paid,
// each with its due date (the supplier's term of credit after the approval, when its day limit
// is on) and what is left to pay, totalled; and the clients on the routes of each commercial
// agent with their delivery address, licence and contract, route by route.
class PaymentRegister : public ListReport {
public:
    enum class Form { Payments, InvoicesToPay, AgentClients };
    explicit PaymentRegister(Form form);

    void dataInitialize(report::ReportRun& run) override;
    void fetchData(report::ReportRun& run) override;
    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override;

private:
    // The report footer: a rule of the width given from the number column on, and the two
    // signature lines below it.
    void addRuledSignatures(double ruleWidth, double nameWidth);
    // "Page" n "of" m at the foot of every page, from the left edge given.
    void addPageNumbers(double left, double captionWidth);
    void buildPayments();
    void buildInvoicesToPay();
    void buildAgentClients();
    // The row's amount in the report's currency, from its home and second-currency columns.
    void pickCurrency(report::ReportRun& run, const QString& field, const QString& home, const QString& second);
    // What is left to pay on the row's invoice and when it falls due.
    void figureDue(report::ReportRun& run);
    bool rowSettled(report::ReportRun& run) const;

    Form m_form;
};

} // namespace orv

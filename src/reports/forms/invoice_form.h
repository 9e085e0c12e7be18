#pragma once
#include <QString>

#include "reports/built_in_reports.h"
#include "reports/forms/form_frame.h"

namespace orv::forms {

// The frame of the forms that print a document's goods lines under its header (the sales
// invoice, TORG-12, the invoice with VAT, the purchase invoice and the transfer note): the same
// sections answer the same way on each, so the dispatch lives here once.
// - Detail, before it prints: the row-height fit;
// - the document's group header, formatted: documentHeader;
// - the document's group footer (named by the form), formatted: documentFooter.
// The alternate-row switch is read once a run and each fetched row takes its turn of shading.
class InvoiceForm : public BuiltInForm {
public:
    InvoiceForm(const QString& name, const QString& footerSection);

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) final;

protected:
    virtual void documentHeader(report::ReportRun& run) = 0;
    virtual void documentFooter(report::ReportRun& run) = 0;

    void readAlternateRows(Context& ctx) { m_rows.read(ctx); }
    // The fetched row's shading on the Detail section's fields, then the next row's turn.
    void shadeRow();

private:
    QString m_footerSection;
    AlternateRows m_rows;
};

} // namespace orv::forms

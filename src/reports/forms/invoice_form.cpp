/*
 * Routes the section events of the invoice-like forms to the row-height fit and to the header and
 * footer steps each form supplies. The fit waits for BeforePrint, while the header and footer are
 * filled at Format.
 */
#include "reports/forms/invoice_form.h"

#include "platform/report/report_run.h"
#include "platform/report/report_section.h"

namespace orv::forms {

InvoiceForm::InvoiceForm(const QString& name, const QString& footerSection) : BuiltInForm(name), m_footerSection(footerSection) {}

void InvoiceForm::sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event)
{
    const QString name = section.objectName();
    if (event == report::SectionEvent::BeforePrint && name == QLatin1String("Detail"))
        fitRowHeight(section);
    if (event != report::SectionEvent::Format)
        return;
    if (name == QLatin1String("GroupHeader1"))
        documentHeader(run);
    else if (name == m_footerSection)
        documentFooter(run);
}

void InvoiceForm::shadeRow()
{
    // The row is painted with the current turn before the turn changes; the reverse order would
    // shift the pattern by one row.
    m_rows.shadePlain(*sectionOfType(report::SectionType::Detail));
    m_rows.flip();
}

} // namespace orv::forms

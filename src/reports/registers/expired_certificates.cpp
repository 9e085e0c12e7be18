/*
 * Prints goods with their certificates, grouped by category, under a heading with the period's
 * last day. The constructor builds the layout, with the column captions inside the category
 * header; dataInitialize fills date and signatures; fetchData then cleans the end date and shades
 * each row. sectionEvent adds the categories to the table of contents and fits the rows' heights.
 * Nothing here tests whether a certificate has expired: the rows are printed as they are
 * delivered.
 */
#include "reports/registers/expired_certificates.h"

#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "workstation/context.h"
#include "db/best_effort.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// The first text in an entry names the caption, the third the cell and the fourth the row field it
// shows. They can differ: the cell cena_rozn shows cena_rozn_sprav, and fetchData changes
// cert_end_date by its field name, not through the cell Field2.
const ListColumn kColumns[] = {
    {"Label2", "Description", "tovar_name", "tovar_name", 0, 4535, report::AlignLeft},
    {"Label3", "izmer_name", "izmer_name", "izmer_name", 4535, 993, report::AlignCenter},
    {"Label4", "cena_rozn", "cena_rozn", "cena_rozn_sprav", 5528, 1275, report::AlignRight, "#,##0.00"},
    {"Label5", "Certificate No.", "Field1", "certificate", 6803, 1984, report::AlignRight},
    {"Label6", "Certificate Date", "Field2", "cert_end_date", 8787, 1276, report::AlignRight, "dd/mm/yyyy"},
};

} // namespace

ExpiredCertificates::ExpiredCertificates() : ListReport(QStringLiteral("ExpiredCertificate"), QStringLiteral("Expired Goods Certificates"), QStringLiteral("Expired Certificates"))
{
    setPrintWidth(10205);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(435);
    addLabel(header, QStringLiteral("Label1"), QStringLiteral("Expired Goods Certificates"), 0, 0, 5102, 425, 12);
    addLabel(header, QStringLiteral("lblOnDate"), QStringLiteral("Date"), 5244, 142, 992, 283, 8.5, report::AlignRight);
    addField(header, QStringLiteral("OnDate"), QString(), 6236, 142, 3969, 283, 8.5, report::AlignLeft, true);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    // Grouping, heading and contents entry use the same field, kat_name, so renaming it means
    // changing it in the group, in its field and in sectionEvent.
    ReportSection& category = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("kat_name"));
    category.setHeight(1080);
    section(QStringLiteral("GroupFooter1")).setHeight(360);
    addLabel(category, QStringLiteral("lblCategory"), QStringLiteral("Category"), 0, 0, 4252, 283, 8.5, report::AlignRight);
    addField(category, QStringLiteral("kat_name"), QStringLiteral("kat_name"), 4252, 0, 5953, 283, 8.5, report::AlignLeft, true);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    // Passing the category header, and not the report header, makes the captions print again with
    // each category.
    addColumns(category, detail, kColumns, {425, 709, 8.5, false, 283, 8.5});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);
    addPageFooter(283);
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1200);
    addSignatureBlock(footer, {142, 850, 0, 4252, 4252, 1984, 6236, 3969});
}

void ExpiredCertificates::dataInitialize(report::ReportRun& run)
{
    // Only the end of the period is shown; its start has no meaning for a list as of one day.
    controlAs<Field>(QStringLiteral("OnDate")).setText(ctx().systemLocale().toString(runInfo().end.date(), QStringLiteral("dd MMMM yyyy")));
    readAlternateRows();
    fillSignatures(run);
    showProgressPane();
}

void ExpiredCertificates::fetchData(report::ReportRun& run)
{
    // The stored "no date" (the zero date) prints as an empty cell.
    const QDateTime end = run.field(QStringLiteral("cert_end_date")).toDateTime();
    // An invalid date is left as it is. A valid one is cleared by its year: 30.12.1899 becomes an
    // empty value, while 01.01.1900 stays. This has to happen on the row field at fetch time,
    // before the cell shows it.
    if (end.isValid() && end.date().year() < 1900)
        run.setField(QStringLiteral("cert_end_date"), QVariant());
    // Shade first, then flip: the flag belongs to the current row until shading has used it.
    shadePlain(run);
    flipRowFlag();
    showProgress(run);
}

void ExpiredCertificates::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    // The contents entry is made when the category's header is laid out, with the name from the
    // row then current.
    if (event == report::SectionEvent::Format && section.objectName() == QLatin1String("GroupHeader1"))
        run.addTocEntry(run.field(QStringLiteral("kat_name")).toString());
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
}

} // namespace orv

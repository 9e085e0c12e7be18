/*
 * Lays out a list in two nested groups, the partner outside and the department within, with detail
 * rows of documents and a tinted subtotal line at the foot of each group. Nearly everything is
 * settled in the constructor: the fields are bound to the row's columns by name and the report
 * engine does the summing. The one step at run time is sectionEvent, which fits the heights of
 * rows and subtotals before they print.
 */
#include "reports/registers/client_debt_documents.h"

#include <functional>

#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// The captions; the rows place their cells under them by the groups they belong to.
const ListColumn kColumns[] = {{"lblClientName", "Client Name", "", "", 0, 3402},   {"lblLocation", "Location", "", "", 5882, 2409},
                               {"lblDocType", "Document Type", "", "", 8291, 1134}, {"lblArticle", "Article", "", "", 9425, 1347},
                               {"lblCredit", "Credit", "", "", 10772, 1134},        {"lblDebt", "Debt", "", "", 11906, 1133}};
// These two repeat the left edges of the Credit and Debt captions above and have to move with
// them. The debt column ends at 11906 + 1133 = 13039, the print width.
constexpr double kCreditLeft = 10772;
constexpr double kDebtLeft = 11906;

// A subtotal line: the group's name and its two sums, all on the group's tint.
void addSubtotals(ReportSection& footer, const QString& prefix, const QString& nameField, int tint,
                  const std::function<Field&(ReportSection&, const QString&, const QString&, double, double)>& money,
                  const std::function<Field&(ReportSection&, const QString&, const QString&, double, double)>& text)
{
    // The prefix keeps control names apart, as s_prih stands in the detail and in both footers:
    // here it becomes point_s_prih or client_s_prih. The name runs from 5882 to 10772, where the
    // credit sum starts, so the tint makes one unbroken band.
    Field& name = text(footer, prefix + nameField, nameField, 5882, 4890);
    Field& credit = money(footer, prefix + QStringLiteral("s_prih"), QStringLiteral("s_prih"), kCreditLeft, 1134);
    Field& debt = money(footer, prefix + QStringLiteral("s_rash"), QStringLiteral("s_rash"), kDebtLeft, 1133);
    for (Field* f : {&name, &credit, &debt}) {
        // The back style goes with the colour: a transparent field would not show its tint.
        f->setBackStyle(report::BackOpaque);
        f->setBackColor(tint);
    }
    // The name is left out, as it shows the group's value and has nothing to sum.
    for (Field* f : {&credit, &debt}) {
        f->setSummaryType(report::SubTotal);
        f->setSummaryRunning(report::RunningGroup);
    }
}

} // namespace

ClientDebtDocuments::ClientDebtDocuments() : ListReport(QStringLiteral("ClientDebtListExt"), QStringLiteral("Client Debt List Extended"))
{
    // Letter on its side is 15840 twips wide; less the two margins of 600 that leaves 14640 for
    // the 13039 of the print width.
    pageSettings()->setPaperSize(1);   // Letter
    pageSettings()->setOrientation(report::OrientationLandscape);
    pageSettings()->setLeftMargin(600);
    pageSettings()->setRightMargin(600);
    pageSettings()->setTopMargin(1440);
    pageSettings()->setBottomMargin(1440);
    setPrintWidth(13039);

    ReportSection& page = addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    page.setHeight(1065);
    // Only the column captions: the report's name is the viewer's title.
    addColumnCaptions(page, kColumns, {567, 496, 8.5, false, 0, 0});

    // Added before the department's group, which makes the partner the outer of the two. The name
    // is printed here once and again on the total line.
    ReportSection& partner = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client_name"));
    partner.setHeight(255);
    addField(partner, QStringLiteral("client_name"), QStringLiteral("client_name"), 0, 0, 3402, 255, 8.5);
    // The header has no height because the department's name is printed in its footer, under the
    // Location caption at 5882.
    addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("name_point")).setHeight(0);

    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(255);
    // Shown as the row gives it, with no lookup of a name for the type.
    addField(detail, QStringLiteral("nakl_type"), QStringLiteral("nakl_type"), 8291, 0, 1134, 283, 8.5);
    addField(detail, QStringLiteral("articl_name"), QStringLiteral("articl_name"), 9425, 0, 1347, 283, 8.5);
    addField(detail, QStringLiteral("s_prih"), QStringLiteral("s_prih"), kCreditLeft, 0, 1134, 283, 8.5).setOutputFormat(QStringLiteral("#,##0.00"));
    addField(detail, QStringLiteral("s_rash"), QStringLiteral("s_rash"), kDebtLeft, 0, 1133, 283, 8.5).setOutputFormat(QStringLiteral("#,##0.00"));
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    // addSubtotals is a free function, so the report's own addMoney and addField reach it through
    // these two functions, which also fix the top, height and font size for both footers. They
    // capture this but are used only inside the constructor.
    const auto money = [this](ReportSection& s, const QString& name, const QString& field, double left, double width) -> Field& {
        return addMoney(s, name, field, left, 0, width, 285, 8.5);
    };
    const auto text = [this](ReportSection& s, const QString& name, const QString& field, double left, double width) -> Field& {
        return addField(s, name, field, left, 0, width, 285, 8.5, report::AlignLeft);
    };
    // The footers were made by addGroup under these names and are looked up here to be filled.
    ReportSection& department = section(QStringLiteral("GroupFooter2"));
    department.setHeight(285);
    addSubtotals(department, QStringLiteral("point_"), QStringLiteral("name_point"), kDepartmentTint, money, text);
    ReportSection& total = section(QStringLiteral("GroupFooter1"));
    total.setHeight(285);
    addSubtotals(total, QStringLiteral("client_"), QStringLiteral("client_name"), kPartnerTint, money, text);

    // Holds no controls and just keeps 360 twips free at the foot of the page.
    addSection(SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(360);
}

void ClientDebtDocuments::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    (void)run;
    // Heights are fitted at this event alone; the others pass without effect.
    if (event != report::SectionEvent::BeforePrint)
        return;
    // Group footers are fitted too, since a long department or partner name can need more than one
    // line.
    if (section.type() == SectionType::Detail || section.type() == SectionType::GroupFooter)
        fitRowHeight(section);
}

} // namespace orv

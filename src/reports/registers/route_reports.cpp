/*
 * Builds two landscape lists about delivery routes, one block per route or per waybill, from fixed
 * column tables and controls that are found again by name. The constructors lay out sections and
 * controls; in a run, dataInitialize resets state, fetchData adjusts each row and its shading, and
 * sectionEvent steps in as sections are formatted or printed. Running values live partly in the
 * layout itself: the waybill's row number is the text of pos_number, and the route's distance is
 * m_routeDistance mirrored into a footer field. Control names thus tie the methods together, so
 * renaming one means changing its lookups too.
 */
#include "reports/registers/route_reports.h"

#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "platform/report/value_format.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// Background of the waybill's unshaded rows; the value is the same whether the colour bytes are
// read in RGB or BGR order.
constexpr int kWhite = 0xFFFFFF;

// The route sheet's columns; the last four are the licence and the contract, their captions bold.
const ListColumn kRouteColumns[] = {
    {"Label95", "№", "pos_number", "", 0, 850, report::AlignLeft},
    {"Label96", "Delivery address", "delive_address", "delive_address", 850, 4536, report::AlignLeft},
    {"Label97", "Client name", "client_name", "client_name", 5386, 3685, report::AlignLeft},
    {"Label99", "distance", "up_point_distance", "up_point_distance", 9071, 1134, report::AlignRight},
    {"Label101", "Licence No.", "Field2", "licence_number", 10205, 1134, report::AlignLeft, nullptr, 0, -1, true},
    {"Label102", "Licence End Date", "Field3", "licence_end_date", 11339, 1133, report::AlignLeft, "dd.mm.yyyy", 0, -1, true},
    {"Label103", "Contract No.", "Field4", "contract_number", 12472, 1134, report::AlignLeft, nullptr, 0, -1, true},
    {"Label104", "Contract End Date", "Field5", "contract_end_date", 13606, 1134, report::AlignLeft, "dd.mm.yyyy", 0, -1, true},
};

// The waybill's columns, as the page header and the waybill's header both caption them. The
// columns without a data column are left blank to be filled in by hand.
const ListColumn kWaybillColumns[] = {
    {"No", "№", "pos_number", "", 0, 567, report::AlignCenter},
    {"DocNumber", "Document No.", "doc_number", "doc_number", 567, 1134, report::AlignLeft, nullptr, 0, -1, true},
    {"Point", "name_point", "point", "point", 1701, 1701, report::AlignLeft, nullptr, 0, -1, true},
    {"Receiver", "Receiver", "client_name", "client_name", 3402, 2976, report::AlignLeft},
    {"Address", "Delivery Address", "delive_address", "delive_address", 6378, 3260, report::AlignLeft},
    {"Fiscal", "F", "fiscal_document", "fiscal_document", 9638, 567, report::AlignCenter, "Yes/No"},
    {"Pko", "PKO", "fldPKO", "", 10205, 850, report::AlignLeft},
    {"ToPay", "К оплате", "sum_opl", "sum_opl", 11055, 992, report::AlignRight, "#,##0.00"},
    {"Osn", "Support. doc-t", "osn", "osn", 12047, 1984, report::AlignLeft},
    {"MoneyK", "Money K", "fldMoneyK", "", 14031, 851, report::AlignLeft},
    {"MoneyVM", "Money VM", "fldMoneyVM", "", 14882, 850, report::AlignLeft},
};

// Each width is the right edge of its table's last column: 14882 + 850 = 15732 here, 13606 + 1134
// = 14740 for the route sheet below. Widening a column means shifting the lefts after it and
// changing the constant as well.
constexpr double kWaybillWidth = 15732;
constexpr double kRouteWidth = 14740;

// The stored "no date" (the zero date) is an empty cell.
void blankZeroDate(report::ReportRun& run, const QString& column)
{
    // A null or unreadable date fails isValid and is left as it is. A valid one is judged by its
    // year alone: 30 December 1899 is emptied, 1 January 1900 stays.
    const QDateTime d = run.field(column).toDateTime();
    if (d.isValid() && d.date().year() < 1900)
        run.setField(column, QVariant());
}

// Picks the section's data cells and passes over labels and the hidden data control. The kind
// check is what makes the static_cast valid, as the cast tests nothing at run time. The list
// borrows its pointers, so it is meant for use on the spot.
QList<Field*> fieldsOf(const ReportSection& section)
{
    QList<Field*> out;
    for (report::ReportControl* c : section.controls())
        if (c->kind() == report::ControlKind::Field)
            out << static_cast<Field*>(c);
    return out;
}

} // namespace

// The route sheet ---------------------------------------------------------------------------

RouteReport::RouteReport() : ListReport(QStringLiteral("RouteReport"), QStringLiteral("Route Report"))
{
    pageSettings()->setOrientation(report::OrientationLandscape);
    pageSettings()->setLeftMargin(720);
    pageSettings()->setRightMargin(720);
    setPrintWidth(kRouteWidth);
    addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader")).setHeight(0);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    // Creates header and footer as a pair keyed on route_number and returns the header; the footer
    // is fetched by name further down.
    ReportSection& route = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("route_number"));
    route.setHeight(1710);
    addLabel(route, QStringLiteral("Label1"), QStringLiteral("Route Report"), 0, 0, 3402, 340, 11.5, report::AlignRight);
    addField(route, QStringLiteral("route_number"), QStringLiteral("route_number"), 3402, 0, 1700, 340, 11.5);
    addLabel(route, QStringLiteral("Label2"), QStringLiteral("Name of route"), 0, 425, 3402, 340, 11.5, report::AlignRight);
    addField(route, QStringLiteral("comment"), QStringLiteral("comment"), 3402, 425, 6803, 340, 11.5);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    addColumns(route, detail, kRouteColumns, {992, 709, 8.5, false, 283, 8.5});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    ReportSection& total = section(QStringLiteral("GroupFooter1"));
    total.setHeight(285);
    addLabel(total, QStringLiteral("Label105"), QStringLiteral("Total distance"), 5669, 0, 3402, 283, 8.5, report::AlignRight, true);
    // Bound to no data column, because sectionEvent writes its text. Left 9071 and width 1134
    // repeat the distance column's, so the sum stands right under the figures it adds up.
    addField(total, QStringLiteral("total_up_point_distance"), QString(), 9071, 0, 1134, 283, 8.5, report::AlignRight, true)
        .setText(QStringLiteral("0"));
    addPageFooter(283);
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1305);
    addSignatureBlock(footer, {283, 992, 0, 4677, 4677, 1559, 6378, 3827});
    // Looks the signature fields up by name, so it has to come after the block that holds them has
    // been added.
    for (const char* name : {"prof_1_person", "prof_2_person", "name_1_person", "name_2_person"})
        controlAs<Field>(QLatin1String(name)).font()->setSize(10);
}

// The base class prepares the run first and the brief variant then trims the finished layout. Any
// other variant keeps the layout as the constructor made it.
void RouteReport::prepareRun(Context& ctx, const BuiltInRunInfo& info)
{
    ListReport::prepareRun(ctx, info);
    if (info.variant != kVariantBrief)
        return;
    // Caption and cell are separate controls, so each hidden column needs two names here: Label101
    // to Label104 in the route's header, Field2 to Field5 in the rows.
    for (const char* name : {"Label101", "Label102", "Label103", "Label104", "Field2", "Field3", "Field4", "Field5"})
        control(QLatin1String(name)).setVisible(false);
    // The printer's own orientation, which is portrait; the page as wide as the distance column
    // reaches.
    pageSettings()->setOrientation(report::OrientationPortrait);
    // Measured from the caption instead of being written as a number: 9071 + 1134 = 10205, which
    // is exactly where the first hidden column begins.
    const report::ReportControl& distance = control(QStringLiteral("Label99"));
    setPrintWidth(distance.left() + distance.width());
}

void RouteReport::dataInitialize(report::ReportRun& run)
{
    readAlternateRows();
    fillSignatures(run);
    // Starts the run from nothing; the group header clears the sum again for each route.
    m_routeDistance = 0;
}

void RouteReport::fetchData(report::ReportRun& run)
{
    // The dates are emptied while the row is being fetched, before its cells are printed with
    // their dd.mm.yyyy format.
    blankZeroDate(run, QStringLiteral("licence_end_date"));
    blankZeroDate(run, QStringLiteral("contract_end_date"));
    shadeWithFontColor(run);
    flipRowFlag();
}

void RouteReport::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    auto& total = controlAs<Field>(QStringLiteral("total_up_point_distance"));
    if (section.type() == SectionType::GroupHeader && event == report::SectionEvent::BeforePrint) {
        // The row that opens the route is fetched before its header prints: its number becomes 1.
        m_routeDistance = 0;
        // The text is cleared with the sum, since it is otherwise rewritten only after a row has
        // printed.
        total.setText(QStringLiteral("0"));
        controlAs<Field>(QStringLiteral("pos_number")).setText(QStringLiteral("1"));
        return;
    }
    if (section.type() != SectionType::Detail)
        return;
    if (event == report::SectionEvent::BeforePrint) {
        fitRowHeight(section);
    } else if (event == report::SectionEvent::AfterPrint) {
        // The route's distance sums the points' own distances, not their printed texts, so a
        // decimal comma of the locale cannot cut one short.
        m_routeDistance += run.field(QStringLiteral("up_point_distance")).toDouble();
        // Rewritten after every row because the code does not know which row is the route's last.
        // Just the text is formatted for the locale; the sum itself stays a number, and an empty
        // distance adds 0 to it.
        total.setText(report::formatValue(m_routeDistance, QString(), run.locale()));
    }
}

// The route waybill -------------------------------------------------------------------------

RouteListReport::RouteListReport() : ListReport(QStringLiteral("RouteListReport"), QStringLiteral("Route List Report"))
{
    pageSettings()->setOrientation(report::OrientationLandscape);
    pageSettings()->setLeftMargin(540);
    pageSettings()->setRightMargin(540);
    setPrintWidth(kWaybillWidth);

    ReportSection& pageHeader = addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    pageHeader.setHeight(555);
    ReportSection& waybill = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("route_list_number"));
    waybill.setHeight(2085);
    // Right-aligned, so that a caption ends where its value begins: Label1 covers 0 to 3402 and
    // route_list_number starts at 3402. Moving a value means adjusting its caption's width.
    const auto caption = [this](ReportSection& s, const QString& name, const char* text, double left, double top, double width, bool bold,
                                double points = 10) {
        return &addLabel(s, name, QLatin1String(text), left, top, width, 283, points, report::AlignRight, bold);
    };
    caption(waybill, QStringLiteral("Label1"), "Route Report No.", 0, 0, 3402, true);
    addField(waybill, QStringLiteral("route_list_number"), QStringLiteral("route_list_number"), 3402, 0, 2976, 283, 10, report::AlignLeft, true);
    caption(waybill, QStringLiteral("Label2"), "On Date", 6378, 0, 3260, true);
    // The long date reaches under the right-aligned "Route", which leaves that room free.
    addField(waybill, QStringLiteral("route_list_date_utv"), QStringLiteral("route_list_date_utv"), 9638, 0, 1984, 283, 10, report::AlignLeft, true)
        .setOutputFormat(QStringLiteral("dd mmmm yyyy"));
    caption(waybill, QStringLiteral("Label3"), "Route", 11055, 0, 992, true);
    // Subtracting the left from kWaybillWidth runs the field to the right edge, here 15732 - 12047
    // = 3685.
    addField(waybill, QStringLiteral("comment"), QStringLiteral("comment"), 12047, 0, kWaybillWidth - 12047, 283, 10, report::AlignLeft, true);
    caption(waybill, QStringLiteral("Label4"), "Car", 0, 567, 1701, false);
    addField(waybill, QStringLiteral("model"), QStringLiteral("model"), 1701, 567, 4677, 283, 10);
    caption(waybill, QStringLiteral("Label5"), "Registration Number", 6378, 567, 3827, false);
    addField(waybill, QStringLiteral("reg_number"), QStringLiteral("reg_number"), 10205, 567, 1842, 283, 10);
    addField(waybill, QStringLiteral("expeditor"), QStringLiteral("expeditor"), 12047, 567, kWaybillWidth - 12047, 283, 10);
    caption(waybill, QStringLiteral("Label6"), "osn", 0, 915, 2505, false);
    addField(waybill, QStringLiteral("route_list_osn"), QStringLiteral("route_list_osn"), 2505, 915, kWaybillWidth - 2505, 283, 10);

    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(240);
    // One table is captioned twice, in the page header and in the waybill's header; the ph and gh
    // arguments tell the two sets of labels apart. Both sets and the cells below share the table's
    // lefts and widths, so they stay in line.
    addColumnCaptions(pageHeader, kWaybillColumns, {0, 567, 8.5, false, 240, 8, ColumnRule::Box, report::AlignCenter}, QStringLiteral("ph"));
    addColumnCaptions(waybill, kWaybillColumns, {1276, 850, 8.5, false, 240, 8, ColumnRule::Box, report::AlignCenter}, QStringLiteral("gh"));
    addColumnCells(detail, kWaybillColumns, {0, 0, 0, false, 240, 8});
    // Every cell draws its own border, which is why sectionEvent evens out the heights before a
    // row prints.
    for (Field* f : fieldsOf(detail)) {
        f->border()->setAllStyles(1);
        // Opaque by design, so that the shade of every second row shows.
        f->setBackStyle(report::BackOpaque);
        f->setBackColor(kWhite);
    }
    // Starting value of a counter kept in the control's own text: fetchData reads it back as a
    // number, so nothing but digits may be put here.
    controlAs<Field>(QStringLiteral("pos_number")).setText(QStringLiteral("1"));
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    ReportSection& end = section(QStringLiteral("GroupFooter1"));
    end.setHeight(1425);
    caption(end, QStringLiteral("Label7"), "Total Distance", 0, 0, 3402, false);
    // Distance and weight are read from their own columns; nothing here sums them over the rows,
    // unlike the route sheet's total.
    addMoney(end, QStringLiteral("distance"), QStringLiteral("distance"), 3402, 0, 2976, 283, 10);
    caption(end, QStringLiteral("Label8"), "Total Weight", 0, 283, 3402, false);
    addMoney(end, QStringLiteral("weight"), QStringLiteral("weight"), 3402, 283, 2976, 283, 10);
    caption(end, QStringLiteral("Label9"), "Total Distance (Fact)", 0, 992, 3402, false);
    // Draws a level rule to write on. Line1 runs from 3402 to 6378, the same span as the distance
    // and weight values above it.
    const auto line = [&end](const QString& name, double x1, double x2, double y) {
        auto& l = end.add<report::Line>(name);
        l.setX1(x1);
        l.setX2(x2);
        l.setY1(y);
        l.setY2(y);
    };
    line(QStringLiteral("Line1"), 3402, 6378, 1276);
    addLabel(end, QStringLiteral("Label10"), QStringLiteral("Forwarder"), 6520, 992, 1417, 283, 10);
    line(QStringLiteral("Line2"), 7937, 10063, 1276);
    addLabel(end, QStringLiteral("Label11"), QStringLiteral("Cashier"), 10205, 992, 1417, 283, 10);
    line(QStringLiteral("Line3"), 11622, 13748, 1276);
    // Boxes for the sums taken, written in by hand.
    const auto box = [&end](const QString& name, double left, double top, double width) {
        auto& b = end.add<report::Shape>(name);
        b.setRect(QRectF(left, top, width, 425));
    };
    // The boxes stand under columns of the table: this one spans F and PKO, 567 + 850 = 1417, and
    // the others form two rows under Money K and Money VM. If those columns move, these numbers
    // must follow.
    box(QStringLiteral("Shape1"), 9638, 0, 1417);
    box(QStringLiteral("Shape2"), 14031, 0, 851);
    box(QStringLiteral("Shape3"), 14882, 0, 850);
    box(QStringLiteral("Shape4"), 14031, 425, 851);
    box(QStringLiteral("Shape5"), 14882, 425, 850);
    addPageFooter(283);
}

void RouteListReport::dataInitialize(report::ReportRun& run)
{
    (void)run;
    readAlternateRows();
}

void RouteListReport::fetchData(report::ReportRun& run)
{
    (void)run;
    auto& number = controlAs<Field>(QStringLiteral("pos_number"));
    // Counts every fetched row, including the first of a waybill, whose number the group header
    // then puts back to 1. The rows after it become 2, 3 and so on.
    number.setText(QString::number(number.text().toLongLong() + 1));
    // Shaded or white, but the background style stays the layout's own: only with shading
    // off does it become transparent.
    for (Field* f : fieldsOf(detailSection())) {
        f->setForeColor(setting::read(ctx(), setting::ReportFontColor));
        // The colour is set on each row in both cases, because the same controls print every row
        // and would otherwise keep the shade of the one before.
        f->setBackColor(rowShaded() ? shadeColor() : kWhite);
        if (!alternateRows())
            f->setBackStyle(report::BackTransparent);
    }
    // Turned last, so that the row just coloured used the flag as it stood and the next one gets
    // the opposite.
    flipRowFlag();
}

void RouteListReport::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    if (section.type() == SectionType::GroupHeader && event == report::SectionEvent::Format) {
        run.addTocEntry(run.field(QStringLiteral("route_list_number")).toString());
        // After a waybill of five documents, fetching the next waybill's first row has already
        // made this 6; resetting it here lets that row print as 1.
        controlAs<Field>(QStringLiteral("pos_number")).setText(QStringLiteral("1"));
        return;
    }
    // The first page has the captions in the waybill's header; later pages repeat them above
    // the rows.
    if (section.type() == SectionType::PageHeader && event == report::SectionEvent::Format) {
        // Set in both directions, as one section object serves all pages: what page 1 hides must
        // be switched on again for page 2.
        const bool shown = run.pageNumber() > 1;
        for (report::ReportControl* c : section.controls())
            c->setVisible(shown);
        section.setVisible(shown);
        return;
    }
    // Stretches each cell to the height of its row, so that the borders of cells with short text
    // reach down as far as those of the tallest.
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        for (Field* f : fieldsOf(section))
            f->setHeight(section.height());
}

} // namespace orv

/*
 * Lays out and runs two route reports: the goods of a route waybill, by location, and the payments
 * and returns on an agent's route, by client. Each constructor builds the bands; dataInitialize
 * then declares the computed row fields and creates the ReportFunctions object that later steps
 * call, so it has to run before any row is fetched or band printed. For goods, fetchData splits a
 * quantity into whole packs and a remainder, and the band events fetch the invoice list. For
 * payments, fetchData looks up what was returned and paid against each document. In both,
 * sectionEvent does its work at BeforePrint only.
 */
#include "reports/registers/route_list_reports.h"

#include <cmath>

#include "common/prices/rounding.h"
#include "db/decimal_round.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/report_functions.h"
#include "workstation/context.h"
#include "db/best_effort.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// One screen pixel, in twips.
constexpr double kPixel = 15;

// Document types that settle a sale: purchase invoices and return reports take goods back,
// pay-in slips bring its money.
constexpr int kPurchaseInvoice = 1;
// fetchData adds this type's sum to that of the purchase invoices to get the goods returned.
constexpr int kReturnReport = 16;
// Kept apart from the two types above: its sum fills the paid column alone.
constexpr int kPayInSlip = 7;

// calc_kol_pak and kol_add are worked out in fetchData; the cells only show them. The packs column
// (6803, 851) and the kol column (9071, 992) have the same left and width as the constants for the
// totals below, so a column moved here needs those changed too, or its totals no longer stand
// under it.
const ListColumn kGoodsColumns[] = {
    {"Label11", "Category", "kat_name", "kat_name", 0, 2409, report::AlignLeft},
    {"Label12", "Description", "tovar_name", "tovar_name", 2409, 3685, report::AlignLeft},
    {"Label13", "izmer_name", "izmer_name", "izmer_name", 6094, 709, report::AlignLeft},
    {"Label14", "kol_pak", "calc_kol_pak", "calc_kol_pak", 6803, 851, report::AlignRight},
    {"Label15", "kol_in_pak", "kol_in_pak", "kol_in_pak", 7654, 708, report::AlignRight},
    {"Label16", "kol_add", "kol_add", "kol_add", 8362, 709, report::AlignRight},
    {"Label17", "kol", "Sum-kol", "Sum-kol", 9071, 992, report::AlignRight},
};

// The client's name heads its group, above its column.
const ListColumn kPaymentColumns[] = {
    {"Label11", "Client name", "", "", 0, 3260, report::AlignLeft},
    {"Label12", "Delivery address", "delive_address", "delive_address", 3260, 5527, report::AlignLeft},
    {"Label13", "Total in Sale Prices", "sum_vzr", "sum_vzr", 8787, 1134, report::AlignRight, "#,##0.00"},
    {"Label14", "Goods Returned", "sum_return", "sum_return", 9921, 1134, report::AlignRight, "#,##0.00"},
    {"Label15", "Paided Amount", "payed_sum", "payed_sum", 11055, 1134, report::AlignRight, "#,##0.00"},
    {"Label16", "sum_to_payment", "sum_opl", "sum_opl", 12189, 1134, report::AlignRight, "#,##0.00"},
    {"Label17", "Document N", "doc_number", "doc_number", 13323, 850, report::AlignLeft},
    {"Label18", "date_utv", "date_utv", "date_utv", 14173, 992, report::AlignLeft, "dd.mm.yyyy"},
};

// The route waybill's totals: left and width as laid out.
constexpr double kPacksLeft = 6803, kPacksWidth = 851, kUnitsLeft = 9071, kUnitsWidth = 992;

// Changes the field it is given in place and is applied to the totals of both footers, so location
// and waybill totals differ only in the footer they stand in.
void subtotal(Field& f)
{
    f.setSummaryType(report::SubTotal);
    f.setSummaryRunning(report::RunningGroup);
}

} // namespace

// The goods of a route waybill ---------------------------------------------------------------

RouteListGoodsReport::RouteListGoodsReport()
    : ListReport(QStringLiteral("RouteListTovarReport"), QStringLiteral("Route List Goods Report"))
{
    pageSettings()->setLeftMargin(720);
    pageSettings()->setRightMargin(720);
    // 10290 twips and two margins of 720 make 11730, within the 11906 of an A4 sheet.
    setPrintWidth(10290);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    // The waybill is the outer group. Its header has no height and shows nothing, but sectionEvent
    // fetches the invoice list when it comes up, so the band cannot be dropped.
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("route_list_number")).setHeight(0);
    // Everything that heads the page stands in the location group, so number, route, invoice list
    // and captions are repeated for each location.
    ReportSection& head = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("name_point"));
    head.setHeight(2490);
    addLabel(head, QStringLiteral("name_pointlabel"), QStringLiteral("Location"), 0, 0, 3500, 283, 8.5, report::AlignRight);
    addField(head, QStringLiteral("name_point"), QStringLiteral("name_point"), 3495, 0, 6795, 283, 8.5, report::AlignLeft, true);
    addLabel(head, QStringLiteral("Label1"), QStringLiteral("Goods Report for Route List No."), 0, 283, 4961, 340, 10, report::AlignRight);
    addField(head, QStringLiteral("route_list_number"), QStringLiteral("route_list_number"), 4961, 283, 2268, 340, 10);
    addLabel(head, QStringLiteral("Label2"), QStringLiteral("Route"), 0, 709, 1701, 283, 10, report::AlignRight, true);
    addField(head, QStringLiteral("comment"), QStringLiteral("comment"), 1701, 709, 5953, 283, 10);
    addField(head, QStringLiteral("osn"), QStringLiteral("osn"), 0, 992, 6803, 283, 8.5);
    addField(head, QStringLiteral("date_utv"), QStringLiteral("date_utv"), 6803, 992, 3260, 283, 8.5, report::AlignCenter, true)
        .setOutputFormat(QStringLiteral("dd-mmm-yyyy"));
    addLabel(head, QStringLiteral("Label3"), QStringLiteral("SI List"), 0, 1417, 2835, 283, 8.5, report::AlignRight);
    // Bound to no column: sectionEvent writes its text once per waybill.
    addField(head, QStringLiteral("nakl_perech"), QString(), 2835, 1417, 7228, 709, 8);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    addColumns(head, detail, kGoodsColumns, {2126, 364, 8, false, 283, 8});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    ReportSection& location = section(QStringLiteral("GroupFooter2"));
    location.setHeight(270);
    addLabel(location, QStringLiteral("Label4"), QStringLiteral("Location Bottom Line"), 0, 0, 6094, 255, 8.5);
    // The pack totals add up Sum-kol_pak, not the calc_kol_pak printed on the lines above, so a
    // change to the rounding in fetchData does not reach them.
    subtotal(addField(location, QStringLiteral("Field8"), QStringLiteral("Sum-kol_pak"), kPacksLeft, 0, kPacksWidth, 255, 8.5, report::AlignRight, true));
    subtotal(addField(location, QStringLiteral("Field7"), QStringLiteral("Sum-kol"), kUnitsLeft, 0, kUnitsWidth, 255, 8.5, report::AlignRight, true));

    ReportSection& waybill = section(QStringLiteral("GroupFooter1"));
    waybill.setHeight(1920);
    addLabel(waybill, QStringLiteral("Label5"), QStringLiteral("Bottom Line"), 0, 0, 6094, 255, 8.5, report::AlignLeft, true);
    subtotal(addField(waybill, QStringLiteral("Field6"), QStringLiteral("Sum-kol_pak"), kPacksLeft, 0, kPacksWidth, 255, 8.5, report::AlignRight, true));
    subtotal(addField(waybill, QStringLiteral("Field5"), QStringLiteral("Sum-kol"), kUnitsLeft, 0, kUnitsWidth, 255, 8.5, report::AlignRight, true));
    const struct {
        const char* label;
        const char* caption;
        double top;
        bool bold;
    } signers[] = {{"Label6", "Storekeeper", 450, false}, {"Label7", "Senior Freight Forwarder", 990, true}, {"Label8", "Freight Forwarder", 1530, true}};
    int n = 1;
    for (const auto& s : signers) {
        addLabel(waybill, QLatin1String(s.label), QLatin1String(s.caption), 0, s.top, 3600, 283, 10, report::AlignLeft, s.bold);
        auto& line = waybill.add<report::Line>(QStringLiteral("Line%1").arg(n++));
        line.setX1(3690);
        line.setX2(7110);
        line.setY1(s.top + 360);
        line.setY2(s.top + 360);
    }
    addPageFooter(283);
}

// Defined here, where report_functions.h is included, because deleting the object m_functions
// holds needs the complete type.
RouteListGoodsReport::~RouteListGoodsReport() = default;

// For the whole-waybill variant the split by location is taken out: the inner group loses its key,
// and the location's name, its label and its totals are hidden. There is no branch that restores
// them, so a layout prepared this way is good for that variant only.
void RouteListGoodsReport::prepareRun(Context& ctx, const BuiltInRunInfo& info)
{
    ListReport::prepareRun(ctx, info);
    if (info.variant != kVariantWhole)
        return;
    // The header itself stays visible, since it also carries the waybill number, the route, the
    // invoice list and the column captions.
    section(QStringLiteral("GroupHeader2")).setDataField(QString());
    ReportSection& locationTotals = section(QStringLiteral("GroupFooter2"));
    locationTotals.setDataField(QString());
    locationTotals.setVisible(false);
    auto& location = controlAs<Field>(QStringLiteral("name_point"));
    location.setDataField(QString());
    location.setVisible(false);
    control(QStringLiteral("name_pointlabel")).setVisible(false);
}

void RouteListGoodsReport::dataInitialize(report::ReportRun& run)
{
    run.addRowField(QStringLiteral("calc_kol_pak"));
    run.addRowField(QStringLiteral("kol_add"));
    // Made anew for each run, as it takes that run's period and currency.
    m_functions = std::make_unique<ReportFunctions>(ctx(), runInfo().start, runInfo().end, runInfo().secondCurrency);
}

void RouteListGoodsReport::fetchData(report::ReportRun& run)
{
    // Whole packs are rounded down, so a negative quantity gives a negative count of packs and
    // a remainder of at least nought; noise of the division is stripped before rounding.
    const QVariant quantity = run.field(QStringLiteral("Sum-kol"));
    const QVariant perPack = run.field(QStringLiteral("kol_in_pak"));
    QVariant packs;
    QVariant rest;
    // If either the quantity or the pack size is null, both results stay null and the two cells
    // have nothing to show.
    if (!quantity.isNull() && !perPack.isNull()) {
        const double kol = quantity.toDouble();
        const double size = perPack.toDouble();
        if (size != 0) {
            // 25 units in packs of 10 give 2 packs and 5 over; -25 gives -3 packs and 5 over,
            // since -30 + 5 = -25. The clean-up matters with fractions: 0.3 / 0.1 comes out just
            // under 3 in floating point, and floor alone would make it 2.
            const double whole = std::floor(corr_op(ctx(), kol / size, kNineDecimals));
            packs = whole;
            rest = corr_op(ctx(), kol - whole * size, kNineDecimals);
        } else {
            // With a pack size of 0 there is nothing to divide by: the pack count stays null and
            // the whole quantity is shown as the remainder.
            rest = kol;
        }
    }
    // Both fields are written on every row, null included, so a row without a pack size does not
    // keep the figures of the one before.
    run.setField(QStringLiteral("calc_kol_pak"), packs);
    run.setField(QStringLiteral("kol_add"), rest);
}

void RouteListGoodsReport::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    if (event != report::SectionEvent::BeforePrint)
        return;
    // The group sections are told apart by name, as their type alone would not separate waybill
    // from location.
    if (section.objectName() == QLatin1String("GroupHeader1")) {
        const int waybill = run.field(QStringLiteral("route_list_number")).toInt();
        // The target field stands in the inner header, GroupHeader2, which follows this one, so
        // the text is ready before the first location prints. Fetching it here asks for the list
        // once per waybill, not once per location.
        controlAs<Field>(QStringLiteral("nakl_perech")).setText(m_functions->NaklPerechByRouteList(waybill));
    } else if (section.type() == SectionType::Detail) {
        fitRowHeight(section);
    } else if (section.objectName() == QLatin1String("GroupFooter1")) {
        // A pixel in from the left with the right edge kept, from the layout's values, so every
        // waybill's totals sit alike.
        controlAs<Field>(QStringLiteral("Field6")).setRect(QRectF(kPacksLeft + kPixel, 0, kPacksWidth - kPixel, 255));
        // The packs total runs from 6818 to 7654 and this one from 9086 to 10063, the right edges
        // of their columns.
        controlAs<Field>(QStringLiteral("Field5")).setRect(QRectF(kUnitsLeft + kPixel, 0, kUnitsWidth - kPixel, 255));
    }
}

// The payments and returns on an agent's route ------------------------------------------------

RoutePaymentsReport::RoutePaymentsReport() : ListReport(QStringLiteral("RouteOplReport"), QStringLiteral("Route Payments Report"), QStringLiteral("RouteOplReport"))
{
    pageSettings()->setOrientation(report::OrientationLandscape);
    pageSettings()->setLeftMargin(720);
    pageSettings()->setRightMargin(720);
    // 15165 twips and the two margins make 16605, within the 16838 of A4 on its side.
    setPrintWidth(15165);
    addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader")).setHeight(0);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    // The agent and route groups are given no key field, so only client_name starts a new group;
    // agent and route head the report as a whole.
    ReportSection& agent = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString());
    agent.setHeight(420);
    addLabel(agent, QStringLiteral("Label1"), QStringLiteral("Commercial Agent"), 0, 0, 4110, 340, 11.5, report::AlignRight);
    addField(agent, QStringLiteral("agent_name"), QStringLiteral("agent_name"), 4110, 0, 8646, 340, 11.5);
    ReportSection& route = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QString());
    route.setHeight(1276);
    addLabel(route, QStringLiteral("Label2"), QStringLiteral("Name of route"), 0, 0, 3260, 283, 8.5, report::AlignRight);
    addField(route, QStringLiteral("comment"), QStringLiteral("comment"), 3260, 0, 5527, 283, 8.5);
    addLabel(route, QStringLiteral("Label3"), QStringLiteral("Day Of Route"), 0, 283, 3260, 283, 8.5, report::AlignRight);
    addField(route, QStringLiteral("day_of_route"), QStringLiteral("day_of_route"), 3260, 283, 5527, 283, 8.5);
    ReportSection& client = addGroup(QStringLiteral("GroupHeader3"), QStringLiteral("GroupFooter3"), QStringLiteral("client_name"));
    client.setHeight(285);
    addField(client, QStringLiteral("client_name"), QStringLiteral("client_name"), 0, 0, 3260, 285, 8.5, report::AlignLeft, true);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    // The captions go into the route heading and the cells into the detail band. The last column
    // ends at 14173 + 992 = 15165, the full print width.
    addColumns(route, detail, kPaymentColumns, {709, 567, 8.5, true, 283, 8.5, ColumnRule::Box, report::AlignCenter});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);
    section(QStringLiteral("GroupFooter3")).setHeight(0);
    section(QStringLiteral("GroupFooter2")).setHeight(0);
    ReportSection& totals = section(QStringLiteral("GroupFooter1"));
    totals.setHeight(285);
    Field& sales = addMoney(totals, QStringLiteral("Field1"), QStringLiteral("sum_vzr"), 8787, 0, 1134, 283, 8.5);
    // Starts at 9921, under the returns column, and runs to 13323, the right edge of the sum_opl
    // column. The amount is therefore in line with its own column and has the width of three for a
    // large total.
    Field& toPay = addMoney(totals, QStringLiteral("Field2"), QStringLiteral("sum_opl"), 9921, 0, 13323 - 9921, 283, 8.5);
    for (Field* f : {&sales, &toPay}) {
        f->font()->setBold(true);
        // A grand total in the agent's footer is right because that group does not break; with a
        // key on the group these would have to become subtotals.
        f->setSummaryType(report::GrandTotal);
    }
    addPageFooter(283);
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1695);
    addSignatureBlock(footer, {709, 1417, 4110, 6378, 10488, 1134, 11622, 3402});
}

RoutePaymentsReport::~RoutePaymentsReport() = default;

void RoutePaymentsReport::dataInitialize(report::ReportRun& run)
{
    readAlternateRows();
    fillSignatures(run);
    showProgressPane();
    // Only the two fields that fetchData computes are declared; the other amounts are not set by
    // this class.
    run.addRowField(QStringLiteral("sum_return"));
    run.addRowField(QStringLiteral("payed_sum"));
    m_functions = std::make_unique<ReportFunctions>(ctx(), runInfo().start, runInfo().end, runInfo().secondCurrency);
}

// Display-only steps (BestEffort): one that fails leaves what it would have set and the row prints.
void RoutePaymentsReport::fetchData(report::ReportRun& run)
{
    // PayedSumByType takes the currency as a number: 1 for the second, 0 for the home currency.
    const int second = runInfo().secondCurrency ? 1 : 0;
    // The document's payments, or the run ends: no row prints the payments of the row before.
    const int doc = run.field(QStringLiteral("nakl_number")).toInt();
    // Adding two sums can leave a trace in the last digits, as 0.1 + 0.2 does, so the result is
    // cleaned. The paid sum below is a single figure and is stored as it comes.
    run.setField(QStringLiteral("sum_return"),
                 roundNoise(m_functions->PayedSumByType(doc, second, kPurchaseInvoice) + m_functions->PayedSumByType(doc, second, kReturnReport)));
    run.setField(QStringLiteral("payed_sum"), m_functions->PayedSumByType(doc, second, kPayInSlip));
    BestEffort([&] { shadeWithFontColor(run); });
    // Outside the guarded step, so a failed shade does not stop the alternation.
    flipRowFlag();
    showProgress(run);
}

void RoutePaymentsReport::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    (void)run;
    if (event != report::SectionEvent::BeforePrint)
        return;
    if (section.objectName() == QLatin1String("GroupHeader3")) {
        // The client's name field takes the full height of its band. If this fails the field keeps
        // the height it had.
        BestEffort([&] {
            for (report::ReportControl* c : section.controls())
                if (c->kind() == report::ControlKind::Field)
                    c->setHeight(section.height());
        });
    } else if (section.type() == SectionType::Detail) {
        fitRowHeight(section);
    }
}

} // namespace orv

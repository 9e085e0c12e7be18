/*
 * Builds four document registers from one class: the constructor lays out title, columns, totals
 * and signatures from the form's row in a geometry table, or hands over to a separate landscape
 * layout for sales with payments. Variants without purchase sums then rearrange those controls by
 * name, before the run for sales and transfers and at its start for purchases. During the run
 * dataInitialize fills the heading, fetchData figures and shades a row, and sectionEvent fits the
 * row's height just before it prints. The control names set in the constructor are therefore the
 * contract the later steps rely on.
 */
#include "reports/registers/document_list.h"

#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "workstation/context.h"
#include "db/best_effort.h"

#include <algorithm>

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// The places of one layout, in twips.
struct Geometry {
    // The constructor hands name, title and tag to ListReport in this order; the title is also
    // printed as the heading, and total is the caption beside the footer sums.
    const char* name;
    const char* title;
    const char* tag;
    const char* total;
    // The header must hold the captions too, because these lists put them in the report header:
    // for sales 992 + 425 = 1417 against a height of 1410.
    double headerHeight, detailHeight, footerHeight;
    double titleWidth;
    double period[8];        // caption left/width, label left/width, field left/width, tops
    double captionsTop, captionsHeight;
    double columns[7][2];    // Date, Document No., Supplier, Receiver, Support. doc-t, Summa_opt, Summa_rozn
    // Passed to addSignatureBlock slot by slot, so the order of the numbers matters and not just
    // their values.
    double signature[8];
};

// geometryOf picks these rows by index, so their order is fixed: sales, purchases, transfers. The
// initialisers are positional as well; a member added to Geometry in the middle shifts the numbers
// after it in each row.
const Geometry kGeometry[] = {
    {"SI_List", "SI List", "SI List", "Total", 1410, 255, 1650, 5528, {6236, 4252, 5528, 708, 6236, 4252, 283, 567}, 992, 425,
     {{0, 992}, {992, 851}, {1843, 2267}, {4110, 2126}, {6236, 2126}, {8362, 992}, {9354, 1134}},
     {567, 1276, 0, 4110, 4110, 2126, 6236, 4252}},
    {"PI_List", "GRR List", "PI_List", "PI Total", 1260, 225, 1425, 5500, {6500, 3800, 5500, 1000, 6500, 3800, 285, 570}, 850, 426,
     {{0, 992}, {992, 709}, {1701, 2409}, {4100, 2200}, {6300, 2000}, {8300, 1100}, {9400, 1100}},
     {423, 1123, 0, 4615, 4635, 1650, 6310, 3890}},
    {"GTN_List", "GTN List", "GTN_List", "GTN Total", 1515, 270, 1425, 6236, {7370, 3118, 6236, 1134, 7370, 3118, 283, 567}, 992, 567,
     {{0, 850}, {850, 709}, {1559, 2551}, {4110, 2126}, {6236, 1984}, {8220, 1134}, {9354, 1134}},
     {425, 1134, 0, 4110, 4110, 2126, 6236, 4252}},
};

// The default branch serves Sales. The payments form would land there too, but the constructor
// gives it its own name, title and tag and returns before it needs a geometry.
const Geometry& geometryOf(DocumentList::Form form)
{
    switch (form) {
    case DocumentList::Form::Purchases: return kGeometry[1];
    case DocumentList::Form::Transfers: return kGeometry[2];
    default: return kGeometry[0];
    }
}

// The portrait lists are wider than A4 leaves between margins of an inch; their sides narrow
// so the columns keep their widths on the paper.
constexpr double kPortraitSideMargin = 700;

// The columns in the geometry's order, placed by the layout's geometry; the supplier's and the
// receiver's cells are set by the list.
const ListColumn kColumns[] = {
    {"Label1_date", "Date", "date_utv", "date_utv", 0, 0, report::AlignLeft, "dd.mm.yyyy"},
    {"Label_doc", "Document No.", "doc_number", "doc_number", 0, 0},
    {"Label_supplier", "Supplier", nullptr, nullptr, 0, 0},
    {"Label_receiver", "Receiver", nullptr, nullptr, 0, 0},
    {"Label_osn", "Support. doc-t", "Field2", "osn", 0, 0},
    {"Label93", "Summa_opt", "Field3", "s_opt", 0, 0, report::AlignRight, "#,##0.00"},
    {"Label104", "Summa_rozn", "Field4", "s_rozn", 0, 0, report::AlignRight, "#,##0.00"},
};

} // namespace

// The base is constructed before m_form is set, so the initialisers test the parameter and not the
// member. ListReport gets its names here, while sections and controls are added in the body.
DocumentList::DocumentList(Form form)
    : ListReport(form == Form::SalesPayments ? QStringLiteral("SI_List_Control") : QLatin1String(geometryOf(form).name),
                 form == Form::SalesPayments ? QStringLiteral("SI List with Check Payment") : QLatin1String(geometryOf(form).title),
                 form == Form::SalesPayments ? QStringLiteral("SI List") : QLatin1String(geometryOf(form).tag)),
      m_form(form)
{
    // The payments layout is complete in itself; going on after it would add the same sections and
    // control names a second time.
    if (form == Form::SalesPayments) {
        buildPaymentsLayout();
        return;
    }
    const Geometry& g = geometryOf(form);
    // The width ends where the last column ends, so changing that column's place in the table
    // moves the print width with it: for sales 9354 + 1134 = 10488.
    setPrintWidth(g.columns[6][0] + g.columns[6][1]);
    // A4 is about 11906 twips wide, so two margins of 700 leave 10506, just enough for the widest
    // list, purchases with 9400 + 1100 = 10500. A wider column or margin would overrun the page.
    pageSettings()->setLeftMargin(kPortraitSideMargin);
    pageSettings()->setRightMargin(kPortraitSideMargin);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(g.headerHeight);
    addTitle(header, QLatin1String(g.title), g.titleWidth, 850);
    addPeriodBlock(header, {g.period[0], g.period[1], g.period[2], g.period[3], g.period[4], g.period[5], g.period[6], g.period[7]});
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(g.detailHeight);
    // A sales invoice and a transfer note show their own department as the supplier and the
    // client or receiving department as the receiver; a purchase invoice its supplier first and
    // the receiving department second.
    const bool sales = form != Form::Purchases;
    // A copy for this list, since kColumns is shared and constant and has no places or party
    // bindings of its own. Columns 2 and 3 hold null pointers until they are set below, so
    // addColumns must come after that.
    ListColumn columns[7];
    for (int i = 0; i < 7; ++i) {
        columns[i] = kColumns[i];
        columns[i].left = g.columns[i][0];
        columns[i].width = g.columns[i][1];
    }
    // Control names and captions cross over here: in the sales and transfer lists the control
    // called "receiver" stands under the Supplier caption and shows name_point. Look at the bound
    // column, not at the control's name, when changing either cell.
    columns[2].control = sales ? "receiver" : "supplier";
    columns[2].column = sales ? "name_point" : "client_name";
    columns[3].control = sales ? "supplier" : "receiver";
    columns[3].column = sales ? "client_name" : "name_point";
    addColumns(header, detail, columns, {g.captionsTop, g.captionsHeight, 8.5, true, 283, 8});
    controlAs<Field>(QStringLiteral("date_utv")).setHeight(285);
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageFooter(240);

    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(g.footerHeight);
    // The caption runs from the left edge up to the purchase-sum column and is right-aligned, so
    // it ends right beside the first total.
    addLabel(footer, QStringLiteral("lblTotal"), QLatin1String(g.total), 0, 0, g.columns[5][0], 255, 8.5, report::AlignRight, true);
    // The order matches columns 5 and 6 of the geometry, purchase sums first, so each total stands
    // under its column. dropPurchaseSums finds both fields by these names.
    const char* const totals[][2] = {{"summa_total", "s_opt"}, {"Field5", "s_rozn"}};
    for (int i = 0; i < 2; ++i) {
        Field& total = addMoney(footer, QLatin1String(totals[i][0]), QLatin1String(totals[i][1]), g.columns[5 + i][0], 0, g.columns[5 + i][1], 255, 8.5);
        total.setSummaryType(report::GrandTotal);
        total.font()->setBold(true);
    }
    const double* s = g.signature;
    addSignatureBlock(footer, {s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]});
}

// Figures are written out here and not taken from the geometry table, as this list has its own
// columns: no purchase sum, but the paid sum and the overdue days. There is no Field3, Label93 or
// summa_total, so dropPurchaseSums must not be called on this layout.
void DocumentList::buildPaymentsLayout()
{
    pageSettings()->setOrientation(report::OrientationLandscape);
    // Sets the four margins alike by calling each setter through its member pointer. Landscape A4
    // is about 16838 twips wide; less 2 × 720 that leaves 15398 for the print width of 15307.
    for (auto set : {&report::PageSettings::setLeftMargin, &report::PageSettings::setRightMargin, &report::PageSettings::setTopMargin,
                     &report::PageSettings::setBottomMargin})
        (pageSettings()->*set)(720);
    setPrintWidth(15307);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(1417);
    addTitle(header, QStringLiteral("SI List with Check Payment"), 8787, 850);
    addLabel(header, QStringLiteral("lblOnDate"), QStringLiteral("Date"), 8787, 0, 1418, 283, 8.5, report::AlignRight);
    addField(header, QStringLiteral("OnDate"), QString(), 10205, 0, 4110, 283, 8.5, report::AlignLeft, true);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(240);
    // The lefts and widths join without gaps and end at 14315 + 992 = 15307, the print width, so
    // widening one column means moving those after it. s_opl and days_debt are written row by row
    // in figurePayment.
    static const ListColumn columns[] = {
        {"Label1_date", "Date", "date_utv", "date_utv", 0, 992, report::AlignLeft, "dd.mm.yyyy"},
        {"Label_doc", "Document No.", "doc_number", "doc_number", 992, 851},
        {"Label_supplier", "Supplier", "receiver", "name_point", 1843, 2692},
        {"Label_receiver", "Receiver", "supplier", "client_name", 4535, 4252},
        {"Label_osn", "Support. doc-t", "Field2", "osn", 8787, 3260},
        {"Label104", "Summa_rozn", "Field4", "s_rozn", 12047, 1134, report::AlignRight, "#,##0.00"},
        {"Label_payment", "sum_payment", "Field6", "s_opl", 13181, 1134, report::AlignRight, "#,##0.00"},
        {"Label_days", "Days_Debt_Expired", "days_debt", "days_debt", 14315, 992, report::AlignRight, "#,##0"}};
    addColumns(header, detail, columns, {992, 425, 8.5, true, 283, 8});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);
    addPageFooter(240);
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(1560);
    addLabel(footer, QStringLiteral("lblTotal"), QStringLiteral("Total"), 0, 0, 12047, 255, 8.5, report::AlignRight, true);
    const char* const totals[][2] = {{"Field5", "s_rozn"}, {"Field7", "s_opl"}};
    for (int i = 0; i < 2; ++i) {
        // Places the totals at 12047 and 13181, the lefts of the sale-sum and payment columns. The
        // days get no total.
        Field& total = addMoney(footer, QLatin1String(totals[i][0]), QLatin1String(totals[i][1]), 12047 + i * 1134, 0, 1134, 255, 8.5);
        total.setSummaryType(report::GrandTotal);
        total.font()->setBold(true);
    }
    addSignatureBlock(footer, {567, 1276, 0, 4110, 4110, 2126, 6236, 4252});
}

// Paid is the amount less what is still open. Example: an amount of 1000 with 400 open gives 600
// paid; approved on 1 March with a term of 10 days it falls due on 11 March, and with a period
// ending on 31 March the row shows 20 days.
void DocumentList::figurePayment(report::ReportRun& run)
{
    // Both sums must come from the same currency, or their difference means nothing; one flag
    // therefore chooses the pair.
    const bool second = runInfo().secondCurrency;
    const double amount = run.field(second ? QStringLiteral("vzr_second") : QStringLiteral("vzr_home")).toDouble();
    const double open = run.field(second ? QStringLiteral("open_second") : QStringLiteral("open_home")).toDouble();
    run.setField(QStringLiteral("s_opl"), amount - open);
    // The rest is due the partner's term of credit (when its day limit is on) after the
    // approval; overdue are the days from then to the period's last day.
    int days = 0;
    // The sums are doubles, so a rest of half a hundredth or less counts as settled and keeps the
    // days at 0. A negative rest does too, though it raises the paid sum above the amount.
    if (open > 0.005) {
        const QDate approved = run.field(QStringLiteral("date_utv")).toDateTime().date();
        // With the limit switched off the term is 0 whatever DayZad holds, and the days count from
        // the approval date itself.
        const int term = run.field(QStringLiteral("DayZadOn")).toBool() ? run.field(QStringLiteral("DayZad")).toInt() : 0;
        // A due date after the period's end gives a negative distance, which is cut to 0. The
        // template argument is spelled out because daysTo returns qint64 while the literal is an
        // int.
        days = std::max<qint64>(0, approved.addDays(term).daysTo(runInfo().end.date()));
    }
    run.setField(QStringLiteral("days_debt"), days);
}

// The base goes first, then the layout is changed. Widening adds to the widths the controls have
// at that moment, so it belongs once to a built layout and not to the rows.
void DocumentList::prepareRun(Context& ctx, const BuiltInRunInfo& info)
{
    ListReport::prepareRun(ctx, info);
    // The sales and transfer lists without purchase sums give their room to the sale sums
    // before the run.
    if ((m_form == Form::Sales || m_form == Form::Transfers) && info.variant == kVariantWithoutPurchaseSums)
        dropPurchaseSums(true);
}

// With widen the sale sums cover both places: for sales, left 9354 and width 1134 become left 8362
// and width 2126, still ending at 10488. Without it, as for purchases, left 9400 becomes 8300, the
// width stays 1100 and the last 1100 twips are empty. Column, caption and total are treated alike
// so that they stay in line.
void DocumentList::dropPurchaseSums(bool widen)
{
    auto& opt = controlAs<Field>(QStringLiteral("Field3"));
    auto& optCaption = controlAs<report::Label>(QStringLiteral("Label93"));
    auto& optTotal = controlAs<Field>(QStringLiteral("summa_total"));
    auto& rozn = controlAs<Field>(QStringLiteral("Field4"));
    auto& roznCaption = controlAs<report::Label>(QStringLiteral("Label104"));
    auto& roznTotal = controlAs<Field>(QStringLiteral("Field5"));
    opt.setVisible(false);
    optCaption.setVisible(false);
    optTotal.setVisible(false);
    rozn.setLeft(opt.left());
    roznCaption.setLeft(optCaption.left());
    roznTotal.setLeft(optTotal.left());
    if (widen) {
        rozn.setWidth(rozn.width() + opt.width());
        roznCaption.setWidth(roznCaption.width() + optCaption.width());
        roznTotal.setWidth(roznTotal.width() + optTotal.width());
    }
}

void DocumentList::dataInitialize(report::ReportRun& run)
{
    readAlternateRows();
    fillSignatures(run);
    // The payments layout has the single OnDate field in place of the period block, so it shows
    // just the period's last day, the same day its overdue days are counted to.
    if (m_form == Form::SalesPayments)
        controlAs<Field>(QStringLiteral("OnDate")).setText(ctx().systemLocale().toString(runInfo().end.date(), QStringLiteral("dd MMMM yyyy")));
    else
        fillPeriod(run);
    // The purchase list moves its sale sums one column left, keeping their widths.
    if (m_form == Form::Purchases && runInfo().variant == kVariantWithoutPurchaseSums)
        dropPurchaseSums(false);
    // The transfer list leaves the progress pane and the status bar alone.
    if (m_form != Form::Transfers)
        showProgressPane();
}

void DocumentList::fetchData(report::ReportRun& run)
{
    // Writes the payment sum and the days into the row; the other forms have no such columns.
    if (m_form == Form::SalesPayments)
        figurePayment(run);
    // Shading reads the alternate-row flag, so the flag is flipped afterwards, ready for the next
    // row.
    shadePlain(run);
    flipRowFlag();
    // This form opened no progress pane in dataInitialize, so it reports no progress either; the
    // two conditions must change together.
    if (m_form == Form::Transfers)
        return;
    showProgress(run);
}

void DocumentList::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    (void)run;
    // The height is fitted at BeforePrint and for the detail section alone; the other sections
    // keep the heights set in the layout.
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
}

} // namespace orv

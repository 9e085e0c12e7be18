/*
 * Lays out and fills a cash report in one of three forms from a single set of steps. The
 * constructor takes the form's row of the geometry table, places the controls by it and picks the
 * names of the four amount columns. Those names stay in m_amountColumns, which the footer totals
 * and the blanking of nil amounts both read, so the two follow the layout. At run time
 * dataInitialize writes the period, the signatures and the four balances once, then fetchData
 * works on each row, and sectionEvent adjusts heights and one total's place.
 */
#include "reports/registers/cash_report.h"

#include "common/documents/doc_types.h"
#include "common/settings/currency.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "platform/report/value_format.h"
#include "reports/rest_kassa_sql.h"
#include "session/global_params.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "db/best_effort.h"

#include <algorithm>
#include <vector>
#include <cmath>

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// The places of one layout, in twips: left edge and width of each column (a width of 0: the
// layout has no such column) and of the balance lines.
struct Geometry {
    // The name, title and tag go to the ListReport constructor in this order; the title is also
    // printed in the report header.
    const char* name;
    const char* title;
    const char* tag;
    double pageWidth;
    double rowHeight;
    double columns[10][2];   // Date, Location, From/To, Article, Document Type, four amounts, osn
    double balance[5][2];    // caption, home amount, home currency name, second amount, "USD"
};

// The rows stand in the order of CashReport::Form, because int(form) is the index. Within a row
// the last column ends at the page width, as 9780 + 850 = 10630 in the first, so a change of one
// width has to be carried through the edges after it.
const Geometry kGeometry[] = {
    {"CashReportByDate", "Cash Report by Date", "CashReportByDate", 10630, 283,
     {{0, 992}, {992, 1559}, {2551, 1843}, {4394, 1275}, {5669, 1276}, {6945, 992}, {7937, 850}, {8787, 993}, {9780, 850}, {0, 0}},
     {{0, 4394}, {4394, 2551}, {6945, 992}, {7937, 1843}, {9780, 850}}},
    {"CashReport", "Cash Report", "Cash Report", 15440, 225,
     {{0, 1000}, {1000, 1800}, {2805, 2200}, {5005, 1800}, {6810, 1395}, {8205, 1005}, {9205, 1000}, {10205, 1000}, {11205, 1000}, {12205, 3235}},
     {{0, 8220}, {8220, 1418}, {9638, 567}, {10205, 1417}, {11622, 567}}},
    {"CashReportBrief", "Cash Report Brief", "Cash Report by Date", 10630, 283,
     {{0, 0}, {0, 0}, {0, 0}, {0, 3402}, {3402, 2409}, {5811, 1276}, {7087, 1133}, {8220, 1276}, {9496, 1134}, {0, 0}},
     {{0, 3402}, {3402, 2409}, {5811, 1276}, {7087, 2409}, {9496, 1134}}},
};

// The columns in the geometry's order, placed by the layout's geometry; the four amounts read
// the full report's columns or the summed ones of the other two.
const ListColumn kColumns[] = {
    {"lblHeading1", "Date", "Field1", "date_utv", 0, 0, report::AlignLeft, "dd.mm.yyyy"},
    {"lblHeading2", "Location", "Field2", "payer", 0, 0},
    {"lblHeading3", "From/To", "Field3", "receiver", 0, 0},
    {"lblHeading4", "Article", "Field4", "articl_name", 0, 0},
    {"lblHeading5", "Document Type", "Field5", "TypeDocumentName", 0, 0},
    {"lblHeading6", "Credit", "s_prih", nullptr, 0, 0, report::AlignRight, "#,##0.00"},
    {"lblHeading7", "Credit USD", "s_prih_dol", nullptr, 0, 0, report::AlignRight, "#,##0.00"},
    {"lblHeading8", "Debt", "s_rash", nullptr, 0, 0, report::AlignRight, "#,##0.00"},
    {"lblHeading9", "Debt USD", "s_rash_dol", nullptr, 0, 0, report::AlignRight, "#,##0.00"},
    {"lblHeading10", "osn", "Field6", "osn", 0, 0, report::AlignLeft, "#,##0.00"},
};
// Place i here belongs to column 5 + i of the geometry and of kColumns, and to total i of the
// footer. The controls keep the names s_prih to s_rash_dol in the three layouts; what differs is
// the data column they read.
const char* const kFullAmounts[] = {"s_prih", "s_prih_dol", "s_rash", "s_rash_dol"};
const char* const kSummedAmounts[] = {"sum_prih", "sum_prih_dol", "sum_rash", "sum_rash_dol"};
// The header's parts are stacked by these values: the opening balance runs from 850 to 1105, the
// headings from 1200 to 1680, inside the height of 1700.
constexpr double kHeaderHeight = 1700;
constexpr double kHeadingsTop = 1200;
constexpr double kHeadingsHeight = 480;
constexpr double kOpeningTop = 850;
// One pixel at 96 to the inch, as an inch has 1440 twips.
constexpr double kPixel = 15;
constexpr double kSideMargin = 720;
// The part after the semicolon formats negative balances, with the minus in front.
const QString kBalanceFormat = QStringLiteral("#,##0.00;-#,##0.00");

} // namespace

CashReport::CashReport(Form form)
    : ListReport(QLatin1String(kGeometry[int(form)].name), QLatin1String(kGeometry[int(form)].title), QLatin1String(kGeometry[int(form)].tag)), m_form(form)
{
    const Geometry& g = kGeometry[int(form)];
    const bool full = form == Form::Full;
    const char* const* amounts = full ? kFullAmounts : kSummedAmounts;
    // Kept as a member because fetchData needs the same names long after the constructor's table
    // pointers are gone.
    for (int i = 0; i < 4; ++i)
        m_amountColumns << QLatin1String(amounts[i]);
    setPrintWidth(g.pageWidth);
    // The orientation is set before pageSize() is read for the margins below.
    if (full)
        pageSettings()->setOrientation(report::OrientationLandscape);
    // Half an inch at the sides, less where the columns need it to stay on the paper.
    const double side = std::min(kSideMargin, std::floor((pageSettings()->pageSize().width() - g.pageWidth) / 2));
    // On paper 11906 twips wide, the 10630 layouts get floor(1276 / 2) = 638 at each side instead
    // of 720.
    pageSettings()->setLeftMargin(side);
    pageSettings()->setRightMargin(side);

    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(kHeaderHeight);
    // The title leaves the right-hand 4800 twips to the period block, which starts at that same
    // edge.
    addTitle(header, QLatin1String(g.title), g.pageWidth - 4800, 567);
    addPeriodBlock(header, {g.pageWidth - 3800, 3800, g.pageWidth - 4800, 992, g.pageWidth - 3800, 3800, 283, 567});
    // Control names, not texts: dataInitialize finds the two amounts and the currency caption by
    // them, so a name changed here must change there too.
    const char* const opening[] = {"lblStartCash", "start_cash", "money_caption1", "start_cash_dol", "USD_caption1"};
    addLabel(header, QLatin1String(opening[0]), QStringLiteral("Input Cash Rest on Start Date"), g.balance[0][0], kOpeningTop, g.balance[0][1], 255, 8.5);
    addField(header, QLatin1String(opening[1]), QString(), g.balance[1][0], kOpeningTop, g.balance[1][1], 255, 8.5, report::AlignRight, true);
    addField(header, QLatin1String(opening[2]), QString(), g.balance[2][0], kOpeningTop, g.balance[2][1], 255, 8.5, report::AlignCenter);
    addField(header, QLatin1String(opening[3]), QString(), g.balance[3][0], kOpeningTop, g.balance[3][1], 255, 8.5, report::AlignRight, true);
    addLabel(header, QLatin1String(opening[4]), QStringLiteral("USD"), g.balance[4][0], kOpeningTop, g.balance[4][1], 255, 8.5, report::AlignCenter);

    // Takes no room: the column headings are placed in the report header by addColumns below.
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(g.rowHeight);
    // A column of no width is not in this layout.
    std::vector<ListColumn> columns;
    for (int i = 0; i < 10; ++i) {
        // The brief layout has no width for date, location, from/to and osn, so it keeps six of
        // the ten columns.
        if (g.columns[i][1] <= 0)
            continue;
        // Works on a copy, since kColumns is shared by the three layouts and holds no places of
        // its own.
        ListColumn c = kColumns[i];
        c.left = g.columns[i][0];
        c.width = g.columns[i][1];
        // The amounts have a null data column in kColumns and must get one before addColumns reads
        // the list. For i = 7 it is amounts[2]: s_rash in the full layout, sum_rash in the others.
        if (i >= 5 && i <= 8)
            c.column = amounts[i - 5];
        columns.push_back(c);
    }
    addColumns(header, detail, columns, {kHeadingsTop, kHeadingsHeight, 9, true, g.rowHeight, 8.5});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageFooter(283);

    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(2400);
    const char* const totals[] = {"credit_sum", "credit_sum_dol", "debt_sum", "debt_sum_dol"};
    for (int i = 0; i < 4; ++i) {
        // Reads the same data column as the detail field above it and takes that column's left
        // edge and width, so the total stands under its amounts.
        Field& total = addMoney(footer, QLatin1String(totals[i]), m_amountColumns.at(i), g.columns[5 + i][0], 0, g.columns[5 + i][1], 255, 8.5);
        total.setSummaryType(report::GrandTotal);
        total.font()->setBold(true);
    }
    // The closing line reuses the edges of the opening one; only the height on the section
    // differs.
    constexpr double closingTop = 400;
    addLabel(footer, QStringLiteral("lblEndCash"), QStringLiteral("Output Cash Rest on End Date"), g.balance[0][0], closingTop, g.balance[0][1], 255, 8.5);
    addField(footer, QStringLiteral("end_cash"), QString(), g.balance[1][0], closingTop, g.balance[1][1], 255, 8.5, report::AlignRight, true);
    addField(footer, QStringLiteral("money_caption2"), QString(), g.balance[2][0], closingTop, g.balance[2][1], 255, 8.5, report::AlignCenter);
    addField(footer, QStringLiteral("end_cash_dol"), QString(), g.balance[3][0], closingTop, g.balance[3][1], 255, 8.5, report::AlignRight, true);
    addLabel(footer, QStringLiteral("USD_caption2"), QStringLiteral("USD"), g.balance[4][0], closingTop, g.balance[4][1], 255, 8.5, report::AlignCenter);
    addSignatureBlock(footer, {1100, 1800, 0, 4615, 4635, 1650, 6310, 3890});
}

void CashReport::dataInitialize(report::ReportRun& run)
{
    fillPeriod(run);
    readAlternateRows();
    fillSignatures(run);
    // Declared before the rows come, as fetchData fills it for each of them from nakl_type.
    run.addRowField(QStringLiteral("TypeDocumentName"));
    // The opening cash is the cash at the end of the day before the period.
    const QDateTime eve(runInfo().start.date().addDays(-1), QTime(23, 59, 59));
    // For a period of 10 to 20 May the opening balance is taken at 9 May 23:59:59 and the closing
    // one at 20 May 23:59:59, so the whole last day counts.
    const QDateTime last(runInfo().end.date(), QTime(23, 59, 59));
    // The last argument picks the currency, false for home and true for the dollar. The balances
    // are queried and not added up from the printed rows.
    const std::pair<const char*, double> balances[] = {{"start_cash", RestKassaSQL(ctx(), eve, false)},
                                                       {"start_cash_dol", RestKassaSQL(ctx(), eve, true)},
                                                       {"end_cash", RestKassaSQL(ctx(), last, false)},
                                                       {"end_cash_dol", RestKassaSQL(ctx(), last, true)}};
    for (const auto& [name, value] : balances)
        controlAs<Field>(QLatin1String(name)).setText(report::formatValue(value, kBalanceFormat, run.locale()));
    const QString money = MoneyName(ctx());
    controlAs<Field>(QStringLiteral("money_caption1")).setText(money);
    controlAs<Field>(QStringLiteral("money_caption2")).setText(money);
    showProgressPane();
}

void CashReport::fetchData(report::ReportRun& run)
{
    // Each step on its own: one that fails leaves what it would have set and the row prints.
    BestEffort([&] { shadeWithFontColor(run); });
    BestEffort([&] {
        // A nil amount prints in its own background colour: the column stays blank.
        const QStringList controls{QStringLiteral("s_prih"), QStringLiteral("s_prih_dol"), QStringLiteral("s_rash"), QStringLiteral("s_rash_dol")};
        for (int i = 0; i < 4; ++i) {
            // The value is read by the layout's own column name, the control by its fixed name;
            // both lists share one order.
            const QVariant v = run.field(m_amountColumns.at(i));
            // Null and exact zero are blanked. An amount of 0.004 is neither, so it stays visible
            // and prints as 0.00.
            if (v.isNull() || v.toDouble() == 0) {
                auto& f = controlAs<Field>(controls.at(i));
                f.setForeColor(f.backColor());
            }
        }
    });
    BestEffort([&] {
        // The document's type number becomes a name, which is then translated with this report's
        // name and the field as context.
        run.setField(QStringLiteral("TypeDocumentName"),
                     TranslateWord(ctx(), TypeDocumentName(run.field(QStringLiteral("nakl_type")).toInt()), name(), QStringLiteral("TypeDocumentName")));
    });
    // Stands outside the guarded steps, so the rows go on alternating after one whose shading
    // failed.
    flipRowFlag();
    showProgress(run);
}

void CashReport::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    (void)run;
    // The height is fitted just before printing, when the row's texts are in place.
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
    // The received total sits a pixel in from its column's left edge, its right edge kept
    // under the column; the footer is laid out once a run.
    if (section.type() == SectionType::ReportFooter && event == report::SectionEvent::Format) {
        // By date, the total goes from left 6945 and width 992 to 6960 and 977; the right edge
        // stays at 7937.
        auto& total = controlAs<Field>(QStringLiteral("credit_sum"));
        total.setLeft(total.left() + kPixel);
        total.setWidth(total.width() - kPixel);
    }
}

} // namespace orv

/*
 * Lists a period's stock documents as receipts and issues and checks them against the stock values
 * at both ends. The constructor lays out named controls, dataInitialize computes the opening and
 * closing values and writes them into those controls by name, and fetchData adds each row's signed
 * amounts to a running movement. After the last row the footer fields hold the final difference,
 * and sectionEvent decides at the report footer whether they print. The running members carry
 * state from row to row, so dataInitialize has to run before the first fetchData.
 */
#include "reports/registers/inventory_report.h"

#include "common/documents/doc_types.h"
#include "common/money/cash_rests.h"
#include "common/stock/stock_value.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "db/best_effort.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/report_sql.h"
#include "platform/report/text_controls.h"
#include "platform/report/value_format.h"
#include "reports/report_filter_store.h"
#include "ui/color_work.h"
#include "workstation/context.h"

#include <cmath>

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// The columns below end at 9567 + 992 = 10559 twips, just inside this width, so widening one means
// narrowing another or raising the width.
constexpr double kPrintWidth = 10575;
// The purchase column ends where the sale column begins, 6024 + 1204 = 7228. The opening, group
// and closing sums are placed with these same numbers, which keeps them in line with the columns.
constexpr double kOptLeft = 6024, kOptWidth = 1204, kRoznLeft = 7228, kRoznWidth = 1205;
const QString kValueFormat = QStringLiteral("0.00");
const QString kMoneyFormat = QStringLiteral("#,##0.00");

// The columns of a document row; the number's caption stands at the left over its centred cells.
const ListColumn kColumns[] = {
    {"Label86", "Document Type", "NaklTypeCaption", "", 0, 1205, report::AlignLeft},
    {"Label87", "Location", "Field1", "point_name", 1205, 2409, report::AlignLeft},
    {"Label88", "From/To", "Field2", "client_name", 3614, 2410, report::AlignLeft},
    {"Label89", "summa_opt", "Field3", "c_opt", kOptLeft, kOptWidth, report::AlignRight, "#,##0.00"},
    {"Label90", "summa_rozn", "Field4", "c_rozn", kRoznLeft, kRoznWidth, report::AlignRight, "#,##0.00"},
    {"Label91", "Date", "date_utv", "date_utv", 8433, 1134, report::AlignCenter, "dd.mm.yyyy"},
    {"doc_number_caption", "Document No.", "doc_number", "doc_number", 9567, 992, report::AlignCenter, nullptr, 0, report::AlignLeft},
};

} // namespace

InventoryReport::InventoryReport() : ListReport(QStringLiteral("InventoryReport"), QStringLiteral("Inventory Report"))
{
    setPrintWidth(kPrintWidth);
    pageSettings()->setLeftMargin(1000);
    pageSettings()->setRightMargin(284);
    pageSettings()->setTopMargin(1440);
    pageSettings()->setBottomMargin(1440);

    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(1320);
    addLabel(header, QStringLiteral("label27"), QStringLiteral("Inventory Report"), 0, 0, 6024, 496, 14.5, report::AlignLeft, true);
    // "From" and "To" stand in line with the purchase column, and the dates span the sale and date
    // columns, 1205 + 1134 = 2339 twips.
    addPeriodBlock(header, {kRoznLeft, 2339, kOptLeft, kOptWidth, kRoznLeft, 2339, 283, 567});
    addLabel(header, QStringLiteral("Label93"), QStringLiteral("Input Rest on Start Date"), 0, 992, 6024, 284, 8.5);
    // The opening values are computed rather than fetched, so these two fields have no data
    // column. dataInitialize finds them by name, and a renamed field must be renamed in its list
    // too.
    addField(header, QStringLiteral("start_sum_opt"), QString(), kOptLeft, 992, kOptWidth, 284, 8.5, report::AlignRight, true);
    addField(header, QStringLiteral("start_sum_rozn"), QString(), kRoznLeft, 992, kRoznWidth, 284, 8.5, report::AlignRight, true);
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    // Groups are formed on rash_prih, the column fetchData also reads to tell a receipt from an
    // issue, so the caption and colour it sets hold for a whole group.
    ReportSection& group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("rash_prih"));
    group.setHeight(992);
    addField(group, QStringLiteral("GroupName"), QStringLiteral("GroupCaption"), 0, 0, 3600, 315, 8.5, report::AlignLeft, true);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(195);
    // The captions sit in the group header and so repeat above the receipts and above the issues.
    // They fill the section to its lower edge, 354 + 638 = 992, so that their grid meets the grid
    // of the rows.
    addColumns(group, detail, kColumns, {354, 638, 9, true, 213, 8.5, ColumnRule::Grid});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    ReportSection& groupFooter = section(QStringLiteral("GroupFooter1"));
    groupFooter.setHeight(283);
    addField(groupFooter, QStringLiteral("TotalGroup"), QStringLiteral("TotalGroupCaption"), 0, 0, 6024, 283, 8.5, report::AlignRight, true);
    const char* const totals[][2] = {{"summa_opt_itog", "c_opt"}, {"summa_rozn_itog", "c_rozn"}};
    for (int i = 0; i < 2; ++i) {
        // The totals add the plain amounts of one group. The minus sign of an issue exists only in
        // the running movement that fetchData keeps.
        Field& total = addMoney(groupFooter, QLatin1String(totals[i][0]), QLatin1String(totals[i][1]), i == 0 ? kOptLeft : kRoznLeft, 0,
                                i == 0 ? kOptWidth : kRoznWidth, 283, 8.5);
        total.setSummaryType(report::SubTotal);
        total.setSummaryGroup(QStringLiteral("GroupHeader1"));
    }

    ReportSection& page = addSection(SectionType::PageFooter, QStringLiteral("PageFooter"));
    page.setHeight(283);
    addLabel(page, QStringLiteral("lblPage"), QStringLiteral("Page"), 1205, 0, 2409, 255, 8, report::AlignRight);
    Field& pageNumber = addField(page, QStringLiteral("txtPage"), QString(), 3614, 0, 992, 255, 8, report::AlignRight);
    // Both page fields use PageCount: running over all pages makes this one the current page
    // number, while txtPages, without it, gives the total.
    pageNumber.setSummaryType(report::PageCount);
    pageNumber.setSummaryRunning(report::RunningAll);
    addLabel(page, QStringLiteral("lblOf"), QStringLiteral("of"), 4606, 0, 1418, 255, 8, report::AlignCenter);
    addField(page, QStringLiteral("txtPages"), QString(), 6024, 0, 1204, 255, 8).setSummaryType(report::PageCount);
    addLabel(page, QStringLiteral("lblContinued"), QString(), 7228, 0, 1205, 255, 8);

    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(2100);
    addLabel(footer, QStringLiteral("Label94"), QStringLiteral("Output Rest on End Date"), 0, 0, 6024, 283, 8.5);
    addField(footer, QStringLiteral("end_sum_opt"), QString(), kOptLeft, 0, kOptWidth, 283, 8.5, report::AlignRight, true);
    addField(footer, QStringLiteral("end_sum_rozn"), QString(), kRoznLeft, 0, kRoznWidth, 283, 8.5, report::AlignRight, true);
    addLabel(footer, QStringLiteral("Label95"), QStringLiteral("Розходження (контроль послідовності документів вимкнуто)"), 0, 420, 6024, 283, 8.5);
    // fetchData rewrites these two fields on each row, and sectionEvent shows or hides them
    // together with Label95.
    addField(footer, QStringLiteral("diff_sum_opt"), QString(), 6000, 420, 1230, 285, 8.5, report::AlignRight, true);
    addField(footer, QStringLiteral("diff_sum_rozn"), QString(), 7230, 420, 1230, 285, 8.5, report::AlignRight, true);
    addSignatureBlock(footer, {1098, 1798, 0, 3600, 3600, 2400, 6000, 3800});
}

QList<int> InventoryReport::filteredDepartments(Context& ctx)
{
    // Only the department kind of the filter: a client, goods or category row would name a
    // column the department table lacks and the query would fail.
    const SqlStatement where = report::GetWhereInstruction(ctx.local(LocalDatabase::Filter), QString(), QString(),
                                                               QSet<int>{int(FilterKind::Location)});
    // The post=0 test sits inside the subquery, so the filter's condition can follow with a plain
    // "where" and needs no "and". The alias keeps the name point valid for the columns outside.
    QString sql = QStringLiteral("select point.point_number from (select * from point where post=0) point");
    // A blank condition adds nothing, and the result is then every department with post=0.
    if (!where.sql.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + where.sql;
    sql += QStringLiteral(" order by point.point_number");
    QList<int> out;
    Cursor q = ctx.mainConnection().query(sql, where.params);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void InventoryReport::dataInitialize(report::ReportRun& run)
{
    readAlternateRows();
    fillSignatures(run);
    fillPeriod(run);
    // The fields GroupName and TotalGroup are bound to these two row fields, which fetchData fills
    // for each row.
    run.addRowField(QStringLiteral("GroupCaption"));
    run.addRowField(QStringLiteral("TotalGroupCaption"));
    // Without this reset a second run of the same object would add its values and movements to
    // those of the first.
    m_startOpt = m_startRozn = m_endOpt = m_endRozn = m_movedOpt = m_movedRozn = 0;
    const bool second = runInfo().secondCurrency;
    // The opening value is taken at the last second before the period: for a start on the 1st, at
    // 23:59:59 on the last day of the month before. Taken later, it could already hold documents
    // of the first day, which would then count twice.
    const QDateTime eve(runInfo().start.date().addDays(-1), QTime(23, 59, 59));
    const QDateTime last = runInfo().end;
    const bool withCash = runInfo().variant == kVariantWithCash;
    for (int department : filteredDepartments(ctx())) {
        m_startOpt += RestOptOnDate(ctx(), department, eve, second);
        m_endOpt += RestOptOnDate(ctx(), department, last, second);
        m_startRozn += RestRoznOnDateNew(ctx(), department, eve, second);
        m_endRozn += RestRoznOnDateNew(ctx(), department, last, second);
        // Cash has to enter at both ends alike; added at one end only, the whole cash sum would
        // appear as a difference.
        if (withCash) {
            m_startRozn += RestKassa(ctx(), department, eve, second, false);
            m_endRozn += RestKassa(ctx(), department, last, second, false);
        }
    }
    // The hidden cells leave their place empty: the other columns stay where they are.
    const int variant = runInfo().variant;
    // A cell and its caption are hidden together. Variant 2 passes this test and the next one,
    // variant 0 only this one.
    if (variant == kVariantWithoutDateAndNumber || variant == kVariantWithoutNumber) {
        controlAs<Field>(QStringLiteral("doc_number")).setVisible(false);
        controlAs<report::Label>(QStringLiteral("doc_number_caption")).setVisible(false);
    }
    if (variant == kVariantWithoutDateAndNumber) {
        controlAs<Field>(QStringLiteral("date_utv")).setVisible(false);
        controlAs<report::Label>(QStringLiteral("Label91")).setVisible(false);
    }
    const char* const values[] = {"start_sum_opt", "start_sum_rozn", "end_sum_opt", "end_sum_rozn", "diff_sum_opt", "diff_sum_rozn"};
    // Each amount belongs to the control name at the same position above. The differences leave
    // out movement because no row has been read yet; if none comes, the start less the end is
    // already the final figure.
    const double amounts[] = {m_startOpt, m_startRozn, m_endOpt, m_endRozn, m_startOpt - m_endOpt, m_startRozn - m_endRozn};
    for (int i = 0; i < 6; ++i)
        controlAs<Field>(QLatin1String(values[i])).setText(report::formatValue(amounts[i], kValueFormat, run.locale()));
}

void InventoryReport::fetchData(report::ReportRun& run)
{
    // The row is shaded by the current flag, which is then flipped for the next row. In the other
    // order the shading would begin on the opposite row.
    shadePlain(run);
    flipRowFlag();
    showDocumentType(run);
    const QString form = name();
    const bool receipt = run.field(QStringLiteral("rash_prih")).toInt() != 0;
    const double opt = run.field(QStringLiteral("c_opt")).toDouble();
    const double rozn = run.field(QStringLiteral("c_rozn")).toDouble();
    run.setField(QStringLiteral("GroupCaption"), TranslateWord(ctx(), receipt ? QStringLiteral("Receipt") : QStringLiteral("Issue"), form,
                                                               QStringLiteral("RashPrihLabel")));
    run.setField(QStringLiteral("TotalGroupCaption"), TranslateWord(ctx(), receipt ? QStringLiteral("Receipt Total") : QStringLiteral("Issue Total"),
                                                                    form, QStringLiteral("GroupBottomCaption")));
    // One control serves both groups, so its colour is set anew on each row: blue for receipts,
    // red for issues.
    controlAs<Field>(QStringLiteral("GroupName")).setForeColor(receipt ? winRgb(0, 0, 255) : winRgb(255, 0, 0));
    // Issues count as negative. With 100.00 at the start, a receipt of 50.00 and an issue of 30.00
    // the movement is 20.00, and a closing value of 120.00 leaves 100 + 20 - 120 = 0.
    m_movedOpt += receipt ? opt : -opt;
    m_movedRozn += receipt ? rozn : -rozn;
    // Nothing here tells which row is the last, so the text is renewed on each one and the last
    // row leaves the final figure.
    controlAs<Field>(QStringLiteral("diff_sum_opt")).setText(report::formatValue(m_startOpt + m_movedOpt - m_endOpt, kValueFormat, run.locale()));
    controlAs<Field>(QStringLiteral("diff_sum_rozn")).setText(report::formatValue(m_startRozn + m_movedRozn - m_endRozn, kValueFormat, run.locale()));
}

void InventoryReport::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    (void)run;
    // A wrapped text may have made one cell taller than its neighbours; setting one height for all
    // just before printing keeps the grid lines of the row level.
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint)
        fitRowHeight(section);
    if (section.type() == SectionType::ReportFooter && event == report::SectionEvent::Format) {
        // A difference below half a thousandth is rounding, not a missing document.
        const bool differs = std::abs(m_startOpt + m_movedOpt - m_endOpt) >= 0.0005 || std::abs(m_startRozn + m_movedRozn - m_endRozn) >= 0.0005;
        // The label and both sums share one decision, so a difference at sale prices alone also
        // prints the purchase figure.
        for (const char* control : {"Label95", "diff_sum_opt", "diff_sum_rozn"})
            this->control(QLatin1String(control)).setVisible(differs);
    }
}

} // namespace orv

/*
 * Judges each partner's debt on a date of its own, counted back from the report date by the
 * partner's term. fetchData turns the term into three moments, has the base's fillFigures compute
 * the balances and turnover between them, then decides whether the row shows and whether it is
 * red. The visibility has to be set before endRow, which adds only visible rows to the footer
 * totals.
 */
#include "reports/registers/client_debt_ageing.h"

#include "common/prices/rounding.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/registers/client_debt_list.h"
#include "workstation/context.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

} // namespace

// The names tell the base which row fields take the opening and closing balance, then which footer
// controls take the totals of opening, receipt, issue and closing, in that order.
ClientDebtAgeing::ClientDebtAgeing()
    : DebtListReport(QStringLiteral("ClientDebtListSrok"), QStringLiteral("Client Debt List"),
                     {"ZadSum", "ZadCalcSum", {"ZadSumItog", "SumPostItog", "SumRashItog", "ZadCalcSumItog"}})
{
    pageSettings()->setPaperSize(1);   // Letter
    setPrintWidth(10205);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(675);
    addTitle(header, QStringLiteral("Client Debt List"), 4961, 425);
    addLabel(header, QStringLiteral("lblOnDate"), QStringLiteral("Date"), 5244, 142, 1276, 283, 8.5, report::AlignRight);
    addField(header, QStringLiteral("OnDate"), QString(), 6520, 142, 3685, 283, 8.5, report::AlignLeft, true);

    ReportSection& page = addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    page.setHeight(855);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(285);
    // The term's heading has a long word: its column takes room from the names.
    static const ListColumn columns[] = {
        {"lblColumn1", "Client Name", "fld_client_name", "client_name", 0, 2835},
        {"lblColumn2", "Period of Indebtedness", "fld_DayZad", "DayZad", 2835, 1275, report::AlignRight},
        {"lblColumn3", "Client Debt Limitation", "fld_krd", "krd", 4110, 1134, report::AlignRight, "#,##0.00"},
        {"lblColumn4", "Debt on First Debt Date", "fld_ZadSum", "ZadSum", 5244, 1276, report::AlignRight, "#,##0.00"},
        {"lblColumn5", "Receipt", "fld_SumPost", "SumPost", 6520, 1275, report::AlignRight, "#,##0.00"},
        {"lblColumn6", "Issue", "fld_SumRash", "SumRash", 7795, 1134, report::AlignRight, "#,##0.00"},
        {"lblColumn7", "Out Saldo", "fld_ZadCalcSum", "ZadCalcSum", 8929, 1276, report::AlignRight, "#,##0.00"}};
    // The headings go into the page header, so they are repeated with it.
    addColumns(page, detail, columns, {0, 850, 8, true, 283, 8});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageFooter(285);

    // The first total spans from 0 to 6520, the right edge of the first debt date column, and the
    // other three take the places of the columns above them.
    addDebtFooter({{0, 6520, 7795, 8929}, {6520, 1275, 1134, 1276}, 285, 570, 8955, 1245});
}

void ClientDebtAgeing::dataInitialize(report::ReportRun& run)
{
    // The list is drawn up for one day, so the end of the period is printed and its start is not
    // used.
    controlAs<Field>(QStringLiteral("OnDate")).setText(ctx().systemLocale().toString(runInfo().end.date(), QStringLiteral("dd MMMM yyyy")));
    startRun(run);
}

void ClientDebtAgeing::fetchData(report::ReportRun& run)
{
    Context& c = ctx();
    const int partner = run.field(QStringLiteral("client_number")).toInt();
    const QDate reportDate = runInfo().end.date();
    // A null term reads as 0 and makes the first debt date the report date itself.
    const int term = run.field(QStringLiteral("DayZad")).toInt();
    const QVariant limitOn = run.field(QStringLiteral("DayZadOn"));
    const QDate firstDebt = reportDate.addDays(-term);
    // With a report date of 31 May and a term of 10, the opening balance is at 21 May 23:59:59 and
    // the turnover runs from 22 May 0:00 to 31 May 23:59:59, with no day missed or counted twice.
    const Figures f = fillFigures(run, partner, QDateTime(firstDebt, QTime(23, 59, 59)), QDateTime(firstDebt.addDays(1), QTime(0, 0)),
                                  QDateTime(reportDate, QTime(23, 59, 59)));

    ReportSection& detail = detailSection();
    // A day limit that is not set counts as on for the list and as off for the colour.
    const bool limitOff = !limitOn.isNull() && !limitOn.toBool();
    // A null limit makes both flags false, so they are not opposites of each other.
    const bool limitSet = !limitOn.isNull() && limitOn.toBool();
    switch (runInfo().variant) {
    // A debt is a negative balance. With -500 at the opening and 300 received, 500 <= 300 fails
    // and the row shows; with 500 received it is covered and hidden. An opening balance in the
    // partner's favour hides the row too.
    case kVariantOverdue: detail.setVisible(!(-corr_op(c, f.opening, kNineDecimals) <= corr_op(c, f.post, kNineDecimals) || limitOff)); break;
    case kVariantWithBalance: detail.setVisible(corr_op(c, f.closing, kNineDecimals) != 0); break;
    default: break;
    }
    // Asks for a limit that is set, so a partner with -500 and 300 received but a null limit is
    // listed without the red.
    const bool overdue = corr_op(c, f.post + f.opening, kNineDecimals) < 0 && limitSet;
    endRow(run, f, overdue);
}

} // namespace orv

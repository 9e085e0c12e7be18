#include "reports/registers/client_debt_ageing.h"

#include "common/partners/partner_balances.h"
#include "common/prices/rounding.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/registers/client_debt_list.h"
#include "workstation/context.h"
#include "db/best_effort.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;

} // namespace

ClientDebtAgeing::ClientDebtAgeing() : ListReport(QStringLiteral("ClientDebtListSrok"), QStringLiteral("Client Debt List"))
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
    addColumns(page, detail, columns, {0, 850, 8, true, 283, 8});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageFooter(285);

    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(2475);
    addMoney(footer, QStringLiteral("ZadSumItog"), QString(), 0, 0, 6520, 255);
    addMoney(footer, QStringLiteral("SumPostItog"), QString(), 6520, 0, 1275, 255);
    addMoney(footer, QStringLiteral("SumRashItog"), QString(), 7795, 0, 1134, 255);
    addMoney(footer, QStringLiteral("ZadCalcSumItog"), QString(), 8929, 0, 1276, 255);
    addLabel(footer, QStringLiteral("lblDebtSaldo"), QStringLiteral("Debt Saldo Bottom Line"), 0, 285, 8929, 255, 8.5, report::AlignRight);
    addMoney(footer, QStringLiteral("SumSaldoDebt"), QString(), 8955, 285, 1245, 255, 8.5).setForeColor(kRed);
    addLabel(footer, QStringLiteral("lblCreditSaldo"), QStringLiteral("Credit Saldo Bottom Line"), 0, 570, 8929, 255, 8.5, report::AlignRight);
    addMoney(footer, QStringLiteral("SumSaldoCredit"), QString(), 8955, 570, 1245, 255, 8.5).setForeColor(kBlue);
    addSignatureBlock(footer, {1473, 2173, 0, 4615, 4635, 1650, 6310, 3890});
}

void ClientDebtAgeing::dataInitialize(report::ReportRun& run)
{
    controlAs<Field>(QStringLiteral("OnDate")).setText(ctx().systemLocale().toString(runInfo().end.date(), QStringLiteral("dd MMMM yyyy")));
    readAlternateRows();
    for (const char* f : {"ZadSum", "ZadCalcSum", "SumPost", "SumRash", "SaldoDebt", "SaldoCredit"})
        run.addRowField(QLatin1String(f));
    fillSignatures(run);
    m_filter = partnerFilterOfWorkingFilter(ctx());
    m_totals = {};
    showProgressPane();
}

void ClientDebtAgeing::fetchData(report::ReportRun& run)
{
    Context& c = ctx();
    const int partner = run.field(QStringLiteral("client_number")).toInt();
    const bool second = runInfo().secondCurrency;
    const QDate reportDate = runInfo().end.date();
    const int term = run.field(QStringLiteral("DayZad")).toInt();
    const QVariant limitOn = run.field(QStringLiteral("DayZadOn"));
    const QDate firstDebt = reportDate.addDays(-term);
    const QDateTime reportEnd(reportDate, QTime(23, 59, 59));
    const double first = CliSaldoCalcOnDate(c, partner, QDateTime(firstDebt, QTime(23, 59, 59)), second, m_filter);
    const double end = CliSaldoCalcOnDate(c, partner, reportEnd, second, m_filter);
    const QDateTime since(firstDebt.addDays(1), QTime(0, 0));
    const double post = ClientSumPost(c, partner, since, reportEnd, second, m_filter);
    const double rash = ClientSumRash(c, partner, since, reportEnd, second, m_filter);
    const bool debt = corr_op(c, end, kNineDecimals) < 0;
    run.setField(QStringLiteral("ZadSum"), first);
    run.setField(QStringLiteral("ZadCalcSum"), end);
    run.setField(QStringLiteral("SumPost"), post);
    run.setField(QStringLiteral("SumRash"), rash);
    run.setField(QStringLiteral("SaldoDebt"), debt ? end : 0.0);
    run.setField(QStringLiteral("SaldoCredit"), debt ? 0.0 : end);

    ReportSection& detail = detailSection();
    // A day limit that is not set counts as on for the list and as off for the colour.
    const bool limitOff = !limitOn.isNull() && !limitOn.toBool();
    const bool limitSet = !limitOn.isNull() && limitOn.toBool();
    switch (runInfo().variant) {
    case kVariantOverdue: detail.setVisible(!(-corr_op(c, first, kNineDecimals) <= corr_op(c, post, kNineDecimals) || limitOff)); break;
    case kVariantWithBalance: detail.setVisible(corr_op(c, end, kNineDecimals) != 0); break;
    default: break;
    }
    const bool overdue = corr_op(c, post + first, kNineDecimals) < 0 && limitSet;
    shadeWithFontColor(run, [overdue](Field&) { return overdue ? std::optional<int>(kRed) : std::nullopt; });
    // The footer adds up what the page shows, the debt and credit lines too.
    if (detail.visible())
        m_totals.add(first, post, rash, end, debt);
    flipRowFlag();
    showProgress(run);
}

void ClientDebtAgeing::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint) {
        fitRowHeight(section);
        return;
    }
    if (section.type() != SectionType::ReportFooter || event != report::SectionEvent::Format)
        return;
    m_totals.show(*this, run, {"ZadSumItog", "SumPostItog", "SumRashItog", "ZadCalcSumItog"});
}

} // namespace orv

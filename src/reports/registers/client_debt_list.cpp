#include "reports/registers/client_debt_list.h"

#include <cmath>

#include "common/partners/partner_balances.h"
#include "common/prices/rounding.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "platform/report/value_format.h"
#include "reports/report_filter_store.h"
#include "workstation/context.h"
#include "db/best_effort.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;
const QString kMoney = QStringLiteral("#,##0.00");

// Rounded to cents with halves to the even cent, as the variant that hides nil balances reads.
double centsHalfEven(double value)
{
    return std::nearbyint(value * 100) / 100;
}

} // namespace

void DebtTotals::add(double openingBalance, double in, double out, double closing, bool isDebt)
{
    opening += openingBalance;
    post += in;
    rash += out;
    end += closing;
    (isDebt ? debt : credit) += closing;
}

void DebtTotals::show(const report::Report& form, const report::ReportRun& run, const std::array<const char*, 4>& names) const
{
    const std::pair<const char*, double> totals[] = {{names[0], opening}, {names[1], post},   {names[2], rash},
                                                     {names[3], end},     {"SumSaldoDebt", debt}, {"SumSaldoCredit", credit}};
    for (const auto& [name, value] : totals)
        form.controlAs<Field>(QLatin1String(name)).setText(report::formatValue(value, kMoney, run.locale()));
}

PartnerDocFilter partnerFilterOfWorkingFilter(Context& ctx)
{
    using F = PartnerDocFilter::Field;
    PartnerDocFilter out;
    for (const FilterRow& row : ReportFilterStore(ctx.local(LocalDatabase::Filter)).currentRows()) {
        if (row.value.isEmpty())
            continue;
        std::optional<F> field;
        switch (FilterKind(row.kind)) {
        case FilterKind::Location: field = F::DepartmentName; break;
        case FilterKind::Article: field = F::ArticleName; break;
        case FilterKind::CommercialAgent: field = F::AgentName; break;
        default: break;
        }
        if (!field)
            continue;
        if (row.inclExcl != 0)
            out.exclude(*field, row.value);
        else
            out.include(*field, row.value);
    }
    return out;
}

ClientDebtList::ClientDebtList() : ListReport(QStringLiteral("ClientDebtList"), QStringLiteral("Client Debt List"))
{
    pageSettings()->setPaperSize(1);   // Letter
    setPrintWidth(10205);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(855);
    addTitle(header, QStringLiteral("Client Debt List"), 5528, 567);
    addPeriodBlock(header, {6520, 3685, 5528, 992, 6500, 3800, 283, 567});

    ReportSection& page = addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    page.setHeight(750);
    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(360);
    static const ListColumn columns[] = {{"lblColumn1", "Client Name", "fld_client_name", "client_name", 0, 5102},
                                         {"lblColumn2", "In Saldo", "fld_StartSum", "StartSum", 5102, 1418, report::AlignRight, "#,##0.00"},
                                         {"lblColumn3", "Receipt", "fld_SumPost", "SumPost", 6520, 1134, report::AlignRight, "#,##0.00"},
                                         {"lblColumn4", "Issue", "fld_SumRash", "SumRash", 7654, 1228, report::AlignRight, "#,##0.00"},
                                         {"lblColumn5", "Out Saldo", "fld_EndSum", "EndSum", 8882, 1323, report::AlignRight, "#,##0.00"}};
    addColumns(page, detail, columns, {0, 756, 8, true, 189, 8});
    controlAs<Field>(QStringLiteral("fld_client_name")).setWordWrap(true);
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageFooter(283);

    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(2475);
    addMoney(footer, QStringLiteral("SumStartSum"), QString(), 0, 0, 6520, 255);
    addMoney(footer, QStringLiteral("SumSumPost"), QString(), 6520, 0, 1134, 255);
    addMoney(footer, QStringLiteral("SumSumRash"), QString(), 7654, 0, 1228, 255);
    addMoney(footer, QStringLiteral("SumEndSum"), QString(), 8882, 0, 1323, 255);
    addLabel(footer, QStringLiteral("lblDebtSaldo"), QStringLiteral("Debt Saldo Bottom Line"), 0, 283, 8882, 255, 8.5, report::AlignRight);
    addMoney(footer, QStringLiteral("SumSaldoDebt"), QString(), 8882, 283, 1323, 255, 8.5).setForeColor(kRed);
    addLabel(footer, QStringLiteral("lblCreditSaldo"), QStringLiteral("Credit Saldo Bottom Line"), 0, 567, 8882, 255, 8.5, report::AlignRight);
    addMoney(footer, QStringLiteral("SumSaldoCredit"), QString(), 8882, 567, 1323, 255, 8.5).setForeColor(kBlue);
    addSignatureBlock(footer, {1473, 2173, 0, 4615, 4635, 1650, 6310, 3890});
}

void ClientDebtList::dataInitialize(report::ReportRun& run)
{
    fillPeriod(run);
    readAlternateRows();
    for (const char* f : {"StartSum", "EndSum", "SumPost", "SumRash", "SaldoDebt", "SaldoCredit"})
        run.addRowField(QLatin1String(f));
    fillSignatures(run);
    // The filter cannot change while the pages are made: it is read once for all the rows.
    m_filter = partnerFilterOfWorkingFilter(ctx());
    m_totals = {};
    showProgressPane();
}

void ClientDebtList::fetchData(report::ReportRun& run)
{
    Context& c = ctx();
    const int partner = run.field(QStringLiteral("client_number")).toInt();
    const bool second = runInfo().secondCurrency;
    const QDateTime eve(runInfo().start.date().addDays(-1), QTime(23, 59, 59));
    const QDateTime first(runInfo().start.date(), QTime(0, 0));
    const QDateTime last(runInfo().end.date(), QTime(23, 59, 59));
    const double start = CliSaldoCalcOnDate(c, partner, eve, second, m_filter);
    const double end = CliSaldoCalcOnDate(c, partner, last, second, m_filter);
    const double post = ClientSumPost(c, partner, first, last, second, m_filter);
    const double rash = ClientSumRash(c, partner, first, last, second, m_filter);
    const bool debt = corr_op(c, end, kNineDecimals) < 0;
    run.setField(QStringLiteral("StartSum"), start);
    run.setField(QStringLiteral("EndSum"), end);
    run.setField(QStringLiteral("SumPost"), post);
    run.setField(QStringLiteral("SumRash"), rash);
    run.setField(QStringLiteral("SaldoDebt"), debt ? end : 0.0);
    run.setField(QStringLiteral("SaldoCredit"), debt ? 0.0 : end);

    ReportSection& detail = detailSection();
    switch (runInfo().variant) {
    case kVariantWithTurnover:
        detail.setVisible(corr_op(c, post, kNineDecimals) != 0 || corr_op(c, rash, kNineDecimals) != 0);
        break;
    case kVariantOpenBalances: detail.setVisible(centsHalfEven(end) != 0); break;
    default: break;
    }
    // The footer adds up what the page shows.
    if (detail.visible())
        m_totals.add(start, post, rash, end, debt);

    shadeWithFontColor(run, [debt](Field&) { return debt ? std::optional<int>(kRed) : std::nullopt; });
    flipRowFlag();
    showProgress(run);
}

void ClientDebtList::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint) {
        fitRowHeight(section);
        return;
    }
    if (section.type() != SectionType::ReportFooter || event != report::SectionEvent::Format)
        return;
    m_totals.show(*this, run, {"SumStartSum", "SumSumPost", "SumSumRash", "SumEndSum"});
}

} // namespace orv

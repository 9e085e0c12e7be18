/*
 * Gives the client debt reports a common base and builds the plain list for a period on it. A
 * derived report places its sections and calls addDebtFooter in its constructor, then startRun
 * once before the rows. For each row it calls fillFigures, sets the detail's visibility and ends
 * with endRow, which adds to the totals. The filter and the totals are kept between those calls,
 * and the totals are written to the footer when it is formatted. Throughout, a negative balance is
 * a debt of the partner.
 */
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

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// Colour values have red in the low byte and blue in the high one, so 255 is pure red and 0xFF0000
// pure blue.
constexpr int kRed = 255;
constexpr int kBlue = 0xFF0000;
const QString kMoney = QStringLiteral("#,##0.00");

// Rounded to cents with halves to the even cent, as the variant that hides nil balances reads.
double centsHalfEven(double value)
{
    // nearbyint follows the current rounding mode, by default to the even neighbour: 0.125 gives
    // 12.5, then 12, then 0.12, while 0.375 gives 0.38.
    return std::nearbyint(value * 100) / 100;
}

} // namespace

// The closing balance is added twice, to the end total and to one of debt or credit, so those two
// make up the end total. Rows closing at -200 and 50 give end -150, debt -200 and credit 50.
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
    // The order of names is opening, receipt, issue, closing, and each report gives its own. The
    // last two names are fixed because addDebtFooter creates those controls itself.
    const std::pair<const char*, double> totals[] = {{names[0], opening}, {names[1], post},   {names[2], rash},
                                                     {names[3], end},     {"SumSaldoDebt", debt}, {"SumSaldoCredit", credit}};
    for (const auto& [name, value] : totals)
        form.controlAs<Field>(QLatin1String(name)).setText(report::formatValue(value, kMoney, run.locale()));
}

// Turns the rows of the working filter into conditions for the balance queries. Location, article
// and agent rows are taken over; rows of another kind or with an empty value are passed by, and
// with no row left the result carries no condition.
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
        // Any value but zero means the row excludes.
        if (row.inclExcl != 0)
            out.exclude(*field, row.value);
        else
            out.include(*field, row.value);
    }
    return out;
}

// The names are held as plain character pointers, so they must outlive the report, as string
// literals do.
DebtListReport::DebtListReport(const QString& name, const QString& title, const Names& names) : ListReport(name, title), m_names(names)
{
}

void DebtListReport::addDebtFooter(const FooterPlace& place)
{
    ReportSection& footer = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(2475);
    // The totals are bound to no column: they count visible rows only, so DebtTotals adds them up
    // and show writes them in by control name.
    for (int i = 0; i < 4; ++i)
        addMoney(footer, QLatin1String(m_names.totals[i]), QString(), place.lefts[i], 0, place.widths[i], 255);
    // The caption is as wide as the left edge of the closing column, which sets its right-aligned
    // text just before the sum.
    addLabel(footer, QStringLiteral("lblDebtSaldo"), QStringLiteral("Debt Saldo Bottom Line"), 0, place.debtTop, place.lefts[3], 255, 8.5,
             report::AlignRight);
    addMoney(footer, QStringLiteral("SumSaldoDebt"), QString(), place.saldoLeft, place.debtTop, place.saldoWidth, 255, 8.5).setForeColor(kRed);
    addLabel(footer, QStringLiteral("lblCreditSaldo"), QStringLiteral("Credit Saldo Bottom Line"), 0, place.creditTop, place.lefts[3], 255, 8.5,
             report::AlignRight);
    addMoney(footer, QStringLiteral("SumSaldoCredit"), QString(), place.saldoLeft, place.creditTop, place.saldoWidth, 255, 8.5).setForeColor(kBlue);
    addSignatureBlock(footer, {1473, 2173, 0, 4615, 4635, 1650, 6310, 3890});
}

// Has to run before the first row: it declares the fields that fillFigures sets and reads the
// filter it uses.
void DebtListReport::startRun(report::ReportRun& run)
{
    readAlternateRows();
    for (const char* f : {m_names.opening, m_names.closing, "SumPost", "SumRash", "SaldoDebt", "SaldoCredit"})
        run.addRowField(QLatin1String(f));
    fillSignatures(run);
    // The filter cannot change while the pages are made: it is read once for all the rows.
    m_filter = partnerFilterOfWorkingFilter(ctx());
    // Cleared here so that a second run of the same report does not start from the sums of the
    // first.
    m_totals = {};
    showProgressPane();
}

// The opening balance is taken at before, the closing one at to, and the turnover from from to to.
// The caller keeps before and from next to each other, or movements would be missed or counted
// twice.
DebtListReport::Figures DebtListReport::fillFigures(report::ReportRun& run, int partner, const QDateTime& before, const QDateTime& from,
                                                    const QDateTime& to)
{
    Context& c = ctx();
    const bool second = runInfo().secondCurrency;
    Figures f;
    f.opening = CliSaldoCalcOnDate(c, partner, before, second, m_filter);
    // Asked for on its own, not worked out from the opening balance and the turnover.
    f.closing = CliSaldoCalcOnDate(c, partner, to, second, m_filter);
    f.post = ClientSumPost(c, partner, from, to, second, m_filter);
    f.rash = ClientSumRash(c, partner, from, to, second, m_filter);
    // Rounded by corr_op first, so a tiny negative remainder of the arithmetic does not make a
    // debt.
    f.debt = corr_op(c, f.closing, kNineDecimals) < 0;
    run.setField(QLatin1String(m_names.opening), f.opening);
    run.setField(QLatin1String(m_names.closing), f.closing);
    run.setField(QStringLiteral("SumPost"), f.post);
    run.setField(QStringLiteral("SumRash"), f.rash);
    // One of the two fields takes the closing balance and the other 0: -200 goes to SaldoDebt, 50
    // to SaldoCredit, and a nil balance counts on the credit side.
    run.setField(QStringLiteral("SaldoDebt"), f.debt ? f.closing : 0.0);
    run.setField(QStringLiteral("SaldoCredit"), f.debt ? 0.0 : f.closing);
    return f;
}

// Comes last for a row, because it reads the visibility the report has just decided.
void DebtListReport::endRow(report::ReportRun& run, const Figures& f, bool red)
{
    // The footer adds up what the page shows, the debt and credit lines too.
    if (detailSection().visible())
        m_totals.add(f.opening, f.post, f.rash, f.closing, f.debt);
    // Without a colour of its own the row is left to the common shading.
    shadeWithFontColor(run, [red](Field&) { return red ? std::optional<int>(kRed) : std::nullopt; });
    flipRowFlag();
    showProgress(run);
}

void DebtListReport::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint) {
        fitRowHeight(section);
        return;
    }
    if (section.type() != SectionType::ReportFooter || event != report::SectionEvent::Format)
        return;
    // Done at the footer's Format event, by when the rows have been added.
    m_totals.show(*this, run, m_names.totals);
}

ClientDebtList::ClientDebtList()
    : DebtListReport(QStringLiteral("ClientDebtList"), QStringLiteral("Client Debt List"),
                     {"StartSum", "EndSum", {"SumStartSum", "SumSumPost", "SumSumRash", "SumEndSum"}})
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
    // The balances and turnover are read from the row fields that fillFigures sets, so the names
    // here must match those given to the base.
    static const ListColumn columns[] = {{"lblColumn1", "Client Name", "fld_client_name", "client_name", 0, 5102},
                                         {"lblColumn2", "In Saldo", "fld_StartSum", "StartSum", 5102, 1418, report::AlignRight, "#,##0.00"},
                                         {"lblColumn3", "Receipt", "fld_SumPost", "SumPost", 6520, 1134, report::AlignRight, "#,##0.00"},
                                         {"lblColumn4", "Issue", "fld_SumRash", "SumRash", 7654, 1228, report::AlignRight, "#,##0.00"},
                                         {"lblColumn5", "Out Saldo", "fld_EndSum", "EndSum", 8882, 1323, report::AlignRight, "#,##0.00"}};
    addColumns(page, detail, columns, {0, 756, 8, true, 189, 8});
    // A long partner name wraps, and fitRowHeight fits the row to it before printing.
    controlAs<Field>(QStringLiteral("fld_client_name")).setWordWrap(true);
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    addPageFooter(283);
    addDebtFooter({{0, 6520, 7654, 8882}, {6520, 1134, 1228, 1323}, 283, 567, 8882, 1323});
}

void ClientDebtList::dataInitialize(report::ReportRun& run)
{
    fillPeriod(run);
    startRun(run);
}

void ClientDebtList::fetchData(report::ReportRun& run)
{
    Context& c = ctx();
    const int partner = run.field(QStringLiteral("client_number")).toInt();
    // For a period of 10 to 20 May these are 9 May 23:59:59, 10 May 0:00 and 20 May 23:59:59.
    const QDateTime eve(runInfo().start.date().addDays(-1), QTime(23, 59, 59));
    const QDateTime first(runInfo().start.date(), QTime(0, 0));
    const QDateTime last(runInfo().end.date(), QTime(23, 59, 59));
    const Figures f = fillFigures(run, partner, eve, first, last);

    ReportSection& detail = detailSection();
    // A variant not named here leaves the visibility alone, so its rows stay as the section was
    // set up.
    switch (runInfo().variant) {
    case kVariantWithTurnover:
        detail.setVisible(corr_op(c, f.post, kNineDecimals) != 0 || corr_op(c, f.rash, kNineDecimals) != 0);
        break;
    // Judged in whole cents, unlike the turnover above: a closing balance of 0.004 rounds to nil
    // and hides the row.
    case kVariantOpenBalances: detail.setVisible(centsHalfEven(f.closing) != 0); break;
    default: break;
    }
    // Any debt at the end of the period is red here, whatever the partner's term or limit.
    endRow(run, f, f.debt);
}

} // namespace orv

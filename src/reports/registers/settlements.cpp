/*
 * Prints, partner by partner, an opening balance, the period's documents as debts and credits,
 * their subtotals and a closing balance. The constructor lays this out, prepareRun may swap the
 * article column for the agent, and dataInitialize adds the row fields that fetchData later fills.
 * Balances are computed once per partner through balancesOf and kept for the run. fetchData also
 * decides in m_partnerShown whether the partner prints at all, and sectionEvent applies that
 * decision to the group's header and footer.
 */
#include "reports/registers/settlements.h"

#include "common/documents/doc_types.h"
#include "common/partners/partner_balances.h"
#include "common/prices/rounding.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/registers/client_debt_list.h"
#include "reports/report_functions.h"
#include "workstation/context.h"
#include "db/best_effort.h"

namespace orv {

namespace {

using report::Field;
using report::ReportSection;
using report::SectionType;

// The columns join without gaps and end at 9142 + 1063 = 10205, the print width. Debts come from
// s_rash and credits from s_prih. NaklTypeCaption has no data column, as its text is supplied for
// each row during fetchData.
const ListColumn kColumns[] = {
    {"Label95", "location", "Field2", "my_point", 0, 2268},
    {"Label96", "Date", "Field3", "date_utv", 2268, 850, report::AlignLeft, "dd.mm.yyyy"},
    {"Label97", "Debt", "Field4", "s_rash", 3118, 992, report::AlignRight, "#,##0.00"},
    {"Label98", "Credit", "Field5", "s_prih", 4110, 992, report::AlignRight, "#,##0.00"},
    {"Label99", "Document Type", "NaklTypeCaption", "", 5102, 1134},
    {"Label100", "Document No.", "doc_number", "doc_number", 6236, 851},
    {"Label101", "Bundle Document No.", "Field10", "bundle_doc_number", 7087, 921},
    {"Label103", "Article", "articl_name", "articl_name", 8008, 1134},
    {"Label102", "Support. doc-t", "Field7", "osn", 9142, 1063},
};
constexpr double kPixel = 15;
// Height of the two subtotals as laid out; sectionEvent takes kPixel off it, which gives 255 - 15
// = 240.
constexpr double kFooterHeight = 255;

} // namespace

Settlements::Settlements() : ListReport(QStringLiteral("sattlements_by_supplier"), QStringLiteral("Settlements"), QStringLiteral("Settlements by Supplier"))
{
    // Within the width of an A4 page at the default margins.
    setPrintWidth(10205);
    ReportSection& header = addSection(SectionType::ReportHeader, QStringLiteral("ReportHeader"));
    header.setHeight(855);
    addTitle(header, QStringLiteral("Settlements"), 5670, 567);
    addPeriodBlock(header, {7087, 3118, 5670, 1417, 7087, 3118, 283, 567});
    addSection(SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);

    ReportSection& partner = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("client_number"));
    partner.setHeight(1100);
    addLabel(partner, QStringLiteral("Label93"), QStringLiteral("Client Name"), 0, 0, 3118, 283, 8.5);
    addField(partner, QStringLiteral("Field1"), QStringLiteral("client_name"), 3118, 0, 7087, 283, 8.5, report::AlignLeft, true);
    addLabel(partner, QStringLiteral("Label94"), QStringLiteral("In Saldo"), 0, 283, 3118, 283, 8.5);
    addMoney(partner, QStringLiteral("in_saldo"), QStringLiteral("in_saldo"), 3118, 283, 3260, 283, 8.5);

    ReportSection& detail = addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(255);
    addColumns(partner, detail, kColumns, {440, 640, 8.5, false, 255, 8});
    detail.add<report::DataControl>(QStringLiteral("DataControl1")).setVisible(false);

    ReportSection& footer = section(QStringLiteral("GroupFooter1"));
    footer.setHeight(600);
    // The lefts 3118 and 4110 and the width 992 repeat those of the Debt and Credit columns, so
    // each subtotal stands under its figures. The report engine does the adding within the group;
    // fetchData keeps no sums.
    for (const auto& [name, field, left] : {std::tuple{"Field8", "s_rash", 3118.0}, std::tuple{"Field9", "s_prih", 4110.0}}) {
        Field& sum = addMoney(footer, QLatin1String(name), QLatin1String(field), left, 0, 992, kFooterHeight, 8.5);
        sum.setSummaryType(report::SubTotal);
        sum.setSummaryRunning(report::RunningGroup);
    }
    addLabel(footer, QStringLiteral("Label104"), QStringLiteral("Out Saldo"), 0, 283, 3118, 283, 8.5);
    addMoney(footer, QStringLiteral("out_saldo"), QStringLiteral("out_saldo"), 3118, 283, 3260, 283, 8.5);

    addPageFooter(283);
    ReportSection& end = addSection(SectionType::ReportFooter, QStringLiteral("ReportFooter"));
    end.setHeight(1500);
    addSignatureBlock(end, {400, 1100, 0, 4615, 4635, 1650, 6310, 3890});
}

// Defined here, where ReportFunctions is a complete type: the header merely declares that class,
// and unique_ptr needs the full definition to delete it.
Settlements::~Settlements() = default;

void Settlements::prepareRun(Context& ctx, const BuiltInRunInfo& info)
{
    ListReport::prepareRun(ctx, info);
    if (info.variant == kVariantByAgent) {
        controlAs<report::Label>(QStringLiteral("Label103")).setCaption(TranslateWord(ctx, QStringLiteral("Commercial Agent"), name(), QStringLiteral("Label103")));
        // Only the data behind the cell changes. The control is still called articl_name, so
        // lookups by name must go on using that in this variant too.
        controlAs<Field>(QStringLiteral("articl_name")).setDataField(QStringLiteral("agent_name"));
    }
}

void Settlements::dataInitialize(report::ReportRun& run)
{
    fillPeriod(run);
    readAlternateRows();
    // These fields are not taken from the data source; they have to be added to the row before
    // fetchData can set them and the bound controls can show them.
    for (const char* f : {"in_saldo", "out_saldo", "bundle_doc_number"})
        run.addRowField(QLatin1String(f));
    fillSignatures(run);
    // The filter cannot change while the pages are made, nor a partner's balances: each is
    // read once for all its rows.
    m_filter = partnerFilterOfWorkingFilter(ctx());
    // Kept balances hold for one period, currency and filter, so a new run must not find those of
    // the last one.
    m_balances.clear();
    m_functions = std::make_unique<ReportFunctions>(ctx(), runInfo().start, runInfo().end, runInfo().secondCurrency);
    showProgressPane();
}

// Gives a partner's opening and closing balance, computing them on its first row and taking them
// from m_balances afterwards. The partner alone is enough as key because period, currency and
// filter stay fixed during the run.
Settlements::Balances Settlements::balancesOf(int partner)
{
    if (const auto it = m_balances.constFind(partner); it != m_balances.constEnd())
        return *it;
    const bool second = runInfo().secondCurrency;
    Balances b;
    // The opening balance is taken at the last second of the day before the period, the closing
    // one at the last second of its final day. For 1 to 31 March of a leap year that means 29
    // February 23:59:59 and 31 March 23:59:59; any time of day in the run's dates is dropped.
    b.in = CliSaldoCalcOnDate(ctx(), partner, QDateTime(runInfo().start.date().addDays(-1), QTime(23, 59, 59)), second, m_filter);
    b.out = CliSaldoCalcOnDate(ctx(), partner, QDateTime(runInfo().end.date(), QTime(23, 59, 59)), second, m_filter);
    m_balances.insert(partner, b);
    return b;
}

void Settlements::fetchData(report::ReportRun& run)
{
    // Each step on its own: one that fails leaves what it would have set and the row prints.
    // The partner's balances, or the run ends: no partner prints the balances of another.
    forms::stopRun(QStringLiteral("ActiveReport_FetchData"), [&] {
        const Balances b = balancesOf(run.field(QStringLiteral("client_number")).toInt());
        run.setField(QStringLiteral("in_saldo"), b.in);
        run.setField(QStringLiteral("out_saldo"), b.out);
        // Variant 1 drops a partner only if both balances round to zero at nine decimals. One that
        // opens at 0, has documents of 500 each way and closes at 0 is left out despite them; one
        // closing at 0.01 stays.
        m_partnerShown = runInfo().variant != kVariantOpenBalances || corr_op(ctx(), b.in, kNineDecimals) != 0 || corr_op(ctx(), b.out, kNineDecimals) != 0;
        detailSection().setVisible(m_partnerShown);
    });
    BestEffort([&] { run.setField(QStringLiteral("bundle_doc_number"), m_functions->PayedDocNumbers(run.field(QStringLiteral("nakl_number")).toInt())); });
    int color = kCreditColor;
    // A credit above zero gives the credit colour, anything else the debt colour, an empty s_prih
    // included since it reads as 0. If reading fails, the credit colour set above remains.
    BestEffort([&] { color = run.field(QStringLiteral("s_prih")).toDouble() > 0 ? kCreditColor : kDebtColor; });
    BestEffort([&] { shadeWithFontColor(run, [color](Field&) { return std::optional<int>(color); }); });
    // A row of a partner left out never prints: it takes no turn in the shading and is not
    // counted as done.
    if (!m_partnerShown)
        return;
    flipRowFlag();
    showDocumentType(run);
    showProgress(run);
}

void Settlements::sectionEvent(report::ReportRun& run, ReportSection& section, report::SectionEvent event)
{
    if (section.type() == SectionType::Detail && event == report::SectionEvent::BeforePrint) {
        fitRowHeight(section);
        return;
    }
    // A partner left out prints neither its header nor its footer.
    if ((section.type() == SectionType::GroupHeader || section.type() == SectionType::GroupFooter) && event == report::SectionEvent::Format) {
        // Set both ways, because the same sections serve every partner and one left out must not
        // hide the next.
        section.setVisible(m_partnerShown);
        if (m_partnerShown && section.type() == SectionType::GroupHeader)
            run.addTocEntry(run.field(QStringLiteral("client_name")).toString());
        return;
    }
    // The subtotals sit a pixel shorter, the debts' a pixel in from the left with the right
    // edge kept; set from the layout's values, so every footer looks the same.
    if (section.type() == SectionType::GroupFooter && event == report::SectionEvent::BeforePrint) {
        auto& debts = controlAs<Field>(QStringLiteral("Field8"));
        auto& credits = controlAs<Field>(QStringLiteral("Field9"));
        // Gives left 3133 and width 977, so the right edge stays at 4110. The numbers 3118 and 992
        // repeat the constructor's and must change with them.
        debts.setRect(QRectF(3118 + kPixel, 0, 992 - kPixel, kFooterHeight - kPixel));
        credits.setHeight(kFooterHeight - kPixel);
    }
}

} // namespace orv

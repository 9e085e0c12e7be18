/*
 * Builds the pay-in, pay-out and cash transfer slips and works out the amount each one prints. The
 * constructor lays out the controls, which are bound to fields by name; dataInitialize declares
 * those fields, and fetchData fills the computed ones for each row from the document's own
 * columns. The flag r_dol of the row decides the amount's column, the currency names and, on a
 * pay-in slip, the rounding, so these always go together. The functions object that spells the
 * words lives from dataInitialize to reportEnd.
 */
#include "reports/forms/cash_slip_forms.h"

#include "db/error.h"
#include "db/value.h"
#include "lang/translate.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/report_functions.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignRight;

// One list serves all three slips, though no slip uses it whole: Payer and Receiver are printed on
// the transfer slip alone, client_name, location and agent_name on the payment slips alone. A new
// bound column has to be added here as well as to the layout.
const char* const kInputColumns[] = {"doc_number", "date_utv", "articl_name", "client_name", "location", "Payer", "Receiver",
                                     "osn", "agent_name", "r_dol", "sum_rozn", "sum_dol"};

class CashSlipForm : public BuiltInForm {
public:
    // The base class needs the form's name before m_kind is set, which is why formName is static
    // and takes the kind as an argument. The builders run in the body, when m_kind already holds
    // its value, because common and buildPayment read it.
    explicit CashSlipForm(CashSlip kind) : BuiltInForm(formName(kind)), m_kind(kind)
    {
        if (kind == CashSlip::Transfer)
            buildTransfer();
        else
            buildPayment();
    }

    static QString formName(CashSlip kind)
    {
        switch (kind) {
        case CashSlip::PayIn: return QStringLiteral("PayInSlip");
        case CashSlip::PayOut: return QStringLiteral("PayOutSlip");
        // Leaves the switch for the return below it, so the function ends in a return whatever the
        // value.
        case CashSlip::Transfer: break;
        }
        return QStringLiteral("cash_transfer_slip");
    }

    void dataInitialize(report::ReportRun& run) override
    {
        m_functions = std::make_unique<ReportFunctions>(*m_ctx);
        // A column the report's data lack reads as Null, so its field prints empty.
        for (const char* c : kInputColumns)
            run.addField(QLatin1String(c));
        // These are not columns of the data: fetchData works them out, and the layouts have
        // controls bound to the same three names.
        for (const char* c : {"sum_all", "money_name", "summa_str"})
            run.addRowField(QLatin1String(c));
    }

    // The amount, its currency and its words of every slip alike: the figure is the amount to
    // the cent as its words say it, a slip without an amount prints neither figure nor words,
    // and a failure ends the run, so no slip prints words of another amount or "zero".
    void fetchData(report::ReportRun& run) override
    {
        stopRun(QStringLiteral("ActiveReport_FetchData"), [&] {
            const QVariant amount = slipAmount(run);
            const MoneyNames names = slipNames(run);
            // Set before the test for an amount, so a slip without one still names its currency.
            run.setField(QStringLiteral("money_name"), names.money);
            // Leaves only the lambda, with sum_all and summa_str not set for this row.
            if (isNullOrEmpty(amount))
                return;
            bool numeric = false;
            const double value = amount.toDouble(&numeric);
            if (!numeric)
                throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The slip's amount \"%1\" is not a number.").arg(amount.toString()));
            // The figure and the words both come from this rounded value. amountInWords rounds
            // once more by the same rule, which leaves an amount already at the cent as it is.
            const double shown = centsTotal(value, centsRule(run));
            run.setField(QStringLiteral("sum_all"), shown);
            run.setField(QStringLiteral("summa_str"), amountInWords(*m_functions, shown, names, centsRule(run)));
        });
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
    }

private:
    // A document in the second currency takes its amount from sum_dol, any other from sum_rozn.
    // The choice must rest on the same flag as slipNames, or the figure would stand beside the
    // wrong currency.
    QVariant slipAmount(const report::ReportRun& run) const
    {
        return flag(run, QStringLiteral("r_dol")) ? run.field(QStringLiteral("sum_dol")) : run.field(QStringLiteral("sum_rozn"));
    }

    // The currency beside the figure and in the words is one: the second currency's translated
    // words for a document in it, the national names (one default for both) otherwise.
    MoneyNames slipNames(const report::ReportRun& run) const
    {
        // "money_name_str" is the name the translation is looked up under, not a control of these
        // layouts, whose currency field is money_name. The cent word is "cent" here instead of the
        // default "c.".
        if (flag(run, QStringLiteral("r_dol")))
            return secondMoneyNames(*m_ctx, name(), QStringLiteral("money_name_str"), QStringLiteral("cent"));
        return nationalMoneyNames(*m_ctx);
    }

    CentsRule centsRule(const report::ReportRun& run) const
    {
        // Halves go to the even cent only on a pay-in slip in the national currency. There 2.345
        // prints as 2.34, while a pay-out slip, a transfer or a pay-in in the second currency
        // prints 2.35.
        const bool halfEven = m_kind == CashSlip::PayIn && !flag(run, QStringLiteral("r_dol"));
        return halfEven ? CentsRule::HalfEven : CentsRule::HalfUp;
    }

    // The settings both layouts share. The caller adds the Detail section first, since the data
    // control is put into it.
    void common(report::ReportSection& detail)
    {
        setTag(m_kind == CashSlip::PayIn ? QStringLiteral("Pay-in Slip") : m_kind == CashSlip::PayOut ? QStringLiteral("Pay Out Slip") : QStringLiteral("Cash Transfer Slip"));
        // Caption and document name are read back from the tag, so the tag has to be set first.
        setCaption(tag());
        setDocumentName(tag());
        // In twips, this width and the side margins make up an A4 page exactly: 1134 + 9921 + 851
        // = 11906. Widening one of them means narrowing another, or the print runs over the page's
        // edge.
        setPrintWidth(9921);
        pageSettings()->setLeftMargin(1134);
        pageSettings()->setRightMargin(851);
        pageSettings()->setTopMargin(851);
        pageSettings()->setBottomMargin(851);
        detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    }

    // One layout for money coming in and going out. The payer always stands on the left and the
    // receiver on the right; what changes with the direction is which of them is the client and
    // which the location.
    void buildPayment()
    {
        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        report::ReportSection& d = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        d.setHeight(4500);
        common(d);
        const bool in = m_kind == CashSlip::PayIn;
        addLabel(d, QStringLiteral("label43"), in ? QStringLiteral("Paying-in Slip No.") : QStringLiteral("Paying-out Slip No."), {0, 75, 6180, 450},
                 sized(16, true, AlignRight));
        addField(d, QStringLiteral("plat_number"), QStringLiteral("doc_number"), {6180, 75, 3720, 450}, sized(16, true));
        addLabel(d, QStringLiteral("label10"), QStringLiteral("Date"), {71, 638, 709, 283}, sized(10, false, AlignRight));
        addField(d, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {921, 638, 1559, 283}, sized(10, true), QStringLiteral("dd/mm/yyyy"));
        addLabel(d, QStringLiteral("label65"), QStringLiteral("Article"), {2551, 638, 2339, 283}, sized(8.5, true, AlignRight));
        addField(d, QStringLiteral("articl_name"), QStringLiteral("articl_name"), {4961, 638, 4960, 283}, sized(8.5, false, AlignCenter));
        // These two captions and the two fields below them turn on the same flag and have to
        // change together: on a pay-in slip the client pays and the location receives, on a
        // pay-out slip the reverse.
        addLabel(d, QStringLiteral("label6"), in ? QStringLiteral("Плательщик (клиент)") : QStringLiteral("Плательщик (точка)"), {0, 990, 4960, 283}, sized(8.5));
        addLabel(d, QStringLiteral("label11"), in ? QStringLiteral("Получатель (точка)") : QStringLiteral("Получатель (клиент)"), {4960, 990, 4960, 283},
                 sized(8.5));
        // On this layout point2_number is the left-hand field, the payer; on the transfer slip the
        // payer's field is point1_number. Code that looks a control up by name must not take one
        // for the other.
        addField(d, QStringLiteral("point2_number"), in ? QStringLiteral("client_name") : QStringLiteral("location"), {0, 1276, 4961, 567});
        addField(d, QStringLiteral("point1_number"), in ? QStringLiteral("location") : QStringLiteral("client_name"), {4961, 1276, 4960, 567});
        addLabel(d, QStringLiteral("label14"), QStringLiteral("Summa"), {0, 1984, 2409, 283}, sized(10, false, AlignRight));
        // The format shows two decimals. The value is already at the cent, so formatting does not
        // round it a second time and the figure stays the one the words spell.
        addField(d, QStringLiteral("sum_all"), QStringLiteral("sum_all"), {2551, 1984, 2410, 283}, sized(10, true, AlignRight), QStringLiteral("Standard"));
        addField(d, QStringLiteral("money_name"), QStringLiteral("money_name"), {4961, 1984, 1700, in ? 283.0 : 425.0});
        addLabel(d, QStringLiteral("label16"), QStringLiteral("Прописью"), {0, 2268, 2409, 283}, sized(10, false, AlignRight));
        addField(d, QStringLiteral("summa_str"), QStringLiteral("summa_str"), {2551, 2268, 7370, 283});
        addLabel(d, QStringLiteral("label8"), QStringLiteral("Основание"), {0, 2551, 2409, 283}, sized(10, false, AlignRight));
        addField(d, QStringLiteral("field7"), QStringLiteral("osn"), {2551, 2551, 7370, 283}, sized(8.5));
        addLabel(d, QStringLiteral("Label115"), QStringLiteral("Commercial Agent"), {0, 2835, 2409, 283}, sized(10, false, AlignRight));
        addField(d, QStringLiteral("Field8"), QStringLiteral("agent_name"), {2551, 2835, 7370, 283}, sized(8.5));
        addLabel(d, QStringLiteral("Label108"), QStringLiteral("Оплатил"), {0, 3402, 4677, 425});
        addLabel(d, QStringLiteral("Label109"), QStringLiteral("Get"), {4677, 3402, 5244, 425});
        addLabel(d, QStringLiteral("Label114"), QStringLiteral("Operator"), {4677, 3969, 5244, 425});
        addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(0);
    }

    // Money moved between two locations: both sides come from the Payer and Receiver columns, and
    // there is no client and no agent line. Unlike the payment slips, it has a page footer with a
    // height, for the page number.
    void buildTransfer()
    {
        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        report::ReportSection& d = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        d.setHeight(4300);
        common(d);
        addLabel(d, QStringLiteral("label43"), QStringLiteral("Cash Transfer Slip №"), {0, 75, 6180, 450}, sized(16, true, AlignRight));
        addField(d, QStringLiteral("plat_number"), QStringLiteral("doc_number"), {6180, 75, 3720, 450}, sized(16, true));
        addLabel(d, QStringLiteral("label10"), QStringLiteral("Дата:"), {61, 680, 705, 283}, sized(10, false, AlignRight));
        // The date as the system writes it, a time of day after it when it has one: on one line,
        // in the room left of the article's right-aligned caption, so it never runs down over the
        // payer's caption below it.
        addField(d, QStringLiteral("date_utv"), QStringLiteral("date_utv"), {766, 680, 3969 - 766, 283}, sized(10, true)).setWordWrap(false);
        // This box begins at 2551, inside the date's box, which ends at 3969. The two texts keep
        // apart because the caption is aligned to its right edge at 4890, which leaves it 921
        // twips; a longer caption would run into a long date.
        addLabel(d, QStringLiteral("label65"), QStringLiteral("Статья"), {2551, 709, 2339, 283}, sized(8.5, true, AlignRight));
        addField(d, QStringLiteral("articl_name"), QStringLiteral("articl_name"), {4980, 709, 4960, 283}, sized(8.5, false, AlignCenter));
        addLabel(d, QStringLiteral("label6"), QStringLiteral("Плательщик (точка)"), {0, 990, 4965, 283}, sized(8.5));
        addLabel(d, QStringLiteral("label11"), QStringLiteral("Получатель (точка)"), {4980, 990, 4960, 283}, sized(8.5));
        addField(d, QStringLiteral("point1_number"), QStringLiteral("Payer"), {0, 1257, 4960, 645});
        addField(d, QStringLiteral("point2_number"), QStringLiteral("Receiver"), {4980, 1257, 4960, 645});
        addLabel(d, QStringLiteral("label14"), QStringLiteral("Сумма"), {4, 1917, 2535, 283}, sized(10, false, AlignRight));
        addField(d, QStringLiteral("sum_all"), QStringLiteral("sum_all"), {2554, 1917, 2406, 283}, sized(10, true, AlignRight), QStringLiteral("Standard"));
        addField(d, QStringLiteral("money_name"), QStringLiteral("money_name"), {5010, 1917, 1665, 283});
        addLabel(d, QStringLiteral("label16"), QStringLiteral("Прописью"), {4, 2187, 2535, 283}, sized(10, false, AlignRight));
        addField(d, QStringLiteral("summa_str"), QStringLiteral("summa_str"), {2554, 2187, 7416, 283});
        addLabel(d, QStringLiteral("label8"), QStringLiteral("Основание"), {4, 2506, 2535, 283}, sized(10, false, AlignRight));
        addField(d, QStringLiteral("field7"), QStringLiteral("osn"), {2554, 2506, 7416, 283}, sized(8.5));
        addLabel(d, QStringLiteral("Label108"), QStringLiteral("Оплатил"), {0, 3195, 4700, 420});
        addLabel(d, QStringLiteral("Label109"), QStringLiteral("Get"), {4700, 3195, 4700, 420});
        addLabel(d, QStringLiteral("Label114"), QStringLiteral("Operator"), {4695, 3765, 4680, 283});
        report::ReportSection& footer = addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter"));
        footer.setHeight(285);
        // The two lists pair up as left edges and widths. The first four pieces join without a
        // gap, 0 + 5386, 5386 + 850, 6236 + 1701 and 7937 + 1984, and end at 9921, the print
        // width; the fifth starts again at the left edge. Changing one width means moving the
        // edges after it.
        addPageNumberFooter(footer, {0, 5386, 6236, 7937, 0}, {5386, 850, 1701, 1984, 2268});
    }

    CashSlip m_kind;
    // Empty until dataInitialize makes it and again after reportEnd, so only code that runs
    // between the two may use it.
    std::unique_ptr<ReportFunctions> m_functions;
};

} // namespace

std::unique_ptr<BuiltInForm> makeCashSlipForm(CashSlip kind)
{
    return std::make_unique<CashSlipForm>(kind);
}

} // namespace orv::forms

#include "reports/forms/payment_order_form.h"

#include <cmath>

#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/report_functions.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kForm = QStringLiteral("PlatPoruch");
// The lower copy stands this far below the upper one.
constexpr double kCopyOffset = 7740;
// A date the bank writes in by hand: «"       "_______________20___ г.».
const QString kDateLine = QStringLiteral("\"       \"_______________20___ г.");

// A control of the upper copy and its twin in the lower copy: their names, the caption of a
// label (none: the blank date line) or the column a text box shows (none: filled per order or
// left blank), top, left, width, height (0: one row), size, alignment, the box's format, whether
// the twin is bold and whether it is boxed.
struct Twin {
    const char* upper;
    const char* lower;
    const char* text;
    double top, left, width, height;
    double size;
    int align;
    const char* format;
    bool lowerBold;
    bool boxed;
};
const Twin kCaptions[] = {
    {"Label2", "Label25", "Bank Order No.", 360, 680, 5103, 0, 14, AlignRight, "", false, false},
    {"Label1", "Label24", "0410001", 360, 8505, 1500, 0, 10, AlignCenter, "", false, true},
    {"Label3", "Label26", "from", 757, 1644, 1077, 0, 10, AlignRight, "", false, false},
    {"Label4", "Label27", "Received in Bank", 757, 6236, 3062, 0, 10, AlignLeft, "", false, false},
    {"Label5", "Label28", nullptr, 1097, 6236, 3062, 0, 10, AlignLeft, "", false, false},
    {"Label6", "Label29", "Payer", 1494, 0, 2400, 0, 10, AlignRight, "", false, false},
    {"Label7", "Label30", "Code", 1777, 0, 2400, 0, 10, AlignRight, "", false, false},
    {"Label9", "Label32", "Code of Bank", 2002, 5000, 1500, 0, 10, AlignLeft, "", false, false},
    {"Label10", "Label33", "Debt Account No.", 2002, 6500, 2000, 0, 10, AlignLeft, "", false, false},
    {"Label11", "Label34", "Summa", 2002, 8500, 1500, 0, 10, AlignLeft, "", false, false},
    {"Label8", "Label31", "Bank of Payer", 2295, 0, 2400, 0, 10, AlignRight, "", false, false},
    {"Label12", "Label35", "Receiver", 3039, 0, 2400, 0, 10, AlignRight, "", false, false},
    {"Label13", "Label36", "Code", 3322, 0, 2400, 0, 10, AlignRight, "", false, false},
    {"Label15", "Label38", "Code of Bank", 3547, 5000, 1500, 0, 10, AlignLeft, "", false, false},
    {"Label16", "Label39", "Credit Account No.", 3547, 6500, 2000, 0, 10, AlignLeft, "", false, false},
    {"Label14", "Label37", "Bank of Receiver", 3825, 0, 2400, 0, 10, AlignRight, "", false, false},
    {"Label17", "Label40", "Amount written out", 4485, 0, 2400, 0, 10, AlignLeft, "", false, false},
    {"Label18", "Label41", "Order Description", 5100, 0, 2400, 0, 10, AlignLeft, "", false, false},
    {"Label49", "Label50", "ДР", 5670, 75, 1695, 0, 10, AlignLeft, "", true, false},
    {"Label19", "Label42", "S.P.", 6210, 90, 855, 675, 10, AlignCenter, "", false, false},
    {"Label20", "Label43", "Signature", 6285, 1140, 2115, 0, 10, AlignRight, "", false, false},
    {"Label21", "Label44", "Approved by Bank", 6315, 6990, 2925, 0, 10, AlignLeft, "", false, false},
    {"Label22", "Label45", nullptr, 6690, 6975, 3060, 0, 10, AlignLeft, "", false, false},
    {"Label23", "Label46", "Bank Signature", 7080, 6945, 2970, 0, 10, AlignCenter, "", false, false},
};

const Twin kBoxes[] = {
    {"doc_number", "Field12", "doc_number", 360, 5783, 2041, 0, 14, AlignLeft, "", false, false},
    {"date_utv", "Field13", "date_utv", 750, 2715, 3495, 0, 10, AlignLeft, "dd mmmm yyyy", false, false},
    {"payer", "Field14", "", 1494, 2400, 7600, 0, 10, AlignLeft, "", false, false},
    {"PayerOKPO", "Field15", "", 1777, 2400, 2000, 466, 10, AlignCenter, "", false, true},
    {"PayerCode", "Field17", "", 2280, 4995, 1500, 570, 10, AlignLeft, "", false, true},
    {"PayerAccount", "Field18", "", 2280, 6495, 1995, 570, 10, AlignLeft, "", false, true},
    {"Summa", "Field19", "sum_rozn", 2280, 8505, 1500, 2120, 10, AlignCenter, "#,##0.00", false, true},
    {"PayerBank", "Field16", "", 2565, 0, 4995, 0, 10, AlignLeft, "", false, false},
    {"client_name", "Field20", "client_name", 3045, 2400, 6045, 0, 10, AlignLeft, "", false, false},
    {"Field7", "Field21", "okpo", 3322, 2400, 2000, 466, 10, AlignCenter, "", false, true},
    {"Field9", "Field23", "mfo", 3830, 5000, 1500, 570, 10, AlignLeft, "", false, true},
    {"Field10", "Field24", "bank_account", 3830, 6495, 2010, 570, 10, AlignLeft, "", false, true},
    {"Field8", "Field22", "bank_name", 4100, 15, 4995, 0, 10, AlignLeft, "", false, false},
    {"SumTranslate", "Field25", "", 4770, 0, 10000, 0, 10, AlignLeft, "", false, false},
    {"Field11", "Field26", "osn", 5100, 2400, 6090, 585, 10, AlignLeft, "", false, false},
    {"Field27", "Field28", "", 5670, 2400, 2000, 466, 10, AlignCenter, "", false, true},
};

// What the per-order code fills: the payer's requisites and the amount in words, in both copies.
const char* const kFilled[][2] = {{"PayerOKPO", "Field15"}, {"payer", "Field14"},      {"PayerBank", "Field16"},
                                  {"PayerCode", "Field17"}, {"PayerAccount", "Field18"}, {"SumTranslate", "Field25"}};

const char* const kInputColumns[] = {"doc_number", "date_utv", "point1_number", "sum_rozn", "client_name",
                                     "okpo",       "bank_name", "mfo",          "bank_account", "osn"};

class PaymentOrderForm : public BuiltInForm {
public:
    PaymentOrderForm() : BuiltInForm(kForm) { build(); }

    void dataInitialize(report::ReportRun& run) override
    {
        // A column the report's data lack reads as Null, so its box prints empty.
        for (const char* c : kInputColumns)
            run.addField(QLatin1String(c));
        m_functions = std::make_unique<ReportFunctions>(*m_ctx);
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        if (section.objectName() == QLatin1String("Detail") && event == report::SectionEvent::Format)
            stopRun(QStringLiteral("Detail_Format"), [&] { fillOrder(run); });
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
    }

private:
    void both(int index, const QString& text)
    {
        for (const char* name : kFilled[index])
            controlAs<report::Field>(QLatin1String(name)).setText(text);
    }

    // The payer is the department that pays, read afresh for every order; the words name the
    // national currency, the one the amount is in, as Settings names it (its default while the
    // books name none), with its cents. Every box of the order is filled afresh or the run ends,
    // so no order prints the words of another.
    void fillOrder(report::ReportRun& run)
    {
        const int point = int(number(run, QStringLiteral("point1_number")));
        both(0, m_functions->my_okpo(point));
        both(1, m_functions->name_my_firm(point));
        both(2, m_functions->my_bank_name(point));
        both(3, m_functions->my_mfo(point));
        both(4, m_functions->my_bank_account(point));
        // The words say the amount as its figure prints it, to the cent.
        both(5, amountInWords(*m_functions, number(run, QStringLiteral("sum_rozn")), nationalMoneyNames(*m_ctx)));
    }

    void build();

    std::unique_ptr<ReportFunctions> m_functions;
};

void PaymentOrderForm::build()
{
    setTag(QStringLiteral("Pay Order"));
    setCaption(QStringLiteral("Pay Order"));
    setDocumentName(QStringLiteral("Pay Order"));
    setPrintWidth(10080);
    pageSettings()->setLeftMargin(1000);
    pageSettings()->setRightMargin(567);
    pageSettings()->setTopMargin(567);
    pageSettings()->setBottomMargin(567);

    addSection(report::SectionType::ReportHeader, QStringLiteral("ReportHeader")).setHeight(0);
    addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
    report::ReportSection& d = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    d.setHeight(kCopyOffset * 2);
    d.add<report::DataControl>(QStringLiteral("DataControl1"));

    addLabel(d, QStringLiteral("Label47"), QStringLiteral("Copy 1"), {6825, 15, 3195, 283}, sized(10, false, AlignRight));
    addLabel(d, QStringLiteral("Label48"), QStringLiteral("Copy 2"), {6825, kCopyOffset, 3195, 283}, sized(10, false, AlignRight));
    for (const Twin& c : kCaptions) {
        const QString caption = c.text ? QString::fromUtf8(c.text) : kDateLine;
        for (int copy = 0; copy < 2; ++copy) {
            auto& l = addLabel(d, QLatin1String(copy ? c.lower : c.upper), caption, {c.left, c.top + copy * kCopyOffset, c.width, c.height},
                               sized(c.size, copy && c.lowerBold, c.align));
            if (c.boxed)
                l.border()->setAllStyles(1);
        }
    }
    for (const Twin& b : kBoxes) {
        for (int copy = 0; copy < 2; ++copy) {
            auto& f = addField(d, QLatin1String(copy ? b.lower : b.upper), QLatin1String(b.text),
                               {b.left, b.top + copy * kCopyOffset, b.width, b.height}, sized(b.size, false, b.align), QLatin1String(b.format));
            if (b.boxed)
                f.border()->setAllStyles(1);
        }
    }
    for (int copy = 0; copy < 2; ++copy) {
        const double shift = copy * kCopyOffset;
        d.add<report::Shape>(QLatin1String(copy ? "Shape2" : "Shape1")).setRect(QRectF(8505, 5115 + shift, 1500, 510));
        addLine(d, QLatin1String(copy ? "Line5" : "Line1"), 3345, 6585 + shift, 5355, 6585 + shift);
        addLine(d, QLatin1String(copy ? "Line6" : "Line2"), 3345, 7365 + shift, 5355, 7365 + shift);
    }
    // The double line between the copies.
    addLine(d, QStringLiteral("Line3"), 90, 7575, 9930, 7575);
    addLine(d, QStringLiteral("Line4"), 90, 7635, 9930, 7635);

    addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(0);
    addSection(report::SectionType::ReportFooter, QStringLiteral("ReportFooter")).setHeight(0);
}

} // namespace

std::unique_ptr<BuiltInForm> makePaymentOrderForm()
{
    return std::make_unique<PaymentOrderForm>();
}

} // namespace orv::forms

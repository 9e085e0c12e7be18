/*
 * Builds the barcode label report in one of two layouts and fills in what the data binding cannot.
 * The constructor lays out the controls once; at the start of a run dataInitialize settles the
 * currency name, and the Format event of each Detail section then picks the barcode's style, hides
 * a barcode that cannot be drawn and sets the captions. The two layouts share the names Barcode1
 * and Label1 but not their other captions, so the event code has to know which layout it is
 * working on.
 */
#include "reports/forms/barcode_label_form.h"

#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/price_tag_form.h"
#include "reports/report_functions.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignRight;

const QString kMoney = QStringLiteral("#,##0.00");

// The kind given to the constructor decides which controls exist for the form's whole life.
// MoneyNameCaption and NameFirmLabel are on the sheet alone, and Label1 is the currency on the
// single label but the quantity "1" on the sheet.
class BarcodeLabelForm : public GoodsLabelForm {
public:
    explicit BarcodeLabelForm(BarcodeLabel kind)
        : GoodsLabelForm(kind == BarcodeLabel::Sheet ? QStringLiteral("BarCodeReport") : QStringLiteral("BarCode3x2")), m_kind(kind)
    {
        setTag(kind == BarcodeLabel::Sheet ? QStringLiteral("Bar Code Report") : QStringLiteral("Bar Code"));
        setCaption(QStringLiteral("Barcode Labels"));
        setDocumentName(caption());
        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        // sectionEvent looks for this section by its name, so the two names must stay the same.
        report::ReportSection& d = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        d.add<report::DataControl>(QStringLiteral("DataControl1"));
        if (kind == BarcodeLabel::Sheet)
            buildSheet(d);
        else
            buildSingle(d);
        addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(0);
    }

    void dataInitialize(report::ReportRun& run) override
    {
        (void)run;
        if (m_kind == BarcodeLabel::Sheet) {
            // Needed for the firm's name, which the sheet alone prints; on the single label the
            // pointer is not set here and must not be used.
            m_functions = std::make_unique<ReportFunctions>(*m_ctx);
            m_money = priceCurrencyName(*m_ctx, name(), m_secondCurrency);
        } else if (m_secondCurrency) {
            // The label printer's caption names the national currency; prices in the second
            // currency name theirs instead.
            m_money = priceCurrencyName(*m_ctx, name(), true);
        }
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        // Format comes before the section is laid out, so what is set here still counts for the
        // label of the current row.
        if (event != report::SectionEvent::Format || section.objectName() != QLatin1String("Detail"))
            return;
        // EAN-8 for a code of up to 8 characters, EAN-13 for a longer one, on both layouts: an
        // 8-digit code has no EAN-13 form a scanner would read as the same number.
        auto& barcode = controlAs<report::Barcode>(QStringLiteral("Barcode1"));
        const QString code = text(run, QStringLiteral("tovar_bar_code"));
        barcode.setStyle(labelBarcodeStyle(code));
        // The style is set before this call, because drawable is handed the barcode itself along
        // with the code. A code it turns down leaves a label with its texts and no bars.
        barcode.setVisible(m_undrawn.drawable(barcode, code));
        if (m_kind == BarcodeLabel::Single) {
            // An empty name means the national currency, and the caption set in buildSingle stays.
            if (!m_money.isEmpty())
                controlAs<report::Label>(QStringLiteral("Label1")).setCaption(m_money);
            // Leaves before the two captions below, which this layout does not have.
            return;
        }
        controlAs<report::Label>(QStringLiteral("MoneyNameCaption")).setCaption(m_money);
        controlAs<report::Label>(QStringLiteral("NameFirmLabel")).setCaption(m_functions->name_my_firm(0));
    }

private:
    void buildSheet(report::ReportSection& d)
    {
        pageSettings()->setLeftMargin(0);
        pageSettings()->setRightMargin(0);
        pageSettings()->setTopMargin(250);
        pageSettings()->setBottomMargin(250);
        // Measures are in twips. A third of this width is 3960, and the control reaching furthest
        // right ends at 105 + 3720 = 3825, so each label keeps clear of the next column.
        setPrintWidth(11880);
        // On an A4 page of 16838 the two margins of 250 leave 16338, and eight labels take 8 *
        // 2040 = 16320. A slightly larger height or margin would cost a whole row of labels.
        d.setHeight(2040);
        d.setColumnCount(3);
        d.setColumnDirection(report::DownAcross);
        addLabel(d, QStringLiteral("NameFirmLabel"), QString(), {105, 195, 3690, 285}, sized(10, true, AlignCenter));
        fixedField(d, QStringLiteral("Field1"), QStringLiteral("tovar_name"), {105, 495, 3720, 600}, sized(10, true, AlignCenter));
        addLabel(d, QStringLiteral("Label1"), QStringLiteral("1"), {345, 1125, 360, 345}, sized(14.5));
        fixedField(d, QStringLiteral("Field3"), QStringLiteral("izmer_name"), {705, 1125, 495, 360}, sized(14.5, false, AlignCenter));
        addLabel(d, QStringLiteral("Label2"), QStringLiteral("-"), {1215, 1125, 210, 345}, sized(14.5));
        fixedField(d, QStringLiteral("cena_rozn"), QStringLiteral("c_rozn"), {1410, 1125, 1605, 390}, sized(16, true, AlignRight), kMoney);
        // This caption is only a start value: sectionEvent writes the run's currency name over it
        // for each label.
        addLabel(d, QStringLiteral("MoneyNameCaption"), QStringLiteral("грн."), {3015, 1125, 765, 405}, sized(16));
        addBarcode(d, {360, 1530, 3270, 420});
    }

    void buildSingle(report::ReportSection& d)
    {
        // The label printer's page is the label.
        pageSettings()->setPaperSize(report::kPaperUserDefined);
        pageSettings()->setPaperWidth(1710);
        pageSettings()->setPaperHeight(1005);
        pageSettings()->setLeftMargin(0);
        pageSettings()->setRightMargin(0);
        pageSettings()->setTopMargin(0);
        pageSettings()->setBottomMargin(0);
        setPrintWidth(1710);
        // The same as the paper height, with no margins and empty page header and footer, so one
        // label fills one page exactly. Change the paper height and this together, or a label may
        // run on to a second page.
        d.setHeight(1005);
        // Starts a new page after each row, which gives the printer one label at a time.
        d.setNewPage(report::NewPageAfter);
        fixedField(d, QStringLiteral("Field1"), QStringLiteral("tovar_name"), {142, 71, 1488, 354}, sized(6, false, AlignCenter));
        fixedField(d, QStringLiteral("Field2"), QStringLiteral("c_rozn"), {142, 425, 992, 213}, sized(6, false, AlignRight), kMoney);
        // Begins where the price ends (142 + 992 = 1134), so the right-aligned price and its
        // currency read as one.
        addLabel(d, QStringLiteral("Label1"), QStringLiteral("грн."), {1134, 425, 425, 213}, sized(6));
        addBarcode(d, {213, 638, 1346, 354});
    }

    BarcodeLabel m_kind;
};

} // namespace

std::unique_ptr<BuiltInForm> makeBarcodeLabelForm(BarcodeLabel kind)
{
    return std::make_unique<BarcodeLabelForm>(kind);
}

} // namespace orv::forms

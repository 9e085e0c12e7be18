/*
 * Prints discount cards two across, one for a row of the run. The constructor lays the controls
 * out once; then dataInitialize declares the calculated text and reads the firm's name, fetchData
 * words the row's discount, and the Format event of Detail fills in the rest of the card. The
 * discount travels through the run field discount_text, which a control is bound to, while the
 * firm and the barcode's style are set on their controls directly. m_undrawn is asked about every
 * card's number and gives its message at the end of the run.
 */
#include "reports/forms/discount_card_form.h"

#include "lang/translate.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/price_tag_form.h"
#include "reports/report_functions.h"
#include "workstation/context.h"

#include <QLocale>

namespace orv::forms {

namespace {

using report::AlignCenter;

const QString kForm = QStringLiteral("DiscountCard");
// A bank card's size (85.6 by 54 mm) with a gap between the cards of a sheet.
constexpr double kCardWidth = 4853;
constexpr double kCardHeight = 3061;
// The layout counts about 56.7 units to a millimetre: 85.6 mm comes to 4853, 54 mm to 3061 and
// this gap to 4 mm.
constexpr double kGap = 227;

class DiscountCardForm : public BuiltInForm {
public:
    DiscountCardForm() : BuiltInForm(kForm) { build(); }

    void dataInitialize(report::ReportRun& run) override
    {
        // Declared before the first row, since fetchData sets this field and DiscountField is
        // bound to it.
        run.addField(QStringLiteral("discount_text"));
        m_functions = std::make_unique<ReportFunctions>(*m_ctx);
        m_firm = m_functions->name_my_firm(0);
    }

    // The discount in words: the fixed percent, the cumulative steps, or the price level the
    // holder buys at.
    void fetchData(report::ReportRun& run) override
    {
        const int type = int(number(run, QStringLiteral("discount_type")));
        QString shown;
        if (type == 0) {
            // The percent is stored as a fraction: 0.075 prints as 7.50%, with the decimal sign of
            // the system locale.
            shown = TranslateWord(*m_ctx, QStringLiteral("Discount"), kForm, QStringLiteral("lblDiscount")) + QStringLiteral(" ") +
                    m_ctx->systemLocale().toString(number(run, QStringLiteral("discount_card_percent")) * 100, 'f', 2) + QStringLiteral("%");
        } else if (type == 1) {
            shown = TranslateWord(*m_ctx, QStringLiteral("Variable Discount"), kForm, QStringLiteral("lblDiscount"));
        } else {
            // Price levels start at type 2: type 2 gives level 1 and the word cena_rozn_sprav,
            // type 3 gives level 2 and cena_rozn2.
            const int level = type - 1;
            shown = TranslateWord(*m_ctx, level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level), kForm,
                                  QStringLiteral("lblDiscount"));
        }
        run.setField(QStringLiteral("discount_text"), shown);
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        if (event != report::SectionEvent::Format || section.objectName() != QLatin1String("Detail"))
            return;
        controlAs<report::Label>(QStringLiteral("NameFirmLabel")).setCaption(m_firm);
        // The generated numbers are EAN-13; a number typed by hand that no symbology of its
        // length can draw prints in figures only.
        auto& barcode = controlAs<report::Barcode>(QStringLiteral("Barcode1"));
        const QString code = text(run, QStringLiteral("card_number")).trimmed();
        // Lengths 13 and 8 leave the choice to labelBarcodeStyle; any other length, an empty
        // number included, takes Code 128. The style is set first because drawable is handed the
        // control together with the code.
        barcode.setStyle(code.size() == 13 || code.size() == 8 ? labelBarcodeStyle(code) : report::Code128_Auto);
        barcode.setVisible(m_undrawn.drawable(barcode, code));
    }

    void reportEnd(report::ReportRun& run) override
    {
        (void)run;
        m_functions.reset();
        m_undrawn.tell(*m_ctx, name());
    }

private:
    void build()
    {
        setTag(QStringLiteral("Discount Card"));
        setCaption(tag());
        setDocumentName(tag());
        setPrintWidth(2 * kCardWidth + kGap);
        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        report::ReportSection& d = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        d.add<report::DataControl>(QStringLiteral("DataControl1"));
        // The gap is part of the section's height, so it parts one row of cards from the next.
        d.setHeight(kCardHeight + kGap);
        d.setColumnCount(2);
        d.setColumnDirection(report::AcrossDown);
        auto& frame = d.add<report::Shape>(QStringLiteral("CardFrame"));
        frame.setStyle(report::ShapeRoundRectangle);
        frame.setRect({0, 0, kCardWidth, kCardHeight});
        addLabel(d, QStringLiteral("NameFirmLabel"), QString(), {150, 150, kCardWidth - 300, 330}, sized(11, true, AlignCenter));
        addLabel(d, QStringLiteral("CardTitle"), QStringLiteral("Discount Card"), {150, 510, kCardWidth - 300, 420}, sized(16, true, AlignCenter));
        // The card has a fixed size, so a long name is held to its box and cannot push the card's
        // height up.
        addField(d, QStringLiteral("HolderField"), QStringLiteral("name_point"), {150, 1000, kCardWidth - 300, 330}, sized(10, false, AlignCenter))
            .setCanGrow(false);
        addField(d, QStringLiteral("DiscountField"), QStringLiteral("discount_text"), {150, 1360, kCardWidth - 300, 300},
                 sized(10, true, AlignCenter))
            .setCanGrow(false);
        auto& barcode = d.add<report::Barcode>(QStringLiteral("Barcode1"));
        barcode.setDataField(QStringLiteral("card_number"));
        barcode.setStyle(report::EAN_13);
        // CardNumberField prints the figures under the bars, so a caption here would show them
        // twice.
        barcode.setCaptionPosition(report::CaptionNone);
        barcode.setRect({600, 1750, kCardWidth - 1200, 900});
        addField(d, QStringLiteral("CardNumberField"), QStringLiteral("card_number"), {150, 2680, kCardWidth - 300, 280}, sized(9, false, AlignCenter));
        addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(0);
    }

    std::unique_ptr<ReportFunctions> m_functions;
    QString m_firm;
    UndrawnCodes m_undrawn;
};

} // namespace

std::unique_ptr<BuiltInForm> makeDiscountCardForm()
{
    return std::make_unique<DiscountCardForm>();
}

} // namespace orv::forms

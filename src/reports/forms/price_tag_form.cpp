/*
 * Prints price tags in two layouts, a plain one in three columns and a large one in two, and
 * defines the barcode and currency helpers they use. For each row fetchData decides which code the
 * tag carries and switches the matching control visible. The Format step comes after it: for a
 * plain tag it reads that visibility to size the frame, and for both kinds it writes the currency
 * and the firm. Codes that cannot be drawn are collected during the run and told in one message by
 * reportEnd. The layouts share control names because the common steps look controls up by name,
 * yet some names, such as Label1, hold different things in each.
 */
#include "reports/forms/price_tag_form.h"

#include "common/settings/currency.h"
#include "db/error.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/report/barcode_drawing.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "reports/forms/amount_in_words.h"
#include "reports/forms/form_controls.h"
#include "reports/forms/form_frame.h"
#include "reports/report_functions.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "workstation/context.h"

namespace orv::forms {

namespace {

using report::AlignCenter;
using report::AlignLeft;
using report::AlignRight;

const QString kMoney = QStringLiteral("#,##0.00");
constexpr int kBlue = 0xFF0000;   // colours as the layouts keep them: blue in the high byte
constexpr int kRed = 0x0000FF;

// The plain tag's frame ends above the code line, or where the weight number ends when a code
// prints.
constexpr double kFrameTop = 142;
// A height, not a position: 142 + 1984 = 2126, so the short frame ends exactly where the weight
// number would begin.
constexpr double kFrameWithoutCode = 1984;
constexpr double kWeightTop = 2126;
constexpr double kWeightHeight = 496;

class PriceTagForm : public GoodsLabelForm {
public:
    // The kind picks the form's name as well as its layout, and that name is later passed on for
    // the currency lookup and for the message about undrawn codes.
    explicit PriceTagForm(PriceTag kind) : GoodsLabelForm(kind == PriceTag::Plain ? QStringLiteral("PriceShield") : QStringLiteral("PriceShieldTechno")), m_kind(kind)
    {
        setTag(QStringLiteral("Price Shield"));
        setCaption(tag());
        setDocumentName(tag());
        pageSettings()->setLeftMargin(400);
        pageSettings()->setRightMargin(283);
        pageSettings()->setTopMargin(200);
        pageSettings()->setBottomMargin(200);
        addSection(report::SectionType::PageHeader, QStringLiteral("PageHeader")).setHeight(0);
        report::ReportSection& d = addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        d.add<report::DataControl>(QStringLiteral("DataControl1"));
        d.setColumnDirection(report::DownAcross);
        if (kind == PriceTag::Plain)
            buildPlain(d);
        else
            buildLarge(d);
        addSection(report::SectionType::PageFooter, QStringLiteral("PageFooter")).setHeight(0);
    }

    void dataInitialize(report::ReportRun& run) override
    {
        if (m_kind == PriceTag::Large) {
            controlAs<report::Label>(QStringLiteral("NameFirmLabel")).setForeColor(kBlue);
            controlAs<report::Label>(QStringLiteral("Label2")).setForeColor(kBlue);
            controlAs<report::Label>(QStringLiteral("Label3")).setForeColor(kRed);
        } else {
            // Just the plain layout has a control for the weight number, so the large one does not
            // declare this field.
            run.addRowField(QStringLiteral("WeightCode"));
        }
        // Declared here because the code is not read from the data: fetchData looks it up by item
        // and stores it for the row.
        run.addRowField(QStringLiteral("tovar_bar_code"));
        m_functions = std::make_unique<ReportFunctions>(*m_ctx);
        // Read once for the run; the Format step copies it into each tag in place of the caption
        // set at construction.
        m_money = priceCurrencyName(*m_ctx, name(), m_secondCurrency);
    }

    void fetchData(report::ReportRun& run) override
    {
        // Every tag starts without a code line, so it never shows the code of the tag before it.
        auto& barcode = controlAs<report::Barcode>(QStringLiteral("Barcode1"));
        barcode.setVisible(false);
        const int item = int(number(run, QStringLiteral("tovar_number")));
        if (m_kind == PriceTag::Plain) {
            auto& weight = controlAs<report::Field>(QStringLiteral("WeightCode"));
            weight.setVisible(false);
            // A weight code takes precedence on a plain tag: the return skips the barcode lookup,
            // so the two never print over each other in the strip they share. Large tags do not
            // enter this branch, so their step at the end of the method is not skipped.
            if (const QString code = m_functions->GetWeightCode(item); !code.isEmpty()) {
                run.setField(QStringLiteral("WeightCode"), weightCodeDigits(code));
                weight.setVisible(true);
                return;
            }
        }
        if (const QString code = m_functions->GetBarCode(item).trimmed(); !code.isEmpty()) {
            // The style must be set before the trial drawing, which reads it from the control.
            // With the style of the tag before, an 8-digit code following a 13-digit one would be
            // tried as EAN-13.
            barcode.setStyle(tagBarcodeStyle(code));
            // A code that fails the trial leaves the barcode hidden and the tag prints without it;
            // the run goes on.
            if (m_undrawn.drawable(barcode, code)) {
                run.setField(QStringLiteral("tovar_bar_code"), code);
                barcode.setVisible(true);
            }
        }
        // Hides the words "Produced by:" when the item names no producer. The check on the kind
        // matters, because on a plain tag Label1 is the figure 1 before the unit.
        if (m_kind == PriceTag::Large)
            controlAs<report::Label>(QStringLiteral("Label1")).setVisible(!text(run, QStringLiteral("produced_by")).trimmed().isEmpty());
    }

    void sectionEvent(report::ReportRun& run, report::ReportSection& section, report::SectionEvent event) override
    {
        if (event != report::SectionEvent::Format || section.objectName() != QLatin1String("Detail"))
            return;
        if (m_kind == PriceTag::Plain) {
            controlAs<report::Label>(QStringLiteral("MoneyNameCaption")).setCaption(m_money);
            controlAs<report::Label>(QStringLiteral("NameFirmLabel")).setCaption(m_functions->name_my_firm(0));
            // Relies on fetchData having set both visibilities for this row. An item with neither
            // code gets the short frame.
            const bool codeLine = controlAs<report::Barcode>(QStringLiteral("Barcode1")).visible()
                                  || controlAs<report::Field>(QStringLiteral("WeightCode")).visible();
            // With a code the height is 2126 + 496 - 142 = 2480, so the frame ends at 2622;
            // without one it is 1984. The height is set in both cases, since one control serves
            // every tag and would otherwise keep the height of the tag before.
            controlAs<report::Shape>(QStringLiteral("Shape1")).setHeight(codeLine ? kWeightTop + kWeightHeight - kFrameTop : kFrameWithoutCode);
            return;
        }
        // The firm of this tag's department, or the run ends: no tag names another's firm.
        stopRun(QStringLiteral("Detail_Format"), [&] {
            controlAs<report::Label>(QStringLiteral("MoneyNameCaption")).setCaption(m_money);
            controlAs<report::Label>(QStringLiteral("MoneyNameCaption2")).setCaption(m_money);
            // A transfer note's tags are for the receiving department.
            const bool transfer = is(int(number(run, QStringLiteral("nakl_type"))), DocType::TransferIssue);
            // For a transfer the department comes from point2_number, for other documents from
            // point_number. Plain tags read neither and ask for the firm with 0.
            const int point = int(number(run, transfer ? QStringLiteral("point2_number") : QStringLiteral("point_number")));
            controlAs<report::Label>(QStringLiteral("NameFirmLabel")).setCaption(m_functions->name_my_firm(point));
        });
    }

private:
    void buildPlain(report::ReportSection& d)
    {
        d.setHeight(2640);
        d.setColumnCount(3);
        // A third of 11190 is 3730, which leaves room beside a tag whose frame ends at 71 + 3543 =
        // 3614.
        setPrintWidth(11190);
        addLabel(d, QStringLiteral("NameFirmLabel"), QString(), {71, 213, 3543, 354}, sized(12, false, AlignCenter));
        fixedField(d, QStringLiteral("Field1"), QStringLiteral("tovar_name"), {71, 567, 3543, 850}, sized(12, false, AlignCenter));
        // The pieces of the price line touch: 71 + 212 = 283 for the unit, then 780, 921 and 2764,
        // ending at 3614 with the frame. Widening one means moving those to its right.
        addLabel(d, QStringLiteral("Label1"), QStringLiteral("1"), {71, 1417, 212, 709}, sized(14));
        fixedField(d, QStringLiteral("Field3"), QStringLiteral("izmer_name"), {283, 1417, 497, 709}, sized(14));
        addLabel(d, QStringLiteral("Label2"), QStringLiteral("-"), {780, 1417, 141, 709}, sized(14.5));
        fixedField(d, QStringLiteral("cena_rozn"), QStringLiteral("c_rozn"), {921, 1417, 1843, 709}, sized(18, false, AlignRight), kMoney);
        addLabel(d, QStringLiteral("MoneyNameCaption"), QStringLiteral("грн."), {2764, 1417, 850, 709}, sized(18));
        addBarcode(d, {135, 2130, 3255, 495});
        // Lies over the right part of the barcode's box; that works because fetchData shows at
        // most one of the two.
        fixedField(d, QStringLiteral("WeightCode"), QStringLiteral("WeightCode"), {1701, kWeightTop, 1913, kWeightHeight}, sized(20));
        // The frame is drawn last: the barcode's white box reaches a little below it.
        d.add<report::Shape>(QStringLiteral("Shape1")).setRect({71, kFrameTop, 3543, kFrameWithoutCode});
    }

    void buildLarge(report::ReportSection& d)
    {
        d.setHeight(3960);
        d.setColumnCount(2);
        setPrintWidth(11175);
        addLabel(d, QStringLiteral("NameFirmLabel"), QString(), {71, 213, 4748, 354}, sized(12, false, AlignCenter));
        fixedField(d, QStringLiteral("Field3"), QStringLiteral("kat_name"), {71, 638, 4748, 354}, sized(10, true, AlignCenter));
        fixedField(d, QStringLiteral("Field1"), QStringLiteral("tovar_name"), {71, 992, 4748, 709}, sized(14, false, AlignCenter));
        // The price, its currency and its caption differ in height but share a bottom edge: 1701 +
        // 496 and 1843 + 354 both give 2197. The second price below does the same at 3189.
        fixedField(d, QStringLiteral("cena_rozn"), QStringLiteral("c_rozn"), {1843, 1701, 2196, 496}, sized(18, false, AlignRight), kMoney);
        addLabel(d, QStringLiteral("MoneyNameCaption"), QStringLiteral("грн."), {4039, 1701, 780, 496}, sized(18));
        addLabel(d, QStringLiteral("Label2"), QStringLiteral("cena_rozn_sprav"), {71, 1843, 1772, 354}, sized(9, false, AlignLeft));
        addLabel(d, QStringLiteral("Label1"), QStringLiteral("Produced by:"), {71, 2197, 1630, 354}, sized(10, false, AlignLeft));
        fixedField(d, QStringLiteral("Field2"), QStringLiteral("produced_by"), {1701, 2197, 3118, 354}, sized(12, true, AlignLeft));
        fixedField(d, QStringLiteral("c_rozn2"), QStringLiteral("c_rozn2"), {1843, 2622, 2196, 567}, sized(22, true, AlignRight), kMoney);
        addLabel(d, QStringLiteral("MoneyNameCaption2"), QStringLiteral("грн."), {4039, 2693, 780, 496}, sized(18));
        addLabel(d, QStringLiteral("Label3"), QStringLiteral("cena_rozn2"), {71, 2835, 1772, 354}, sized(9, false, AlignLeft));
        addBarcode(d, {638, 3331, 3543, 496});
        // This frame has a fixed height, unlike the plain one: it ends at 142 + 3756 = 3898, below
        // the barcode's 3331 + 496 = 3827, so a tag without a code keeps its size and an empty
        // strip.
        d.add<report::Shape>(QStringLiteral("Shape1")).setRect({0, kFrameTop, 4890, 3756});
    }

    PriceTag m_kind;
};

} // namespace

GoodsLabelForm::GoodsLabelForm(const QString& name) : BuiltInForm(name) {}

GoodsLabelForm::~GoodsLabelForm() = default;

void GoodsLabelForm::reportEnd(report::ReportRun& run)
{
    (void)run;
    // The functions object is released before the message; the telling needs just the context and
    // the form's name.
    m_functions.reset();
    m_undrawn.tell(*m_ctx, name());
}

report::Field& GoodsLabelForm::fixedField(report::ReportSection& s, const QString& name, const QString& dataField, const Box& box, const Look& look,
                                          const QString& format)
{
    report::Field& f = addField(s, name, dataField, box, look, format);
    // Tags are placed by absolute positions, so a long name must stay within its box; a growing
    // field would run into the lines below it and stretch the tag.
    f.setCanGrow(false);
    return f;
}

void GoodsLabelForm::addBarcode(report::ReportSection& d, const Box& box)
{
    auto& b = d.add<report::Barcode>(QStringLiteral("Barcode1"));
    b.setDataField(QStringLiteral("tovar_bar_code"));
    // A starting style; the price tag sets its own for each code before drawing.
    b.setStyle(report::EAN_13);
    b.setRect({box.left, box.top, box.width, box.height});
}

QString weightCodeDigits(const QString& weightCode)
{
    // Takes five characters from the third on: "2100123004567" gives "00123", leading zeros kept.
    // A shorter text gives what is left of it, and one of two characters or fewer gives an empty
    // string.
    return weightCode.mid(2, 5);
}

int tagBarcodeStyle(const QString& code)
{
    // Just a length of exactly 8 selects EAN-8. A code of 5 characters is tried as EAN-13 here,
    // whereas labelBarcodeStyle would pick EAN-8 for it; the two rules agree from 8 characters up.
    return code.size() == 8 ? report::EAN_8 : report::EAN_13;
}

int labelBarcodeStyle(const QString& code)
{
    return code.size() > 8 ? report::EAN_13 : report::EAN_8;
}

bool UndrawnCodes::drawable(const report::Barcode& barcode, const QString& code)
{
    const QString drawn = code.trimmed();
    try {
        // A trial whose result is thrown away: what counts is whether it raises an Error. It uses
        // the control's current style, box and caption setting, so these must be final before the
        // call. Exceptions of other types pass through to the caller.
        report::drawBarcode(barcode.style(), drawn, barcode.rect(), barcode.captionPosition() != report::CaptionNone, barcode.objectName());
        return true;
    } catch (const Error&) {
        // Recorded: the code is told with the others the run could not draw, at its end.
        m_control = barcode.objectName();
        // An item printed on forty tags is named once in the message. The comparison is on the
        // trimmed code, so surrounding spaces do not make a second entry.
        if (!m_codes.contains(drawn))
            m_codes << drawn;
        const QString style = report::barcodeStyleName(barcode.style());
        // Styles are listed once each too, and separately from the codes, so the message does not
        // pair a code with its style.
        if (!m_styles.contains(style))
            m_styles << style;
        return false;
    }
}

void UndrawnCodes::tell(Context& ctx, const QString& formName) const
{
    // A run in which each code could be drawn ends without a message.
    if (m_codes.isEmpty())
        return;
    const QString outcome = TranslateWord(ctx, QStringLiteral("printed without the barcode"), formName);
    ShowMessage(ctx, Msg::ReportBarcodeInvalid, {m_control, m_codes.join(QStringLiteral(", ")), m_styles.join(QStringLiteral(", ")), outcome});
}

QString priceCurrencyName(Context& ctx, const QString& formName, bool secondCurrency)
{
    // The names of the second currency are looked up under the form's name and the
    // MoneyNameCaption control; the main currency needs neither.
    if (secondCurrency)
        return secondMoneyNames(ctx, formName, QStringLiteral("MoneyNameCaption")).money;
    return MoneyName(ctx);
}

std::unique_ptr<BuiltInForm> makePriceTagForm(PriceTag kind)
{
    return std::make_unique<PriceTagForm>(kind);
}

} // namespace orv::forms

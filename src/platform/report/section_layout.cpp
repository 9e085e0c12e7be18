/*
 * Turns a section into display items in two steps. measureSection runs the sub-reports and fixes
 * the band's height; drawSection later reads the controls again and emits one item for each
 * printing control, or the stored items of a sub-report. The SectionLayout carries the result from
 * the first step to the second, so a sub-report is not run twice, and it is keyed by control
 * pointer, so the controls must stay alive in between. Coordinates are twips from the section's
 * top left corner, and translateItems moves finished items elsewhere.
 */
#include "platform/report/section_layout.h"

#include <algorithm>

#include "platform/report/barcode_drawing.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/report_section.h"
#include "platform/report/report_units.h"
#include "platform/report/flow_controls.h"
#include "platform/report/text_box.h"
#include "platform/report/text_controls.h"

namespace orv::report {

namespace {

// One screen pixel of line weight.
constexpr double kPixel = 15;

// Page breaks and data controls have no drawn extent, so leaving them out also keeps them from
// holding a shrinking section open.
bool prints(const ReportControl& c)
{
    return c.visible() && c.kind() != ControlKind::PageBreak && c.kind() != ControlKind::DataControl;
}

// The height the control takes in this print.
double heightOf(const ReportControl& c, const SectionLayout* layout, TextHeights& heights)
{
    // The designed height is the answer unless the control may grow or shrink. With 300 designed,
    // a text needing 450 gives 450 if it can grow, and one needing 200 gives 200 if it can shrink;
    // otherwise 300 stands.
    const double h = c.height();
    if (c.kind() == ControlKind::SubReport) {
        const auto& sub = static_cast<const SubReport&>(c);
        if (!layout)
            return h;
        const auto it = layout->subReports.constFind(&c);
        if (it == layout->subReports.constEnd())
            return h;
        // A sub-report grows to its content but does not shrink below its designed height.
        return sub.canGrow() ? std::max(h, it->height) : h;
    }
    const auto* text = qobject_cast<const TextControl*>(&c);
    // Tested before measuring, so fixed-size texts cost no text measurement.
    if (!text || !(text->canGrow() || text->canShrink()))
        return h;
    const double needed = heights.needed(text->font()->toQFont(), text->shownText(), text->width(), text->wordWrap());
    if (text->canGrow() && needed > h)
        return needed;
    if (text->canShrink() && needed < h)
        return needed;
    return h;
}

std::array<BorderSide, 4> bordersOf(const ReportBorder& b)
{
    std::array<BorderSide, 4> out;
    // This order fixes what each index of the result means: 0 top, 1 right, 2 bottom, 3 left.
    const ReportBorder::Side sides[] = {ReportBorder::Top, ReportBorder::Right, ReportBorder::Bottom, ReportBorder::Left};
    for (int i = 0; i < 4; ++i)
        out[i] = {b.style(sides[i]), colorOf(b.color(sides[i]))};
    return out;
}

DisplayItem itemOf(const ReportSection& section, const ReportControl& c, const QRectF& box, ItemKind kind)
{
    DisplayItem item;
    item.kind = kind;
    item.section = section.objectName();
    item.control = c.objectName();
    item.rect = box;
    return item;
}

void drawText(const ReportSection& section, const TextControl& c, const QRectF& box, Band& band)
{
    DisplayItem item = itemOf(section, c, box, c.kind() == ControlKind::CheckBox ? ItemKind::CheckBox : ItemKind::Text);
    item.text = c.shownText();
    item.font = c.font()->toQFont();
    item.alignment = c.alignment();
    item.verticalAlignment = c.verticalAlignment();
    item.wordWrap = c.wordWrap();
    item.foreColor = colorOf(c.foreColor());
    // A transparent control leaves the item's back colour at its default instead of passing on the
    // stored colour.
    if (c.backStyle() == BackOpaque)
        item.backColor = colorOf(c.backColor());
    item.border = bordersOf(*c.border());
    if (c.kind() == ControlKind::CheckBox)
        item.checked = static_cast<const CheckBox&>(c).value();
    band.items << std::move(item);
}

void drawControl(const ReportSection& section, const ReportControl& c, const QRectF& box, const SectionLayout& layout, Band& band)
{
    switch (c.kind()) {
    case ControlKind::Label:
    case ControlKind::Field:
    case ControlKind::CheckBox:
        drawText(section, static_cast<const TextControl&>(c), box, band);
        return;
    case ControlKind::Line: {
        const auto& l = static_cast<const Line&>(c);
        DisplayItem item = itemOf(section, c, box, ItemKind::Line);
        item.line = QLineF(l.x1(), l.y1(), l.x2(), l.y2());
        // The end points come from the control and not from the box, so the line is shifted by the
        // distance between the two tops; equal tops give a shift of 0.
        item.line.translate(0, box.top() - l.top());
        item.lineStyle = l.lineStyle();
        // Weights under 1 still give one pixel: weight 0 becomes 15 twips, weight 3 becomes 45.
        item.lineWidth = std::max(1.0, l.lineWeight()) * kPixel;
        item.foreColor = colorOf(l.lineColor());
        band.items << std::move(item);
        return;
    }
    case ControlKind::Shape: {
        const auto& s = static_cast<const Shape&>(c);
        DisplayItem item = itemOf(section, c, box, ItemKind::Shape);
        item.shapeStyle = s.style();
        item.lineStyle = s.lineStyle();
        item.lineWidth = std::max(1.0, s.lineWeight()) * kPixel;
        item.foreColor = colorOf(s.lineColor());
        if (s.backStyle() == BackOpaque)
            item.backColor = colorOf(s.backColor());
        band.items << std::move(item);
        return;
    }
    case ControlKind::Picture: {
        const auto& p = static_cast<const Picture&>(c);
        DisplayItem item = itemOf(section, c, box, ItemKind::Picture);
        item.image = p.image();
        item.sizeMode = p.sizeMode();
        item.pictureAlignment = p.pictureAlignment();
        if (p.backStyle() == BackOpaque)
            item.backColor = colorOf(p.backColor());
        item.lineStyle = p.lineStyle();
        item.lineWidth = std::max(1.0, p.lineWeight()) * kPixel;
        item.foreColor = colorOf(p.lineColor());
        band.items << std::move(item);
        return;
    }
    case ControlKind::Barcode: {
        const auto& b = static_cast<const Barcode&>(c);
        DisplayItem item = itemOf(section, c, box, ItemKind::Barcode);
        // The bars are laid out inside the box, so they are already in section coordinates. The
        // same trimmed caption is encoded here and stored as the item's text, which is kept even
        // when no caption is shown.
        const BarcodeDrawing drawing = drawBarcode(b.style(), b.caption().trimmed(), box, b.captionPosition() != CaptionNone,
                                                   b.objectName());
        item.text = b.caption().trimmed();
        item.bars = drawing.bars;
        item.barTexts = drawing.texts;
        item.font = b.font()->toQFont();
        item.foreColor = colorOf(b.foreColor());
        item.backColor = colorOf(b.backColor());
        band.items << std::move(item);
        return;
    }
    case ControlKind::SubReport: {
        const auto it = layout.subReports.constFind(&c);
        // Nothing was stored if no report is attached, or if the control was hidden while
        // measuring and an event has shown it since; it then draws nothing.
        if (it == layout.subReports.constEnd())
            return;
        // Copied because the layout is const and its items stay relative to the sub-report's own
        // corner. With the control at (1000, 200), an item at (50, 30) lands at (1050, 230).
        QList<DisplayItem> items = it->items;
        translateItems(items, box.topLeft());
        band.items.append(std::move(items));
        return;
    }
    case ControlKind::PageBreak:
    case ControlKind::DataControl:
        return;
    }
}

} // namespace

SectionLayout measureSection(const ReportSection& section, const SubReportRenderer& renderSubReport, TextHeights& heights)
{
    SectionLayout layout;
    // Sub-reports run in a pass of their own, because heightOf needs their finished heights in the
    // next loop. Hidden ones are not run.
    for (const ReportControl* c : section.controls()) {
        if (!prints(*c) || c->kind() != ControlKind::SubReport)
            continue;
        // The renderer takes a control it may change, while the section is const here.
        auto* sub = const_cast<SubReport*>(static_cast<const SubReport*>(c));
        if (sub->report() && renderSubReport)
            layout.subReports.insert(c, renderSubReport(*sub, sub->width()));
    }
    double lowest = 0;
    for (const ReportControl* c : section.controls())
        if (prints(*c))
            lowest = std::max(lowest, c->top() + heightOf(*c, &layout, heights));
    // For a designed height of 600, a lowest edge of 900 gives 900 if the section can grow, and
    // one of 400 gives 400 if it can shrink. With both allowed the height is exactly the lowest
    // edge, which is 0 when no control prints.
    double height = section.height();
    if (section.canGrow())
        height = std::max(height, lowest);
    if (section.canShrink())
        height = std::min(height, lowest);
    layout.height = std::max(0.0, height);
    return layout;
}

Band drawSection(const ReportSection& section, const SectionLayout& layout, double printWidth, TextHeights& heights)
{
    Band band;
    // Taken from the measuring and not worked out again, so controls that an event moves or
    // enlarges afterwards do not change the space the band takes.
    band.height = layout.height;
    band.items.reserve(section.controls().size() + 1);
    // Added first, so the background comes ahead of the controls' items in the list.
    if (section.backStyle() == BackOpaque) {
        DisplayItem back;
        back.kind = ItemKind::SectionBack;
        back.section = section.objectName();
        back.rect = QRectF(0, 0, printWidth, layout.height);
        back.backColor = colorOf(section.backColor());
        band.items << std::move(back);
    }
    for (const ReportControl* c : section.controls()) {
        if (!prints(*c))
            continue;
        // The control's height is measured again here, so a text changed since the Format event
        // gets a box that fits its present content.
        drawControl(section, *c, QRectF(c->left(), c->top(), c->width(), heightOf(*c, &layout, heights)), layout, band);
    }
    return band;
}

void translateItems(QList<DisplayItem>& items, const QPointF& offset)
{
    // Every position an item holds must move together, or a barcode's bars and captions would stay
    // behind its rectangle. A new coordinate in DisplayItem needs a line here too.
    for (DisplayItem& item : items) {
        item.rect.translate(offset);
        item.line.translate(offset);
        for (QRectF& bar : item.bars)
            bar.translate(offset);
        for (BarcodeText& t : item.barTexts)
            t.baseline += offset;
    }
}

} // namespace orv::report

#include "platform/report/page_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <optional>

#include "platform/report/display_list.h"
#include "platform/report/text_box.h"

namespace orv::report {

namespace {

constexpr double kThinPen = 15;   // twips: one screen pixel

Qt::PenStyle penStyleOf(int style)
{
    switch (style) {
    case 0: return Qt::NoPen;
    case 2: case 8: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QPen penOf(int style, const QColor& color, double width)
{
    QPen pen(color);
    pen.setStyle(penStyleOf(style));
    pen.setWidthF(style == 7 || style == 8 ? 2 * width : width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void drawBorders(QPainter& p, const DisplayItem& item)
{
    const QRectF& r = item.rect;
    const QLineF sides[4] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                             QLineF(r.bottomLeft(), r.bottomRight()), QLineF(r.topLeft(), r.bottomLeft())};
    for (int i = 0; i < 4; ++i) {
        if (item.border[size_t(i)].style == 0)
            continue;
        p.setPen(penOf(item.border[size_t(i)].style, item.border[size_t(i)].color, kThinPen));
        p.drawLine(sides[i]);
    }
}

// Where an image of the size goes in the box by size mode and alignment.
QRectF placeImage(const QSizeF& image, const QRectF& box, int sizeMode, int alignment)
{
    if (sizeMode == 1)
        return box;
    QSizeF size = image;
    if (sizeMode == 2)
        size = image.scaled(box.size(), Qt::KeepAspectRatio);
    double x = box.left();
    double y = box.top();
    if (alignment == 1 || alignment == 4)
        x = box.right() - size.width();
    if (alignment == 3 || alignment == 4)
        y = box.bottom() - size.height();
    if (alignment == 2) {
        x = box.center().x() - size.width() / 2;
        y = box.center().y() - size.height() / 2;
    }
    return QRectF(QPointF(x, y), size);
}

// An image's natural size in twips (96 dots to the inch when it does not say).
QSizeF twipsOf(const QImage& image)
{
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780;
    return QSizeF(image.width() / dpmX * 39.3701 * 1440, image.height() / dpmY * 39.3701 * 1440);
}

void drawPicture(QPainter& p, const QImage& image, const QRectF& box, int sizeMode, int alignment)
{
    if (image.isNull())
        return;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.drawImage(placeImage(twipsOf(image), box, sizeMode, alignment), image);
    p.restore();
}

// The metrics of the font a page's texts were last measured in: fonts come item after item in
// runs of the same one. The advances of the characters of the first scripts are kept as they
// are asked for.
struct Measure {
    static constexpr char16_t kKept = 0x500;   // Latin, Greek and Cyrillic

    QFont font;
    std::optional<QFontMetricsF> metrics;
    bool plain = false;   // the font lays glyphs side by side: no kerning, spacing or case change
    std::array<double, kKept> advances;   // < 0: not asked yet

    const QFontMetricsF& of(const QFont& f)
    {
        if (!metrics || !(f == font)) {
            font = f;
            metrics.emplace(f);
            plain = !f.kerning() && f.capitalization() == QFont::MixedCase
                    && !(f.resolveMask() & (QFont::LetterSpacingResolved | QFont::WordSpacingResolved));
            advances.fill(-1);
        }
        return *metrics;
    }

    // The sum of the characters' own advances in the font last asked for; none where the font
    // is not plain, or a character is outside the kept scripts or a control character (a tab
    // moves to a stop). Laid out in a plain font, a text of these scripts is no wider than
    // it: its glyphs take their own advances, or join into narrower ones.
    std::optional<double> ownAdvances(const QString& text)
    {
        if (!plain)
            return std::nullopt;
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u >= kKept)
                return std::nullopt;
            double& a = advances[u];
            if (a < 0)
                a = metrics->horizontalAdvance(c);
            sum += a;
        }
        return sum;
    }
};

// Whether the text shows whole inside its area on one line, so that drawing it needs no clip.
// Bounds from above settle most texts without laying them out: the font's widest glyph times
// the length, then the characters' own advances; the rest are measured. Text broken over lines
// is taken not to fit (it is clipped as always).
bool fitsOnOneLine(Measure& measure, const QFont& font, const QString& text, const QRectF& area)
{
    const QFontMetricsF& metrics = measure.of(font);
    if (metrics.height() > area.height() || text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator))
        return false;
    if (text.size() * metrics.maxWidth() <= area.width())
        return true;
    if (const std::optional<double> own = measure.ownAdvances(text); own && *own <= area.width())
        return true;
    return metrics.horizontalAdvance(text) <= area.width();
}

void drawText(QPainter& p, Measure& measure, const DisplayItem& item)
{
    if (item.backColor.isValid())
        p.fillRect(item.rect, item.backColor);
    if (!item.text.isEmpty()) {
        // The font and the pen are set only where they change from the item before, and the
        // text is clipped to its box only where it would spill out of it: each is a change of
        // state written into the pages of a long report.
        if (!(p.font() == item.font))
            p.setFont(item.font);
        const QPen& pen = p.pen();
        if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color() != item.foreColor)
            p.setPen(item.foreColor);
        const QRectF area = textArea(item.rect);
        const int flags = textFlags(item.alignment, item.verticalAlignment, item.wordWrap);
        if (fitsOnOneLine(measure, item.font, item.text, area)) {
            p.drawText(area, flags, item.text);
        } else {
            p.save();
            p.setClipRect(item.rect, Qt::IntersectClip);
            p.drawText(area, flags, item.text);
            p.restore();
        }
    }
    drawBorders(p, item);
}

void drawCheckBox(QPainter& p, Measure& measure, const DisplayItem& item)
{
    if (item.backColor.isValid())
        p.fillRect(item.rect, item.backColor);
    const double side = std::min(item.rect.height() - 2 * kTextInsetY, 200.0);
    const QRectF box(item.rect.left() + kTextInsetX, item.rect.center().y() - side / 2, side, side);
    p.setPen(penOf(1, item.foreColor, kThinPen));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (item.checked) {
        p.setPen(penOf(1, item.foreColor, 2 * kThinPen));
        p.drawLine(QLineF(box.left() + side * 0.2, box.top() + side * 0.55, box.left() + side * 0.42, box.bottom() - side * 0.2));
        p.drawLine(QLineF(box.left() + side * 0.42, box.bottom() - side * 0.2, box.right() - side * 0.15, box.top() + side * 0.2));
    }
    DisplayItem caption = item;
    caption.backColor = QColor();
    caption.rect.setLeft(box.right() + kTextInsetX);
    caption.border = {};
    drawText(p, measure, caption);
    drawBorders(p, item);
}

void drawBarcode(QPainter& p, const DisplayItem& item)
{
    if (item.bars.isEmpty())
        return;
    if (item.backColor.isValid())
        p.fillRect(item.rect, item.backColor);
    for (const QRectF& bar : item.bars)
        p.fillRect(bar, item.foreColor);
    p.setPen(item.foreColor);
    for (const BarcodeText& t : item.barTexts) {
        QFont font = item.font;
        font.setPixelSize(std::max(1, int(t.size)));
        p.setFont(font);
        const double width = QFontMetricsF(font).horizontalAdvance(t.text);
        const double x = t.alignment == 0 ? t.baseline.x() : (t.alignment == 1 ? t.baseline.x() - width : t.baseline.x() - width / 2);
        p.drawText(QPointF(x, t.baseline.y()), t.text);
    }
}

void drawShape(QPainter& p, const DisplayItem& item)
{
    p.setPen(penOf(item.lineStyle, item.foreColor, item.lineWidth));
    p.setBrush(item.backColor.isValid() ? QBrush(item.backColor) : QBrush(Qt::NoBrush));
    if (item.shapeStyle == 1)
        p.drawEllipse(item.rect);
    else if (item.shapeStyle == 2)
        p.drawRoundedRect(item.rect, 10, 10, Qt::RelativeSize);
    else
        p.drawRect(item.rect);
    p.setBrush(Qt::NoBrush);
}

void drawWaterMark(QPainter& p, const ReportDocument& doc, const QSizeF& page)
{
    if (doc.waterMark.isNull())
        return;
    drawPicture(p, doc.waterMark, QRectF(QPointF(0, 0), page), doc.waterMarkSizeMode, doc.waterMarkAlignment);
}

} // namespace

void paintPage(QPainter& painter, const ReportDocument& document, int page, double scale)
{
    if (page < 0 || page >= document.pages.size())
        return;
    const ReportPage& p = document.pages.at(page);
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawWaterMark(painter, document, p.size);
    Measure measure;
    for (const DisplayItem& item : p.items) {
        switch (item.kind) {
        case ItemKind::SectionBack:
            painter.fillRect(item.rect, item.backColor);
            break;
        case ItemKind::Text:
            drawText(painter, measure, item);
            break;
        case ItemKind::CheckBox:
            drawCheckBox(painter, measure, item);
            break;
        case ItemKind::Line:
            painter.setPen(penOf(item.lineStyle, item.foreColor, item.lineWidth));
            painter.drawLine(item.line);
            break;
        case ItemKind::Shape:
            drawShape(painter, item);
            break;
        case ItemKind::Picture:
            if (item.backColor.isValid())
                painter.fillRect(item.rect, item.backColor);
            drawPicture(painter, item.image, item.rect, item.sizeMode, item.pictureAlignment);
            if (item.lineStyle != 0) {
                painter.setPen(penOf(item.lineStyle, item.foreColor, item.lineWidth));
                painter.drawRect(item.rect);
            }
            break;
        case ItemKind::Barcode:
            drawBarcode(painter, item);
            break;
        }
    }
    painter.restore();
}

} // namespace orv::report

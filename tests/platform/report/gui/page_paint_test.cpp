#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/report/display_list.h"
#include "platform/report/page_paint.h"
#include "platform/report/text_box.h"

namespace orv::report::test {
namespace {

constexpr double kScale = 192.0 / 1440;   // pixels a twip
const QSizeF kPage(6000, 9000);

QImage blank()
{
    QImage image(int(kPage.width() * kScale), int(kPage.height() * kScale), QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

DisplayItem text(const QString& s, const QRectF& rect, int fontTwips, const QColor& color, bool wordWrap, int alignment = 0)
{
    DisplayItem item;
    item.text = s;
    item.rect = rect;
    item.font = QFont(QStringLiteral("DejaVu Sans"));
    item.font.setPixelSize(fontTwips);
    item.foreColor = color;
    item.wordWrap = wordWrap;
    item.alignment = alignment;
    return item;
}

// The page as every text item was once painted: each in its own state, clipped to its box.
QImage eachClipped(const ReportPage& page)
{
    QImage image = blank();
    QPainter p(&image);
    p.scale(kScale, kScale);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DisplayItem& item : page.items) {
        p.save();
        p.setClipRect(item.rect, Qt::IntersectClip);
        p.setFont(item.font);
        p.setPen(item.foreColor);
        p.drawText(textArea(item.rect), textFlags(item.alignment, item.verticalAlignment, item.wordWrap), item.text);
        p.restore();
    }
    return image;
}

// Texts that fit, texts that spill out of their box sideways, downwards and over lines, in runs
// of one font and colour and changes of both: the page comes out pixel for pixel as when every
// text was painted in a state of its own and clipped, and nothing is drawn outside the boxes.
TEST(PagePaint, TextsComeOutAsWhenEachWasClippedToItsBox)
{
    const QString longText = QStringLiteral("A text far too long for the narrow box it is given to show");
    ReportDocument doc;
    ReportPage page;
    page.size = kPage;
    page.items = {
        text(QStringLiteral("12.05.2024"), QRectF(300, 300, 1800, 300), 200, Qt::black, true),
        text(QStringLiteral("1 234.50"), QRectF(2200, 300, 1800, 300), 200, Qt::black, true, 1),
        text(longText, QRectF(300, 800, 1500, 300), 200, Qt::red, false),
        text(longText, QRectF(2200, 800, 1500, 300), 200, Qt::red, true),
        text(QStringLiteral("Centred"), QRectF(300, 1300, 1500, 300), 200, Qt::blue, false, 2),
        text(QStringLiteral("Too tall"), QRectF(2200, 1300, 1500, 120), 240, Qt::blue, false),
        text(QStringLiteral("First line\nsecond line\nthird"), QRectF(300, 1800, 1500, 300), 200, Qt::black, true),
        text(QStringLiteral("Wide WWWWWWWWWWWW"), QRectF(2200, 1800, 1500, 300), 300, Qt::black, false, 1),
        text(QString(), QRectF(300, 2300, 1500, 300), 200, Qt::green, false),
        text(QStringLiteral("After an empty one"), QRectF(2200, 2300, 3000, 300), 200, Qt::black, false),
    };
    doc.pages << page;

    QImage ours = blank();
    {
        QPainter p(&ours);
        paintPage(p, doc, 0, kScale);
    }
    const QImage reference = eachClipped(page);
    EXPECT_TRUE(ours == reference);

    // No ink outside the boxes, the spilling texts' included.
    int outside = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) == QColor(Qt::white).rgb())
                continue;
            const QPointF at((x + 0.5) / kScale, (y + 0.5) / kScale);
            const bool inABox = std::any_of(page.items.begin(), page.items.end(), [&](const DisplayItem& i) { return i.rect.adjusted(-15, -15, 15, 15).contains(at); });
            outside += inABox ? 0 : 1;
        }
    }
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace orv::report::test

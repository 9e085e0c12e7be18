#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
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

QImage painted(const ReportDocument& doc)
{
    QImage image = blank();
    QPainter p(&image);
    paintPage(p, doc, 0, kScale);
    return image;
}

// Pixels with ink outside every box (a pixel's reach around a box allowed).
int inkOutsideBoxes(const QImage& image, const ReportPage& page)
{
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == QColor(Qt::white).rgb())
                continue;
            const QPointF at((x + 0.5) / kScale, (y + 0.5) / kScale);
            const bool inABox = std::any_of(page.items.begin(), page.items.end(), [&](const DisplayItem& i) { return i.rect.adjusted(-15, -15, 15, 15).contains(at); });
            outside += inABox ? 0 : 1;
        }
    }
    return outside;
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

    const QImage ours = painted(doc);
    const QImage reference = eachClipped(page);
    EXPECT_TRUE(ours == reference);

    // No ink outside the boxes, the spilling texts' included.
    EXPECT_EQ(inkOutsideBoxes(ours, page), 0);
}

// Whether a text fits on its line is mostly settled without laying it out, from its characters'
// widths. Texts of Latin, Cyrillic or Greek letters, digits and marks with a twip to spare and
// a little too wide for their area come out as when each was clipped to its box, with no ink
// outside the boxes: in the fonts reports draw with (kerning off, ligatures such as "fi"
// included) and in a font with kerning on.
TEST(PagePaint, ATextJustWiderThanItsAreaIsClippedWhateverItsLetters)
{
    struct Case {
        const char* family;
        bool kerning;
        QString text;
    };
    const Case cases[] = {
        {"DejaVu Sans", false, QStringLiteral("Office fittings, 12,500.00")},
        {"DejaVu Sans", false, QStringLiteral("Счёт-фактура № 45 от 02.01.2024")},
        {"Liberation Sans", false, QStringLiteral("Client number 46 (first fiscal)")},
        {"Liberation Sans", false, QStringLiteral("Ελληνικά και Ўзбек ёлка")},
        {"Liberation Sans", true, QStringLiteral("AVAVA To Wo Ty, LT Yo")},
    };
    ReportDocument doc;
    ReportPage page;
    page.size = kPage;
    double top = 300;
    for (const Case& c : cases) {
        QFont font(QString::fromLatin1(c.family));
        font.setPixelSize(200);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(c.kerning);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(c.text) + 2 * kTextInsetX;
        const double height = std::ceil(metrics.height()) + 2 * kTextInsetY + 1;
        for (const double spare : {1.0, -width / 20}) {
            DisplayItem item = text(c.text, QRectF(300, top, width + spare, height), 200, Qt::black, true);
            item.font = font;
            page.items << item;
            top += 2.5 * height;
        }
    }
    ASSERT_LT(top, kPage.height());
    doc.pages << page;

    const QImage ours = painted(doc);
    EXPECT_TRUE(ours == eachClipped(page));
    EXPECT_EQ(inkOutsideBoxes(ours, page), 0);
}

} // namespace
} // namespace orv::report::test

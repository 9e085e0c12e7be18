#include "platform/report/text_box.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace orv::report {

QRectF textArea(const QRectF& box)
{
    return box.adjusted(kTextInsetX, kTextInsetY, -kTextInsetX, -kTextInsetY);
}

int textFlags(int alignment, int verticalAlignment, bool wordWrap)
{
    int flags = alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    flags |= verticalAlignment == 1 ? Qt::AlignVCenter : (verticalAlignment == 2 ? Qt::AlignBottom : Qt::AlignTop);
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

double neededTextHeight(const QFont& font, const QString& text, double width, bool wordWrap)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(font);
    const double inner = std::max(1.0, width - 2 * kTextInsetX);
    const QRectF bound = metrics.boundingRect(QRectF(0, 0, inner, 1e9), textFlags(0, 0, wordWrap), text);
    return bound.height() + 2 * kTextInsetY;
}

namespace {

// The characters whose widths are kept: the Latin, Greek and Cyrillic letters, where a text's
// width is the sum of its characters' (the fonts of the layout take no kerning).
constexpr char16_t kKeptCharacters = 0x0530;
// What a text's summed width leaves of its box for the drawing's own rounding.
constexpr double kWidthSlack = 0.98;
// Measured texts kept at most for a font; more start the store afresh.
constexpr qsizetype kMostMeasured = 200000;

struct Measured {
    QString text;
    double width;
    bool wordWrap;
    bool operator==(const Measured&) const = default;
};
size_t qHash(const Measured& m, size_t seed = 0)
{
    return qHashMulti(seed, m.text, m.width, m.wordWrap);
}

} // namespace

struct TextHeights::Font {
    explicit Font(const QFont& f) : font(f), metrics(f)
    {
        advances.fill(-1);
        line = neededTextHeight(f, QStringLiteral("X"), 1e9, false);
    }
    QFont font;
    QFontMetricsF metrics;
    double line = 0;                                  // a line's height, the insets included
    std::array<double, kKeptCharacters> advances;     // -1 until asked; -2 for one the font itself does not draw
    QHash<Measured, double> measured;

    // The text's width as the sum of its characters', or -1 when it may take more than one line
    // whatever its width, or holds a character the font itself does not draw or whose width is
    // not kept.
    double singleLineWidth(const QString& text)
    {
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u >= kKeptCharacters)
                return -1;
            double& a = advances[u];
            if (a == -1)
                a = metrics.inFont(c) ? metrics.horizontalAdvance(c) : -2;
            if (a < 0)
                return -1;
            sum += a;
        }
        return sum;
    }
};

TextHeights::TextHeights() = default;
TextHeights::~TextHeights() = default;

TextHeights::Font& TextHeights::fontOf(const QFont& font)
{
    for (const auto& f : m_fonts)
        if (f->font == font)
            return *f;
    m_fonts.push_back(std::make_unique<Font>(font));
    return *m_fonts.back();
}

double TextHeights::needed(const QFont& font, const QString& text, double width, bool wordWrap)
{
    if (text.isEmpty())
        return 0;
    Font& f = fontOf(font);
    const double sum = f.singleLineWidth(text);
    if (sum >= 0 && (!wordWrap || sum <= kWidthSlack * (std::max(1.0, width - 2 * kTextInsetX))))
        return f.line;
    const Measured key{text, width, wordWrap};
    const auto it = f.measured.constFind(key);
    if (it != f.measured.constEnd())
        return *it;
    if (f.measured.size() >= kMostMeasured)
        f.measured.clear();
    const double h = neededTextHeight(f.font, text, width, wordWrap);
    f.measured.insert(key, h);
    return h;
}

} // namespace orv::report

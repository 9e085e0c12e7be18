#pragma once
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace orv::report {

// How text sits in a control's box, one rule for measuring (can-grow) and drawing: a small
// inset on each side, the alignment flags, wrapping at word breaks.
constexpr double kTextInsetX = 30;   // twips
constexpr double kTextInsetY = 15;

QRectF textArea(const QRectF& box);
int textFlags(int alignment, int verticalAlignment, bool wordWrap);
// The height a box of this width needs to show all of the text (the insets included);
// 0 for an empty text.
double neededTextHeight(const QFont& font, const QString& text, double width, bool wordWrap);

// neededTextHeight() for the many texts of a run, the same heights for less work: a text that
// cannot take more than one line (no line break, every character one the font itself draws,
// and, when it wraps, narrower than its box by the widths of its characters) takes the
// height of the font's line, measured once; any other text is laid out once for each distinct
// font, text, width and wrapping.
class TextHeights {
public:
    TextHeights();
    ~TextHeights();
    TextHeights(const TextHeights&) = delete;
    TextHeights& operator=(const TextHeights&) = delete;

    double needed(const QFont& font, const QString& text, double width, bool wordWrap);

private:
    struct Font;
    Font& fontOf(const QFont& font);
    std::vector<std::unique_ptr<Font>> m_fonts;
};

} // namespace orv::report

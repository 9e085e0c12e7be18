#pragma once
#include <QFont>
#include <QRectF>
#include <QString>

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

} // namespace orv::report

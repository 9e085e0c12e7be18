#include "platform/report/text_box.h"

#include <QFontMetricsF>
#include <algorithm>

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

} // namespace orv::report

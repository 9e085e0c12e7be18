#pragma once
#include "platform/ribbon/ribbon_look.h"

#include <QRect>
#include <QString>

class QPainter;
class QColor;

// Drawing helpers shared by the ribbon's painted parts.
namespace orv::ribbon::paint {

// The caption as shown: a single & marks a keyboard mnemonic and is dropped, && is a
// literal ampersand.
QString displayText(const QString& caption);

enum class Highlight { None, Hover, Pressed, Checked };
// The rounded highlight of a control under the mouse, pressed or shown checked.
void highlight(QPainter& painter, const QRect& rect, Highlight state, const LookColors& colors,
               qreal radius = 2.5);
// A vertical gradient filling a rounded rectangle with a border.
void roundedPanel(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom,
                  const QColor& border, qreal radius);
// The small triangle that marks a control opening a sub-bar.
void dropArrow(QPainter& painter, const QPoint& center, const QColor& color);

} // namespace orv::ribbon::paint

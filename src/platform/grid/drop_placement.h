#pragma once
#include <QRect>
#include <QSize>

class QWidget;

namespace orv {

// Where a list dropped down from `anchor` (a cell or its editor) goes: under it, left edges
// lined up, and kept whole on the anchor's screen: moved left where it would run past the
// screen's right edge, above the anchor where there is no room under it, and no wider or taller
// than the screen (its own scroll bars show the rest).
QRect dropDownRect(const QWidget& anchor, QSize size);

} // namespace orv

#pragma once

class QPainter;
class QRect;

namespace orv {

// The picture behind the start window: the product's name on a light or (black and aqua
// schemes) dark ground, drawn at any size.
void paintSplash(QPainter& painter, const QRect& area, bool dark);

} // namespace orv

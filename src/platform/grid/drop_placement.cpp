#include "platform/grid/drop_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace orv {

QRect dropDownRect(const QWidget& anchor, QSize size)
{
    const QPoint top = anchor.mapToGlobal(QPoint(0, 0));
    QRect r(QPoint(top.x(), top.y() + anchor.height()), size);
    const QScreen* screen = anchor.screen();
    if (!screen)
        return r;
    const QRect area = screen->availableGeometry();
    r.setSize(size.boundedTo(area.size()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    r.moveLeft(std::max(r.left(), area.left()));
    if (r.bottom() > area.bottom()) {
        // Over the anchor when there is room there, else as low as the screen lets it go.
        if (top.y() - r.height() >= area.top())
            r.moveBottom(top.y() - 1);
        else
            r.moveBottom(area.bottom());
    }
    return r;
}

} // namespace orv

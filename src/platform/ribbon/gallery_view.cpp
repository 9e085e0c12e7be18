/*
 * Draws a gallery's items in a grid and turns mouse input into scrolling, opening the drop-down or
 * choosing an item. The layout is computed afresh from the widget size, the item size and
 * m_firstRow, the first row shown; nothing is cached. Painting, hit testing and tooltips all go
 * through itemRect(), so they agree on where an item is. A click stores the selected item in the
 * control before running it. On the ribbon a column of three buttons takes the right edge; in a
 * menu that column is absent.
 */
#include "platform/ribbon/gallery_view.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/gallery_items.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_paint.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace orv::ribbon {

namespace {
constexpr int ButtonColumn = 13;
// Items touch; each draws its picture inside a margin of its own.
constexpr int Gap = 0;

// Falls back to 72 by 56, the initial item size of GalleryItems, when the control or its
// collection is missing.
QSize itemSizeOf(const RibbonControl* control)
{
    return control && control->items() ? control->items()->itemSize() : QSize(72, 56);
}

int itemCountOf(const RibbonControl* control)
{
    return control && control->items() ? int(control->items()->items().size()) : 0;
}
} // namespace

GalleryView::GalleryView(RibbonControl* control, bool inMenu, QWidget* parent)
    : QWidget(parent), m_control(control), m_inMenu(inMenu)
{
    // Without tracking, move events arrive only while a mouse button is held, and hovering would
    // not be noticed.
    setMouseTracking(true);
    // controlOfView() looks the control up under this same name.
    setProperty("ribbonControl", QVariant::fromValue<QObject*>(control));
    connect(control, &RibbonControl::changed, this, [this] {
        // The control's width or height may have changed, and these feed sizeHint().
        updateGeometry();
        update();
    });
    if (GalleryItems* items = control->items())
        connect(items, &GalleryItems::changed, this, [this] { update(); });
    // A layout keeps the view at exactly its sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A positive width on the control wins, otherwise room is derived from the item size. The
// control's height counts only in a menu, where the fallback is three rows, 168 pixels for items
// 56 high. On the ribbon the height is at least the group body.
QSize GalleryView::sizeHint() const
{
    const QSize item = itemSizeOf(m_control);
    int width = m_control && m_control->width() > 0
                    ? m_control->width()
                    : 3 * (item.width() + Gap) + Gap + (m_inMenu ? 0 : ButtonColumn);
    if (m_inMenu) {
        const int height = m_control && m_control->height() > 0 ? m_control->height()
                                                                 : 3 * (item.height() + Gap) + Gap;
        return {width, height};
    }
    return {width, qMax(item.height() + 2 * Gap + 2, metrics::GroupBodyHeight)};
}

// Leaves out the one-pixel frame and, on the ribbon, the button column.
QRect GalleryView::itemsArea() const
{
    QRect area = rect().adjusted(1, 1, -1, -1);
    if (!m_inMenu)
        area.setRight(area.right() - ButtonColumn);
    return area;
}

// Never below 1, even when an item is wider than the area, because rowCount() and itemRect()
// divide by it.
int GalleryView::columns() const
{
    const QSize item = itemSizeOf(m_control);
    return qMax(1, itemsArea().width() / item.width());
}

int GalleryView::visibleRows() const
{
    const QSize item = itemSizeOf(m_control);
    return qMax(1, itemsArea().height() / item.height());
}

int GalleryView::rowCount() const
{
    // Rounds up so that a partly filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows.
    return (itemCountOf(m_control) + columns() - 1) / columns();
}

// Positions are relative to the first visible row. With 4 columns and m_firstRow 1, item 6 lies in
// row 6 / 4 - 1 = 0 and column 2. Items above or below the visible rows get an empty rectangle,
// which painting skips and hit testing never matches.
QRect GalleryView::itemRect(int index) const
{
    if (index < 0 || index >= itemCountOf(m_control))
        return {};
    const QSize item = itemSizeOf(m_control);
    const int row = index / columns() - m_firstRow;
    const int column = index % columns();
    if (row < 0 || row >= visibleRows())
        return {};
    const QRect area = itemsArea();
    // Items are centred in the rows they fill.
    const int used = columns() * (item.width() + Gap) - Gap;
    // Splits the leftover width evenly: 4 items of 72 in an area of 300 use 288, so the first
    // starts 6 pixels in.
    const int left = area.left() + (area.width() - used) / 2;
    const int usedRows = visibleRows() * (item.height() + Gap) - Gap;
    const int top = area.top() + (area.height() - usedRows) / 2;
    return QRect(left + column * (item.width() + Gap), top + row * (item.height() + Gap),
                 item.width(), item.height());
}

int GalleryView::itemAt(const QPoint& pos) const
{
    for (int i = 0; i < itemCountOf(m_control); ++i) {
        if (itemRect(i).contains(pos))
            return i;
    }
    return -1;
}

// Stacks the three buttons at the right edge. The last one takes what the division by 3 leaves
// over: at a widget height of 66 they are 21, 21 and 24 high.
QRect GalleryView::buttonRect(int which) const
{
    if (m_inMenu)
        return {};
    const QRect area = rect().adjusted(0, 0, -1, -1);
    const int h = area.height() / 3;
    const int top = which * h;
    const int height = which == 2 ? area.height() - 2 * h + 1 : h;
    return QRect(area.right() - ButtonColumn + 1, top, ButtonColumn, height);
}

void GalleryView::paintEvent(QPaintEvent*)
{
    if (!m_control)
        return;
    QPainter painter(this);
    const LookColors& c = lookColors(m_control->commandBars()->look());
    painter.fillRect(rect(), Qt::white);
    painter.setPen(c.groupBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QList<GalleryItems::Item> items =
        m_control->items() ? m_control->items()->items() : QList<GalleryItems::Item>{};
    for (int i = 0; i < items.size(); ++i) {
        const QRect r = itemRect(i);
        if (r.isEmpty())
            continue;
        if (i == m_hoverItem && isEnabled())
            paint::highlight(painter, r, paint::Highlight::Hover, c, 1.5);
        const QPixmap& pm = items.at(i).picture;
        if (!pm.isNull()) {
            // A margin of 2 pixels on each side remains, so an item of 72 by 56 shows a picture of
            // 68 by 52 unscaled. Others are fitted into that space with their proportions kept.
            const QPixmap scaled = pm.size() == r.size() - QSize(4, 4)
                                       ? pm
                                       : pm.scaled(r.size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation);
            painter.drawPixmap(r.left() + (r.width() - scaled.width()) / 2,
                               r.top() + (r.height() - scaled.height()) / 2, scaled);
        } else {
            // An item without a picture shows its caption instead.
            painter.setPen(c.controlText);
            painter.drawText(r.adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap,
                             paint::displayText(items.at(i).caption));
        }
    }

    if (!m_inMenu) {
        for (int which = 0; which < 3; ++which) {
            const QRect b = buttonRect(which);
            paint::roundedPanel(painter, b, c.groupTop, c.groupBottom, c.groupBorder, 1);
            if (which == m_hoverButton)
                paint::highlight(painter, b, paint::Highlight::Hover, c, 1);
            const QPoint centre = b.center() + QPoint(1, 0);
            painter.setPen(c.controlText);
            if (which == 0) {
                painter.setBrush(c.controlText);
                painter.drawPolygon(QPolygon{centre + QPoint(-3, 1), centre + QPoint(3, 1),
                                             centre + QPoint(0, -2)});
            } else if (which == 1) {
                paint::dropArrow(painter, centre, c.controlText);
            } else {
                painter.drawLine(centre + QPoint(-3, -3), centre + QPoint(3, -3));
                paint::dropArrow(painter, centre + QPoint(0, 1), c.controlText);
            }
        }
    }
}

void GalleryView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int item = itemAt(pos);
    int button = -1;
    for (int which = 0; which < 3 && !m_inMenu; ++which) {
        if (buttonRect(which).contains(pos))
            button = which;
    }
    // Moves within the same item or button cause no repaint.
    if (item != m_hoverItem || button != m_hoverButton) {
        m_hoverItem = item;
        m_hoverButton = button;
        update();
    }
}

void GalleryView::leaveEvent(QEvent*)
{
    m_hoverItem = -1;
    m_hoverButton = -1;
    update();
}

void GalleryView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_control || !m_control->isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    if (!m_inMenu) {
        // The buttons act on press and end the handling here, before items are looked at.
        if (buttonRect(0).contains(pos))
            return scrollBy(-1);
        if (buttonRect(1).contains(pos))
            return scrollBy(1);
        if (buttonRect(2).contains(pos))
            return openDropDown();
    }
    const int index = itemAt(pos);
    if (index < 0 || !m_control->items())
        return;
    // Set before choose(), so that code run by the control reads the clicked item. Its id is
    // passed, not its index.
    m_control->setSelectedItem(m_control->items()->items().at(index).id);
    QPointer<GalleryView> self(this);
    // Closing the menu can run other code, so the control is checked again through this guard
    // before it is used.
    QPointer<RibbonControl> control(m_control);
    // A gallery inside a menu closes the menu it stands in.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            menu->close();
            break;
        }
    }
    if (control)
        control->choose(this);
}

void GalleryView::wheelEvent(QWheelEvent* event)
{
    // One event moves one row, however large its delta is.
    scrollBy(event->angleDelta().y() > 0 ? -1 : 1);
}

void GalleryView::scrollBy(int rows)
{
    // The first row stops where the last row is still at the bottom: 10 rows with 3 visible allow
    // 0 to 7. When all rows fit, the limit is 0.
    const int last = qMax(0, rowCount() - visibleRows());
    m_firstRow = qBound(0, m_firstRow + rows, last);
    update();
}

void GalleryView::openDropDown()
{
    // m_menu is a QPointer and the menu deletes itself on closing, so it reads as null again
    // afterwards. Until then a second press opens no further menu.
    if (!m_control || !m_control->commandBarIfAny() || m_menu)
        return;
    auto* menu = new PopupMenu(m_control->commandBarIfAny(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu = menu;
    // popup() returns at once, with the menu's corner on the gallery's own top left corner.
    menu->popup(mapToGlobal(QPoint(0, 0)));
}

bool GalleryView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_control && m_control->items()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = itemAt(help->pos());
        // Passing the item's rectangle makes Qt hide the tip once the pointer leaves that item.
        // Between items a tip still showing is removed.
        if (index >= 0)
            QToolTip::showText(help->globalPos(),
                               paint::displayText(m_control->items()->items().at(index).caption),
                               this, itemRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace orv::ribbon

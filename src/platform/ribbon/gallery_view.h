#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ribbon/ribbon_control.h"

class QMenu;

namespace orv::ribbon {

// A gallery: the pictures of its item collection in rows, one row at a time on the ribbon
// (with buttons to scroll and to open the gallery's drop-down bar), as many rows as its
// height allows in a menu. Clicking an item delivers the gallery's id with that item's id
// as the selected item; the item's caption is its tooltip.
class GalleryView : public QWidget {
    Q_OBJECT
public:
    GalleryView(RibbonControl* control, bool inMenu, QWidget* parent);

    RibbonControl* control() const { return m_control; }
    int columns() const;
    int visibleRows() const;
    // Where item `index` of the collection is drawn now (empty when scrolled away).
    QRect itemRect(int index) const;
    int itemAt(const QPoint& pos) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    int rowCount() const;
    QRect itemsArea() const;
    QRect buttonRect(int which) const;  // 0 up, 1 down, 2 open the drop-down
    void scrollBy(int rows);
    void openDropDown();

    QPointer<RibbonControl> m_control;
    bool m_inMenu;
    int m_firstRow = 0;
    int m_hoverItem = -1;
    int m_hoverButton = -1;
    QPointer<QMenu> m_menu;
};

} // namespace orv::ribbon

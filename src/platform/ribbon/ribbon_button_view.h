#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ribbon/ribbon_control.h"

class QMenu;

namespace orv::ribbon {

// How a button-like control is drawn.
enum class ButtonMode {
    Large,      // 32-pixel picture over a caption of up to two lines
    Small,      // 16-pixel picture (or check mark) beside the caption
    Compact,    // the 16-pixel picture alone, or the caption when there is no picture
    MenuLarge,  // an entry of the application menu: 32-pixel picture, caption beside it
};

// Draws a button, pop-up, button pop-up, split button, check box or radio button, and
// turns clicks into the control's execution or the opening of its sub-bar.
class RibbonButtonView : public QWidget {
    Q_OBJECT
public:
    RibbonButtonView(RibbonControl* control, ButtonMode mode, QWidget* parent);

    RibbonControl* control() const { return m_control; }
    ButtonMode mode() const { return m_mode; }
    // The picture size this view asks the icon store for (0: none is drawn).
    int iconSize() const;
    // The part of a split button that opens its sub-bar (empty for other kinds).
    QRect arrowRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The view executed its control or opened its bar (the application menu closes then).
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool hasArrow() const;
    bool isSplit() const;
    bool isIndicator() const;
    bool opensOnClick() const;
    QPixmap pixmap() const;
    QStringList largeLines() const;
    void openSubBar();

    QPointer<RibbonControl> m_control;
    ButtonMode m_mode;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_overArrow = false;
    QPointer<QMenu> m_menu;
};

} // namespace orv::ribbon

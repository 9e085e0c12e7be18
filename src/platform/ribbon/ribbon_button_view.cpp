/*
 * Draws a control as a button in one of four layouts and turns left clicks into a command or an
 * open sub-bar. The control is the model: when it emits changed(), the view takes over its enabled
 * state, asks for a new size and repaints. sizeHint() reserves room with the same helpers
 * (largeLines(), iconSize(), hasArrow()) that paintEvent() draws with, so a change to one needs
 * the matching change in the other. A press either opens the sub-bar at once or sets m_pressed,
 * and the release then delivers the command through RibbonControl::choose().
 */
#include "platform/ribbon/ribbon_button_view.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_paint.h"
#include "platform/ribbon/popup_menu.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace orv::ribbon {

namespace {

// Width in pixels of the arrow strip at the right end of a split button in the Small and Compact
// layouts. Measuring, hit testing and painting share it, so the drawn strip and the clickable one
// agree.
constexpr int ArrowWidth = 13;

// A null control, or one without an owner, gets the colours of the Blue look.
const LookColors& colorsOf(const RibbonControl* control)
{
    return lookColors(control && control->commandBars() ? control->commandBars()->look()
                                                         : Look::Blue);
}

} // namespace

RibbonButtonView::RibbonButtonView(RibbonControl* control, ButtonMode mode, QWidget* parent)
    : QWidget(parent), m_control(control), m_mode(mode)
{
    setAttribute(Qt::WA_Hover, true);
    // Without tracking, move events arrive only while a mouse button is held, and m_overArrow
    // could not follow a hovering mouse.
    setMouseTracking(true);
    setProperty("ribbonControl", QVariant::fromValue<QObject*>(control));
    setAccessibleName(paint::displayText(control->caption()));
    // The slot can use m_control unchecked because the signal comes from that very control.
    // Passing this as context ends the connection when the view is destroyed.
    connect(control, &RibbonControl::changed, this, [this] {
        setEnabled(m_control->isEnabled());
        updateGeometry();
        update();
    });
    if (control->commandBars())
        connect(control->commandBars(), &CommandBars::iconsChanged, this,
                qOverload<>(&QWidget::update));
    setEnabled(control->isEnabled());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool RibbonButtonView::isSplit() const
{
    return m_control && m_control->kind() == ControlKind::SplitButton;
}

bool RibbonButtonView::isIndicator() const
{
    return m_control && (m_control->kind() == ControlKind::CheckBox ||
                         m_control->kind() == ControlKind::RadioButton);
}

bool RibbonButtonView::hasArrow() const
{
    // A gallery may open a sub-bar too, but this view neither draws an arrow for it nor reserves
    // room for one.
    return m_control && m_control->opensSubBar() && m_control->kind() != ControlKind::Gallery;
}

bool RibbonButtonView::opensOnClick() const
{
    // For these kinds a press anywhere opens the sub-bar; a split button does so only inside
    // arrowRect().
    return m_control && (m_control->kind() == ControlKind::Popup ||
                         m_control->kind() == ControlKind::ButtonPopup);
}

int RibbonButtonView::iconSize() const
{
    // A check box or radio button shows its mark where the picture would stand, so it reports 0
    // even if its id has a picture.
    if (!m_control || isIndicator())
        return 0;
    const IconStore& icons = m_control->commandBars()->icons();
    if (!icons.hasPicture(m_control->id()))
        return 0;
    return (m_mode == ButtonMode::Large || m_mode == ButtonMode::MenuLarge) ? metrics::LargeIcon
                                                                            : metrics::SmallIcon;
}

QPixmap RibbonButtonView::pixmap() const
{
    const int size = iconSize();
    if (size == 0)
        return {};
    QPixmap pm = m_control->commandBars()->icons().picture(m_control->id(), size);
    if (!isEnabled() && !pm.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        pm = style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
    }
    return pm;
}

QStringList RibbonButtonView::largeLines() const
{
    // Trimming guarantees that a space found below has text on both sides, so neither line comes
    // out empty.
    const QString text = paint::displayText(m_control->caption()).trimmed();
    const QFontMetrics fm = fontMetrics();
    // Long captions break at the space nearest the middle, as ribbon buttons do.
    if (text.contains(QLatin1Char(' ')) && fm.horizontalAdvance(text) > 46) {
        // For "Save All Files" (14 characters, middle 7) the spaces at 4 and 8 lie 3 and 1 away,
        // so 8 wins and the lines are "Save All" and "Files". On a tie the earlier space stays,
        // because the comparison is strict.
        int best = -1;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char(' ') &&
                (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
                best = i;
        }
        return {text.left(best), text.mid(best + 1)};
    }
    return {text};
}

QSize RibbonButtonView::sizeHint() const
{
    if (!m_control)
        return {};
    const QFontMetrics fm = fontMetrics();
    const QString text = paint::displayText(m_control->caption());
    switch (m_mode) {
    case ButtonMode::Large: {
        int width = metrics::LargeIcon + 8;
        const QStringList lines = largeLines();
        for (int i = 0; i < lines.size(); ++i) {
            // With two lines the arrow stands beside the second one and needs 10 more pixels
            // there. With a single line it is drawn underneath and adds no width.
            int w = fm.horizontalAdvance(lines.at(i)) + 8;
            if (hasArrow() && i == lines.size() - 1 && lines.size() == 2)
                w += 10;
            width = qMax(width, w);
        }
        return {qMax(width, metrics::LargeButtonMinWidth), metrics::GroupBodyHeight};
    }
    case ButtonMode::Small: {
        // A check box with a 50-pixel caption gets 6 + 17 + 50 + 4 = 77. paintEvent() then starts
        // the text at 3 + 17 = 20 and ends it at 77 - 3 = 74, which leaves 54 pixels for the 50
        // needed.
        int width = 6;
        if (isIndicator())
            width += 13 + 4;
        else if (iconSize() > 0)
            width += metrics::SmallIcon + 4;
        width += fm.horizontalAdvance(text) + 4;
        if (hasArrow())
            width += isSplit() ? ArrowWidth + 2 : 10;
        return {width, metrics::SmallRowHeight};
    }
    case ButtonMode::Compact: {
        int width = iconSize() > 0 ? metrics::SmallIcon + 7 : fm.horizontalAdvance(text) + 12;
        if (isIndicator())
            width += 17;
        if (hasArrow())
            width += isSplit() ? ArrowWidth : 9;
        return {qMax(width, 22), metrics::SmallRowHeight};
    }
    case ButtonMode::MenuLarge:
        return {qMax(220, metrics::LargeIcon + 20 + fm.horizontalAdvance(text) + 24), 40};
    }
    return {};
}

QRect RibbonButtonView::arrowRect() const
{
    // An empty rectangle contains no point, so the mouse handlers can test any kind of control
    // against it without asking isSplit() first.
    if (!isSplit())
        return {};
    if (m_mode == ButtonMode::Large)
        return QRect(0, metrics::LargeIcon + 8, width(), height() - metrics::LargeIcon - 8);
    return QRect(width() - ArrowWidth, 0, ArrowWidth, height());
}

void RibbonButtonView::paintEvent(QPaintEvent*)
{
    if (!m_control)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const LookColors& c = colorsOf(m_control);
    const QRect all = rect();
    // m_menu becomes null by itself when the menu is deleted, so the pressed look lasts exactly as
    // long as the menu exists.
    const bool menuOpen = m_menu != nullptr;

    // Background: the hover or pressed highlight, or the checked look of a button.
    using paint::Highlight;
    // The order of the tests is the precedence: pressed or open, then hover, then checked. A check
    // box or radio button never gets the checked background, since its mark already shows that
    // state.
    Highlight state = Highlight::None;
    if (isEnabled() && (m_pressed || menuOpen))
        state = Highlight::Pressed;
    else if (isEnabled() && m_hover)
        state = Highlight::Hover;
    else if (m_control->isChecked() && !isIndicator())
        state = Highlight::Checked;
    // This role has a panel of its own at rest; any highlight replaces it.
    if (m_control->role() == ControlRole::SystemMenuBottomButton && state == Highlight::None)
        paint::roundedPanel(painter, all, c.groupTop, c.groupBottom, c.groupBorder, 2.5);
    if (isSplit() && state != Highlight::None) {
        // The part under the mouse lights up fully, the other part faintly.
        const QRect arrow = arrowRect();
        const QRect main = m_mode == ButtonMode::Large ? QRect(0, 0, width(), arrow.top())
                                                       : QRect(0, 0, arrow.left(), height());
        // An open menu keeps the arrow as the active part even after leaveEvent() has cleared
        // m_overArrow.
        const bool arrowActive = m_overArrow || menuOpen;
        paint::highlight(painter, all, Highlight::Hover, c);
        if (state == Highlight::Pressed || arrowActive || m_pressed)
            paint::highlight(painter, arrowActive ? arrow : main, state, c);
        painter.setPen(c.hoverBorder);
        if (m_mode == ButtonMode::Large)
            painter.drawLine(1, arrow.top(), width() - 2, arrow.top());
        else
            painter.drawLine(arrow.left(), 1, arrow.left(), height() - 2);
    } else {
        paint::highlight(painter, all, state, c);
    }

    // The property is read at every paint; a view on which it was never set yields false and uses
    // the ordinary control colour.
    const QColor normalText = property("onHeader").toBool() ? c.tabText : c.controlText;
    const QColor textColor = isEnabled() ? normalText : c.disabledText;
    painter.setPen(textColor);
    const QString text = paint::displayText(m_control->caption());
    const QPixmap pm = pixmap();
    const QFontMetrics fm = fontMetrics();

    switch (m_mode) {
    case ButtonMode::Large: {
        const int iconTop = 3;
        if (!pm.isNull())
            painter.drawPixmap((width() - metrics::LargeIcon) / 2, iconTop, pm);
        const QStringList lines = largeLines();
        int y = iconTop + metrics::LargeIcon + 4;
        for (int i = 0; i < lines.size(); ++i) {
            const QRect line(0, y, width(), fm.height());
            if (hasArrow() && i == 1) {
                // Text and arrow are centred as one block. In a 60-pixel button with a 40-pixel
                // line, the text starts at (60 - 40 - 10) / 2 = 5 and the arrow is placed at 5 +
                // 40 + 6 = 51.
                const int w = fm.horizontalAdvance(lines.at(i));
                const int x = (width() - w - 10) / 2;
                painter.drawText(QRect(x, y, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                 lines.at(i));
                paint::dropArrow(painter, QPoint(x + w + 6, y + fm.height() / 2), textColor);
            } else {
                painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, lines.at(i));
            }
            y += fm.height();
        }
        if (hasArrow() && lines.size() == 1)
            paint::dropArrow(painter, QPoint(width() / 2, y + fm.height() / 2), textColor);
        break;
    }
    case ButtonMode::Small:
    case ButtonMode::Compact: {
        int x = 3;
        if (isIndicator()) {
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = QRect(x + 1, (height() - 13) / 2, 13, 13);
            // Hover is shown by the highlight behind the whole view, so the style is asked for a
            // mark without its own hover or focus look.
            option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
            option.state |= m_control->isChecked() ? QStyle::State_On : QStyle::State_Off;
            style()->drawPrimitive(m_control->kind() == ControlKind::RadioButton
                                       ? QStyle::PE_IndicatorRadioButton
                                       : QStyle::PE_IndicatorCheckBox,
                                   &option, &painter, this);
            x += 17;
        }
        if (!pm.isNull()) {
            // A lone picture is centred; beside an arrow or a caption it starts at the left edge,
            // so that x leads on to what follows.
            const int iconX = (m_mode == ButtonMode::Compact && !hasArrow() && !isIndicator())
                                  ? (width() - metrics::SmallIcon) / 2
                                  : x;
            painter.drawPixmap(iconX, (height() - metrics::SmallIcon) / 2, pm);
            x = iconX + metrics::SmallIcon + 4;
        }
        const bool showText = m_mode == ButtonMode::Small || pm.isNull();
        int right = width() - 3;
        if (hasArrow()) {
            const int arrowX = isSplit() ? width() - ArrowWidth / 2 - 1 : width() - 7;
            paint::dropArrow(painter, QPoint(arrowX, height() / 2), textColor);
            right = isSplit() ? width() - ArrowWidth : width() - 11;
        }
        if (showText) {
            const int left = m_mode == ButtonMode::Compact && pm.isNull() && !isIndicator() ? 3 : x;
            const Qt::Alignment align = m_mode == ButtonMode::Compact && pm.isNull() && !isIndicator()
                                            ? Qt::AlignHCenter | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter;
            painter.drawText(QRect(left, 0, right - left, height()), align, text);
        }
        break;
    }
    case ButtonMode::MenuLarge: {
        if (!pm.isNull())
            painter.drawPixmap(6, (height() - metrics::LargeIcon) / 2, pm);
        // The right margin keeps the text clear of the marker. A 200-pixel caption makes
        // sizeHint() reserve 244 beyond the picture, and 244 - 16 - 18 leaves 210 for the text.
        const QRect textRect(metrics::LargeIcon + 16, 0,
                             width() - metrics::LargeIcon - 16 - (hasArrow() ? 18 : 4), height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        if (hasArrow()) {
            // A right-pointing marker: the entry opens a list beside the menu.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(textColor);
            const int cx = width() - 12, cy = height() / 2;
            painter.drawPolygon(QPolygon{QPoint(cx - 1, cy - 4), QPoint(cx - 1, cy + 4), QPoint(cx + 3, cy)});
            painter.restore();
        }
        break;
    }
    }
}

void RibbonButtonView::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

// Clearing m_pressed here also cancels the click: a release that arrives after the mouse has left
// executes nothing.
void RibbonButtonView::leaveEvent(QEvent* event)
{
    m_hover = false;
    m_overArrow = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void RibbonButtonView::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = arrowRect().contains(event->position().toPoint());
    if (over != m_overArrow) {
        m_overArrow = over;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void RibbonButtonView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_control || !m_control->isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    // The sub-bar opens on the press, and m_pressed stays false so that the following release does
    // not also execute the control.
    if (opensOnClick() || arrowRect().contains(pos)) {
        openSubBar();
        return;
    }
    m_pressed = true;
    update();
}

void RibbonButtonView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Cleared before the position test, so a release outside the button cancels the click and
    // still removes the pressed look.
    m_pressed = false;
    update();
    if (!rect().contains(event->position().toPoint()) || !m_control)
        return;
    // Slots on activated() may close the menu this view stands in and so destroy the view or its
    // control. Both are checked again before the control is used.
    QPointer<RibbonButtonView> self(this);
    emit activated();
    if (self && self->m_control)
        self->m_control->choose(self);
}

void RibbonButtonView::openSubBar()
{
    if (!m_control || m_menu)
        return;
    // commandBar() makes the sub-bar if the control has none yet. The check above keeps a second
    // menu from opening while the first one still exists.
    auto* menu = new PopupMenu(m_control->commandBar(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu = menu;
    connect(menu, &QMenu::aboutToHide, this, [this] { update(); });
    // When aboutToHide arrives m_menu is still set, so it takes this later repaint to drop the
    // pressed look.
    connect(menu, &QObject::destroyed, this, [this] { update(); });
    // An application menu entry opens its list beside its right edge; the other layouts open it
    // under their lower left corner.
    const QPoint where = m_mode == ButtonMode::MenuLarge ? mapToGlobal(QPoint(width(), 0))
                                                         : mapToGlobal(QPoint(0, height()));
    update();
    // popup() returns at once, unlike exec(), so the press handler finishes while the menu is
    // open.
    menu->popup(where);
}

} // namespace orv::ribbon

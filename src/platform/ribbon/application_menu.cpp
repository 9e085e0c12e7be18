/*
 * Builds the drop-down menu of the system button from the controls of one bar and paints its
 * background. The constructor runs build() once: it lets a handler fill the bar, then walks the
 * controls and places the visible ones by role in the column, the list area or the bottom row.
 * m_views records the widget made for each placed control, and widgetOf() and shownControls()
 * answer from that record. Controls added to the bar afterwards do not appear, and the menu
 * deletes itself on closing, so an opening needs a new object.
 */
#include "platform/ribbon/application_menu.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/control_views.h"
#include "platform/ribbon/ribbon_button_view.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_paint.h"
#include "platform/ribbon/ribbon_tooltip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orv::ribbon {

namespace {

// The colour goes into the palette's Window role, which a child widget paints by itself only with
// auto-fill switched on.
QFrame* line(QWidget* parent, const QColor& color)
{
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, color);
    rule->setPalette(palette);
    return rule;
}

} // namespace

// Must be created with new: closing the menu deletes it, and as a Qt::Popup window it also closes
// on a click outside. Pointers to the menu or its widgets are not to be kept past that.
ApplicationMenu::ApplicationMenu(CommandBar* bar, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_bar(bar)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ApplicationMenu"));
    build();
}

void ApplicationMenu::build()
{
    if (!m_bar)
        return;
    CommandBars* owner = m_bar->commandBars();
    // Has to come before the loop over the controls, so that what a handler adds now is still
    // shown in this opening.
    if (owner)
        emit owner->popupAboutToOpen(m_bar);
    const LookColors& c = lookColors(owner ? owner->look() : Look::Blue);
    setStyleSheet(ribbonStyleSheet(owner ? owner->look() : Look::Blue));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 16, 5, 5);
    outer->setSpacing(4);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);

    m_column = new QWidget(this);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(1);
    m_list = new QWidget(this);
    m_list->setObjectName(QStringLiteral("ApplicationMenuList"));
    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(8, 6, 8, 6);
    list->setSpacing(1);
    m_bottom = new QWidget(this);
    auto* bottom = new QHBoxLayout(m_bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(4);
    bottom->addStretch(1);

    // An entry that opens a sub-bar leaves the menu standing; any other closes it once activated.
    // The menu is the connection's context object, so the connection ends with it.
    auto activatedCloses = [this](RibbonButtonView* view) {
        connect(view, &RibbonButtonView::activated, this, [this, view] {
            if (!view->control()->opensSubBar())
                close();
        });
    };

    // Turns true at the first visible caption and stays so, which makes the order in the bar
    // decide the place. For entry A, a caption, entry B, bottom button C and entry D, A goes to
    // the column, B and D to the list area and C to the bottom row. A hidden caption is skipped,
    // so the entries after it stay in the column.
    bool inList = false;
    bool firstInColumn = true;
    for (RibbonControl* control : m_bar->controls()) {
        if (!control->isVisible())
            continue;
        switch (control->role()) {
        case ControlRole::SystemMenuListCaption: {
            inList = true;
            auto* caption = new QLabel(paint::displayText(control->caption()), m_list);
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            // A plain QLabel knows nothing of its control, so the control travels with it as a
            // dynamic property, stored as QObject*.
            caption->setProperty("ribbonControl", QVariant::fromValue<QObject*>(control));
            QPalette palette = caption->palette();
            palette.setColor(QPalette::WindowText, c.controlText);
            caption->setPalette(palette);
            list->addWidget(caption);
            list->addWidget(line(m_list, c.separator));
            m_views.append(caption);
            break;
        }
        case ControlRole::SystemMenuBottomButton: {
            auto* view = new RibbonButtonView(control, ButtonMode::Small, m_bottom);
            view->setFixedHeight(22);
            activatedCloses(view);
            bottom->addWidget(view);
            m_views.append(view);
            // The control may be deleted while the menu is open; the guarded pointer then gives
            // the tooltip null instead of a dangling address.
            QPointer<RibbonControl> guard(control);
            new ToolTipWatcher(view, [guard](const QPoint&) { return guard.data(); });
            break;
        }
        case ControlRole::Normal: {
            QWidget* parent = inList ? m_list : m_column;
            QVBoxLayout* layout = inList ? list : column;
            // The first entry shown in the column gets no rule above it, even when it begins a
            // group; hidden entries before it do not count. In the list area a group always gets
            // its rule.
            if (control->beginGroup() && !(inList ? false : firstInColumn))
                layout->addWidget(line(parent, c.separator));
            QWidget* view = nullptr;
            switch (control->kind()) {
            case ControlKind::Button:
            case ControlKind::Popup:
            case ControlKind::ButtonPopup:
            case ControlKind::SplitButton:
            case ControlKind::CheckBox:
            case ControlKind::RadioButton: {
                auto* button = new RibbonButtonView(
                    control, inList ? ButtonMode::Small : ButtonMode::MenuLarge, parent);
                activatedCloses(button);
                QPointer<RibbonControl> guard(control);
                new ToolTipWatcher(button, [guard](const QPoint&) { return guard.data(); });
                view = button;
                break;
            }
            default:
                view = createMenuView(control, parent);
                break;
            }
            layout->addWidget(view);
            m_views.append(view);
            if (!inList)
                firstInColumn = false;
            break;
        }
        }
    }
    column->addStretch(1);
    list->addStretch(1);
    m_list->setMinimumWidth(250);
    m_column->setMinimumWidth(230);
    body->addWidget(m_column);
    body->addWidget(m_list, 1);
    outer->addWidget(m_bottom);
    // The stretch added at the start counts as one item: without buttons the count is 1 and the
    // row is hidden, with one button it is 2.
    m_bottom->setVisible(bottom->count() > 1);
    m_list->setVisible(inList);
    setMinimumHeight(200);
}

void ApplicationMenu::popupAt(const QPoint& globalPos)
{
    // Its own size, not one capped to a part of the screen.
    resize(sizeHint());
    move(globalPos);
    show();
}

QWidget* ApplicationMenu::widgetOf(const RibbonControl* control) const
{
    for (QWidget* view : m_views) {
        if (controlOfView(view) == control)
            return view;
    }
    return nullptr;
}

// Follows the order in which build() added the views. The separator rules are never put in
// m_views, so they need no filtering here.
QList<RibbonControl*> ApplicationMenu::shownControls() const
{
    QList<RibbonControl*> shown;
    for (QWidget* view : m_views) {
        if (RibbonControl* control = controlOfView(view))
            shown.append(control);
    }
    return shown;
}

void ApplicationMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const LookColors& c = lookColors(m_bar && m_bar->commandBars() ? m_bar->commandBars()->look()
                                                                    : Look::Blue);
    // The frame in the ribbon's header colours, the column white, the list area tinted.
    QLinearGradient frame(0, 0, 0, height());
    frame.setColorAt(0, c.headerTop);
    frame.setColorAt(1, c.panelBottom);
    painter.fillRect(rect(), frame);
    painter.setPen(c.menuBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // A hidden list area must not widen the inner area, so the column is then united with itself.
    const QRect inner = m_column->geometry().united(m_list->isVisible() ? m_list->geometry()
                                                                       : m_column->geometry());
    painter.fillRect(inner, c.menuBack);
    if (m_list->isVisible())
        painter.fillRect(m_list->geometry(), c.menuSide);
    painter.setPen(c.separator);
    // The outline falls just outside the filled area: a column covering x 5 to 234 gets its
    // vertical lines at 4 and 235, as drawRect reaches one pixel beyond the rectangle's width.
    painter.drawRect(inner.adjusted(-1, -1, 0, 0));
    if (m_list->isVisible())
        painter.drawLine(m_list->geometry().topLeft(), m_list->geometry().bottomLeft());
}

} // namespace orv::ribbon

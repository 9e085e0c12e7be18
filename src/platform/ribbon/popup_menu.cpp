/*
 * Shows a command bar as a QMenu whose entries are rebuilt at each opening. Opening announces the
 * bar first, so listeners can still change it, then turns its visible controls into actions,
 * submenus or embedded widgets according to their kind. Such an entry carries a pointer to its
 * control in a dynamic property, and hovering, tooltips and lookup by id all go back through that
 * link. Submenus are menus of the same class and start empty.
 */
#include "platform/ribbon/popup_menu.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/control_views.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_paint.h"
#include "platform/ribbon/ribbon_tooltip.h"

#include <QHelpEvent>
#include <QWidgetAction>

namespace orv::ribbon {

namespace {
const char* const ControlProperty = "ribbonControl";
}

PopupMenu::PopupMenu(CommandBar* bar, QWidget* parent, RibbonControl* lead)
    : QMenu(parent), m_bar(bar), m_lead(lead)
{
    if (bar && bar->commandBars())
        setStyleSheet(ribbonStyleSheet(bar->commandBars()->look()));
    connect(this, &QMenu::aboutToShow, this, &PopupMenu::fill);
    connect(this, &QMenu::hovered, this, [this](QAction* action) {
        if (RibbonControl* control = controlOf(action); control && control->commandBars())
            emit control->commandBars()->controlSelected(control);
    });
    connect(this, &QMenu::aboutToHide, this, [] { RibbonToolTip::hideTip(); });
}

RibbonControl* PopupMenu::controlOf(const QAction* action)
{
    return action ? qobject_cast<RibbonControl*>(action->property(ControlProperty).value<QObject*>())
                  : nullptr;
}

QAction* PopupMenu::actionFor(int id) const
{
    for (QAction* action : actions()) {
        if (RibbonControl* control = controlOf(action); control && control->id() == id)
            return action;
    }
    return nullptr;
}

void PopupMenu::fill()
{
    // clear() deletes the menu's own actions but not the submenu objects, which would otherwise
    // pile up with each opening.
    for (PopupMenu* sub : findChildren<PopupMenu*>(QString(), Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    clear();
    if (!m_bar)
        return;
    if (CommandBars* owner = m_bar->commandBars())
        emit owner->popupAboutToOpen(m_bar);
    // A slot of popupAboutToOpen may have deleted the bar, which sets the QPointer to null.
    if (!m_bar)
        return;
    if (m_lead) {
        addEntry(m_lead);
        if (m_bar->count() > 0)
            addSeparator();
    }
    bool first = true;
    for (RibbonControl* control : m_bar->controls()) {
        if (!control->isVisible())
            continue;
        // Hidden controls do not count as first: with A hidden and B and C both beginning groups,
        // the only separator goes before C.
        if (control->beginGroup() && !first)
            addSeparator();
        addEntry(control);
        first = false;
    }
}

void PopupMenu::addEntry(RibbonControl* control)
{
    QAction* action = nullptr;
    const QString text = control->caption();
    CommandBars* owner = control->commandBars();
    const QIcon icon = owner && owner->icons().hasPicture(control->id())
                           ? QIcon(owner->icons().picture(control->id(), metrics::SmallIcon))
                           : QIcon();
    switch (control->kind()) {
    case ControlKind::Popup:
    case ControlKind::ButtonPopup:
    case ControlKind::SplitButton: {
        // Only the submenu object is made here; its entries follow when it opens, so actionFor on
        // this menu does not find them.
        auto* sub = new PopupMenu(control->commandBar(), this,
                                  control->kind() == ControlKind::SplitButton ? control : nullptr);
        sub->setTitle(text);
        sub->setIcon(icon);
        action = addMenu(sub);
        break;
    }
    case ControlKind::ComboBox:
    case ControlKind::Edit:
    case ControlKind::Gallery:
    case ControlKind::Label: {
        auto* widgetAction = new QWidgetAction(this);
        QWidget* view = createMenuView(control, this);
        // The action takes ownership of the view, so both go when clear() deletes the action.
        widgetAction->setDefaultWidget(view);
        addAction(widgetAction);
        action = widgetAction;
        break;
    }
    case ControlKind::Custom:
        // The hosted window belongs to the ribbon place it was made for.
        return;
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        action = addAction(icon, text);
        // A plain button becomes checkable only if it is checked at this moment, so an unchecked
        // one looks like an ordinary entry; check boxes and radio buttons are checkable either
        // way.
        const bool checkable = control->kind() != ControlKind::Button || control->isChecked();
        action->setCheckable(checkable);
        action->setChecked(control->isChecked());
        QPointer<RibbonControl> guard(control);
        connect(action, &QAction::triggered, control, [guard, this] {
            if (guard)
                guard->choose(this);
        });
        break;
    }
    }
    // Stored as QObject*, the type controlOf reads back; separators lack the property and so yield
    // null there.
    action->setProperty(ControlProperty, QVariant::fromValue<QObject*>(control));
    action->setEnabled(control->isEnabled());
    action->setVisible(control->isVisible());
}

bool PopupMenu::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (RibbonControl* control = controlOf(actionAt(help->pos())))
            RibbonToolTip::showFor(*control, help->globalPos());
        else
            RibbonToolTip::hideTip();
        // Handled here for entries and gaps alike, so QMenu's own tooltip does not appear.
        return true;
    }
    return QMenu::event(event);
}

} // namespace orv::ribbon

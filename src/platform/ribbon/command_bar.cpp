/*
 * Keeps an ordered list of controls, searches it through nested sub-bars and shows it as a context
 * menu. Additions pass through insert(), which takes ownership, and additions and removals both
 * end in touchLayout(), which reports them. A bar shown as a context menu also counts its holders,
 * and showPopup(), hold() and release() together decide when it is deleted.
 */
#include "platform/ribbon/command_bar.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_control.h"

#include <QMenu>
#include <memory>
#include <utility>

namespace orv::ribbon {

const char* const CommandBar::AttachedProperty = "orvAttachedBar";

CommandBar::CommandBar(CommandBars* owner, const QString& name, BarPosition position,
                       QObject* parent)
    : QObject(parent), m_owner(owner), m_name(name), m_position(position)
{
}

// The controls need no deleting here: insert() made them children of the bar, and QObject deletes
// its children.
CommandBar::~CommandBar() = default;

// With three controls, 1 puts the new one second, while -1, 3 or 7 append it. The list is complete
// before touchLayout() runs, so handlers already see the new control.
RibbonControl* CommandBar::insert(RibbonControl* control, int before)
{
    control->setParent(this);
    if (before < 0 || before >= m_controls.size())
        m_controls.append(control);
    else
        m_controls.insert(before, control);
    touchLayout();
    return control;
}

RibbonControl* CommandBar::addControl(ControlKind kind, int id, const QString& caption, int before,
                                      bool temporary)
{
    return insert(new RibbonControl(m_owner, kind, ControlRole::Normal, id, caption, temporary),
                  before);
}

RibbonControl* CommandBar::addListCaption(const QString& caption, int before)
{
    return insert(new RibbonControl(m_owner, ControlKind::Label,
                                    ControlRole::SystemMenuListCaption, 0, caption, false),
                  before);
}

RibbonControl* CommandBar::addBottomButton(int id, const QString& caption, int before)
{
    return insert(new RibbonControl(m_owner, ControlKind::Button,
                                    ControlRole::SystemMenuBottomButton, id, caption, false),
                  before);
}

// The control is deleted at once, so callers must drop their pointers to it. Only a control found
// in this bar's list gets that far.
void CommandBar::removeControl(RibbonControl* control)
{
    if (!m_controls.removeOne(control))
        return;
    delete control;
    touchLayout();
}

RibbonControl* CommandBar::control(int index) const
{
    return index >= 0 && index < m_controls.size() ? m_controls.at(index) : nullptr;
}

void CommandBar::touchLayout()
{
    emit changed();
    if (m_onRibbon && m_owner)
        emit m_owner->layoutChanged();
}

// Goes depth first: a control comes before those of its sub-bar, and these before its next
// neighbour. A control whose sub-bar is this bar itself is not entered, as the search would never
// end.
QList<RibbonControl*> CommandBar::findControls(int id, bool visibleOnly, bool recursive) const
{
    QList<RibbonControl*> found;
    for (RibbonControl* control : m_controls) {
        if (visibleOnly && !control->isVisible())
            continue;
        if (control->id() == id)
            found.append(control);
        if (recursive) {
            if (CommandBar* sub = control->commandBarIfAny(); sub && sub != this)
                found += sub->findControls(id, visibleOnly, recursive);
        }
    }
    return found;
}

RibbonControl* CommandBar::findControl(int id, bool visibleOnly, bool recursive) const
{
    for (RibbonControl* control : m_controls) {
        if (visibleOnly && !control->isVisible())
            continue;
        if (control->id() == id)
            return control;
        if (recursive) {
            if (CommandBar* sub = control->commandBarIfAny(); sub && sub != this) {
                if (RibbonControl* inner = sub->findControl(id, visibleOnly, recursive))
                    return inner;
            }
        }
    }
    return nullptr;
}

QMenu* CommandBar::showPopup(const QPoint& globalPos)
{
    auto* menu = new PopupMenu(this, m_owner ? m_owner->site() : nullptr);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A context menu's bar is made anew by the window at every opening; the shown one goes
    // once its menu has closed, unless it was made part of another control. The menu lets go
    // of it after the event that closed it has been handled: an entry chosen in that event
    // holds the bar by then.
    if (parent() == m_owner && m_position == BarPosition::Popup && !property(AttachedProperty).toBool()) {
        m_shownOnce = true;
        hold();
        // Both signals can arrive for one menu, and each connection keeps its own copy of the
        // lambda. The shared flag lets only the first of them release, so the menu's single hold
        // is not given back twice.
        auto letGo = [bar = QPointer<CommandBar>(this), done = std::make_shared<bool>(false)] {
            if (std::exchange(*done, true) || !bar)
                return;
            QMetaObject::invokeMethod(bar.data(), &CommandBar::release, Qt::QueuedConnection);
        };
        connect(menu, &QMenu::aboutToHide, this, letGo);
        connect(menu, &QObject::destroyed, this, letGo);
    }
    menu->popup(globalPos);
    return menu;
}

void CommandBar::hold()
{
    ++m_holds;
}

// With the menu open the count is 1, and a command chosen from it makes it 2. The menu's release
// leaves 1, and the command's own release reaches 0 and deletes the bar. The property is read
// again because a control may have taken the bar since it was shown.
void CommandBar::release()
{
    if (m_holds > 0)
        --m_holds;
    if (m_holds == 0 && m_shownOnce && !property(AttachedProperty).toBool())
        deleteLater();
}

} // namespace orv::ribbon

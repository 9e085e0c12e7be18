/*
 * Keeps the state of one control, announces changes to it and delivers its command to the owning
 * CommandBars. Changes travel through touch(): changed() tells the views, and where size or
 * arrangement may differ the parent bar is told to lay out again. The sub-bar, gallery items and
 * hosted widget are held in QPointers and read as null once destroyed. A click comes in through
 * choose(), which delivers at once on the ribbon but defers the command when the click came from
 * inside a pop-up.
 */
#include "platform/ribbon/ribbon_control.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/gallery_items.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QWidget>

namespace orv::ribbon {

// The control starts without a QObject parent, so parentBar() is null until its maker calls
// setParent().
RibbonControl::RibbonControl(CommandBars* owner, ControlKind kind, ControlRole role, int id,
                             const QString& caption, bool temporary)
    : m_owner(owner), m_kind(kind), m_role(role), m_id(id), m_caption(caption),
      m_temporary(temporary)
{
}

CommandBar* RibbonControl::parentBar() const
{
    return qobject_cast<CommandBar*>(parent());
}

// Pass true when the size or place of controls may change, as with caption, width or visibility,
// and false when a repaint is enough, as with the checked state. A control that stands on no bar
// just emits changed().
void RibbonControl::touch(bool affectsLayout)
{
    emit changed();
    if (affectsLayout) {
        if (CommandBar* bar = parentBar())
            bar->touchLayout();
    }
}

void RibbonControl::setId(int id)
{
    if (m_id == id)
        return;
    m_id = id;
    touch(false);
}

void RibbonControl::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    touch(true);
}

void RibbonControl::setToolTipTitle(const QString& title)
{
    // Stored without changed(), so views are not told of a new title; the same holds for the
    // description.
    m_toolTipTitle = title;
}

void RibbonControl::setDescription(const QString& description)
{
    m_description = description;
}

void RibbonControl::setBeginGroup(bool on)
{
    if (m_beginGroup == on)
        return;
    m_beginGroup = on;
    touch(true);
}

void RibbonControl::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    touch(false);
}

void RibbonControl::setChecked(bool on)
{
    if (m_checked == on)
        return;
    m_checked = on;
    touch(false);
}

void RibbonControl::setVisible(bool on)
{
    if (m_visible == on)
        return;
    m_visible = on;
    touch(true);
}

void RibbonControl::setRightAligned(bool on)
{
    if (m_rightAligned == on)
        return;
    m_rightAligned = on;
    touch(true);
}

void RibbonControl::setWidth(int pixels)
{
    if (m_width == pixels)
        return;
    m_width = pixels;
    touch(true);
}

void RibbonControl::setHeight(int pixels)
{
    if (m_height == pixels)
        return;
    m_height = pixels;
    touch(true);
}

bool RibbonControl::opensSubBar() const
{
    switch (m_kind) {
    case ControlKind::Popup:
    case ControlKind::ButtonPopup:
    case ControlKind::SplitButton:
        return true;
    case ControlKind::Gallery:
        // Unlike the kinds above, a gallery counts as opening a bar only once it has one.
        return m_subBar != nullptr;
    default:
        return false;
    }
}

// The new bar gets this control as its parent, which builds the chain from bar to control to bar
// that outermostBar() climbs. If the bar is destroyed, the next call makes another.
CommandBar* RibbonControl::commandBar()
{
    if (!m_subBar)
        m_subBar = new CommandBar(m_owner, m_caption, BarPosition::Popup, this);
    return m_subBar;
}

CommandBar* RibbonControl::commandBarIfAny() const
{
    return m_subBar.data();
}

GalleryItems* RibbonControl::items() const
{
    return m_items.data();
}

void RibbonControl::setCommandBar(CommandBar* bar)
{
    m_subBar = bar;
    // Marks the bar as attached to a control; passing null leaves the control without a bar.
    if (bar)
        bar->setProperty(CommandBar::AttachedProperty, true);
    touch(true);
}

void RibbonControl::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    touch(false);
}

void RibbonControl::addListItem(const QString& item)
{
    m_listItems.append(item);
    touch(false);
}

void RibbonControl::clearList()
{
    m_listItems.clear();
    touch(false);
}

void RibbonControl::setEditable(bool on)
{
    m_editable = on;
    touch(false);
}

void RibbonControl::setItems(GalleryItems* items)
{
    m_items = items;
    touch(true);
}

QWidget* RibbonControl::hostedWidget() const
{
    return m_hosted.data();
}

QWidget* RibbonControl::hostedWidgetHome() const
{
    return m_hostedHome.data();
}

void RibbonControl::setHostedWidget(QWidget* widget)
{
    m_hosted = widget;
    // The home is whatever parent the widget has at this moment, so call this while the widget
    // still sits in its own window, before the ribbon borrows it.
    m_hostedHome = widget ? widget->parentWidget() : nullptr;
    touch(true);
}

bool RibbonControl::isExecutable() const
{
    switch (m_kind) {
    case ControlKind::Popup:
    case ControlKind::ButtonPopup:
    case ControlKind::Label:
    case ControlKind::Custom:
        // These kinds deliver no id except in this one role: a pop-up with it is executable, an
        // ordinary pop-up is not.
        return m_role == ControlRole::SystemMenuBottomButton;
    default:
        return m_role != ControlRole::SystemMenuListCaption;
    }
}

void RibbonControl::execute()
{
    if (!m_enabled || !m_owner || !isExecutable())
        return;
    m_owner->execute(this);
}

namespace {

// The walk starts at the widget itself, and null counts as outside any pop-up, so choose(nullptr)
// executes at once.
bool insidePopup(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->windowType() == Qt::Popup)
            return true;
    }
    return false;
}

// The outermost bar a control stands on: for an entry of a context menu's sub-menu, the
// context menu's own bar.
CommandBar* outermostBar(QObject* object)
{
    // Stays null for a control on no bar. A ribbon group counts as a bar, but the tab above it is
    // neither bar nor control and ends the climb.
    CommandBar* outer = nullptr;
    for (; object; object = object->parent()) {
        if (auto* bar = qobject_cast<CommandBar*>(object))
            outer = bar;
        else if (!qobject_cast<RibbonControl*>(object))
            break;
    }
    return outer;
}

} // namespace

void RibbonControl::choose(const QWidget* from)
{
    if (!insidePopup(from)) {
        execute();
        return;
    }
    // The conditions of execute() are tested now, at the moment of choice, because the queued call
    // does not test them again.
    if (!m_enabled || !m_owner || !isExecutable())
        return;
    // Control and bar may both be destroyed before the queued call runs, so it holds guarded
    // pointers. hold() is paired with the release() in that call.
    QPointer<RibbonControl> self(this);
    QPointer<CommandBar> bar(outermostBar(this));
    if (bar)
        bar->hold();
    // The entry was offered when it was chosen: it is delivered as chosen, whatever a state
    // refresh in between made of it.
    QMetaObject::invokeMethod(
        m_owner,
        [self, bar] {
            // The guard releases the bar after the command has returned, and also when the control
            // is already gone and nothing is executed.
            const auto release = qScopeGuard([&bar] {
                if (bar)
                    bar->release();
            });
            // Calls the owner directly, since self->execute() would drop the command if the
            // control had been disabled in the meantime.
            if (self && self->m_owner)
                self->m_owner->execute(self);
        },
        Qt::QueuedConnection);
}

} // namespace orv::ribbon

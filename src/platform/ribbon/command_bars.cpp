/*
 * Ties together the ribbon, the tab workspace, the pop-up bars and the galleries of one main
 * window, and sends their commands out through a single signal. The ribbon and workspace are made
 * on demand and held by guarded pointers, and the current look is kept here so that parts made
 * later receive it too.
 */
#include "platform/ribbon/command_bars.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/gallery_items.h"
#include "platform/ribbon/key_bindings.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/tab_workspace.h"

#include <QMdiArea>
#include <QWidget>

namespace orv::ribbon {

CommandBars::CommandBars(QWidget* site)
    : QObject(site), m_site(site), m_keys(new KeyBindings(this, site))
{
}

CommandBars::~CommandBars()
{
    // The ribbon is a widget of the main window; it must not outlive what it reports to.
    delete m_ribbon.data();
}

RibbonBar* CommandBars::ribbonBar() const
{
    return m_ribbon.data();
}

TabWorkspace* CommandBars::tabWorkspace() const
{
    return m_workspace.data();
}

// A later call ignores its caption while the ribbon exists.
RibbonBar* CommandBars::addRibbonBar(const QString& caption)
{
    if (!m_ribbon) {
        m_ribbon = new RibbonBar(this, caption, m_site);
        m_ribbon->applyLook(m_look);
    }
    return m_ribbon;
}

// The parent must be this object: CommandBar::showPopup() compares parent and owner to tell which
// bars it may delete after showing.
CommandBar* CommandBars::addCommandBar(const QString& name, BarPosition position)
{
    return new CommandBar(this, name, position, this);
}

// The direct children serve as the registry, so there is no separate map to keep in step.
GalleryItems* CommandBars::galleryItems(int commandId)
{
    const auto existing = findChildren<GalleryItems*>(QString(), Qt::FindDirectChildrenOnly);
    for (GalleryItems* items : existing) {
        if (items->commandId() == commandId)
            return items;
    }
    return new GalleryItems(commandId, this);
}

void CommandBars::refreshIcons()
{
    emit iconsChanged();
}

void CommandBars::setLook(Look look)
{
    m_look = look;
    if (m_ribbon)
        m_ribbon->applyLook(look);
    if (m_workspace)
        m_workspace->applyLook(look);
    emit lookChanged(look);
}

// A different area replaces the workspace, and pointers from earlier calls then dangle.
TabWorkspace* CommandBars::showTabWorkspace(QMdiArea* area, bool on)
{
    if (!m_workspace || m_workspace->area() != area) {
        delete m_workspace.data();
        m_workspace = new TabWorkspace(area, this);
    }
    m_workspace->setShown(on);
    m_workspace->applyLook(m_look);
    return m_workspace;
}

void CommandBars::execute(RibbonControl* control)
{
    if (!control)
        return;
    emit executed(control->id(), control);
}

// One enabled carrier among several is enough to deliver the id. With no ribbon, or no control
// carrying the id, it is delivered as well.
void CommandBars::executeCommand(int id)
{
    if (m_ribbon) {
        QList<RibbonControl*> carriers = m_ribbon->findControls(id);
        if (!carriers.isEmpty()) {
            const bool anyEnabled = std::any_of(carriers.begin(), carriers.end(),
                                                [](RibbonControl* c) { return c->isEnabled(); });
            if (!anyEnabled)
                return;
        }
    }
    emit executed(id, nullptr);
}

} // namespace orv::ribbon

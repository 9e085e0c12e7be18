#include "platform/ribbon/ribbon_tab.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"

namespace orv::ribbon {

RibbonTab::RibbonTab(CommandBars* owner, RibbonBar* ribbon, const QString& caption)
    : QObject(ribbon), m_owner(owner), m_ribbon(ribbon), m_caption(caption)
{
}

RibbonTab::~RibbonTab() = default;

void RibbonTab::touch()
{
    if (m_owner)
        emit m_owner->layoutChanged();
}

int RibbonTab::position() const
{
    return m_ribbon ? int(m_ribbon->tabs().indexOf(const_cast<RibbonTab*>(this))) : -1;
}

void RibbonTab::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    touch();
}

void RibbonTab::setVisible(bool on)
{
    if (m_visible == on)
        return;
    m_visible = on;
    if (m_ribbon)
        m_ribbon->tabVisibilityChanged(this);
    touch();
}

bool RibbonTab::isSelected() const
{
    return m_ribbon && m_ribbon->selectedTab() == this;
}

void RibbonTab::setSelected(bool on)
{
    if (!m_ribbon)
        return;
    if (on)
        m_ribbon->setSelectedTab(const_cast<RibbonTab*>(this));
    else if (isSelected())
        m_ribbon->setSelectedTab(nullptr);
}

void RibbonTab::setContextCaption(const QString& caption)
{
    if (m_contextCaption == caption)
        return;
    m_contextCaption = caption;
    touch();
}

void RibbonTab::setContextColor(ContextColor color)
{
    if (m_contextColor == color)
        return;
    m_contextColor = color;
    touch();
}

RibbonGroup* RibbonTab::addGroup(const QString& caption, int id)
{
    auto* group = new RibbonGroup(m_owner, this, caption, id);
    m_groups.append(group);
    touch();
    return group;
}

RibbonGroup* RibbonTab::group(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

RibbonControl* RibbonTab::findControl(int id, bool visibleOnly, bool recursive) const
{
    for (RibbonGroup* group : m_groups) {
        if (visibleOnly && !group->isVisible())
            continue;
        if (RibbonControl* control = group->findControl(id, visibleOnly, recursive))
            return control;
    }
    return nullptr;
}

} // namespace orv::ribbon

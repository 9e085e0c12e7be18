/*
 * Implements a command bar that stands on a tab and carries an option button of its own. Setters
 * that affect the display do nothing for an unchanged value and otherwise request a new layout
 * through touchLayout().
 */
#include "platform/ribbon/ribbon_group.h"

#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_tab.h"

namespace orv::ribbon {

RibbonGroup::RibbonGroup(CommandBars* owner, RibbonTab* tab, const QString& caption, int id)
    : CommandBar(owner, caption, BarPosition::Top, tab),
      m_tab(tab), m_caption(caption), m_id(id),
      m_optionButton(new RibbonControl(owner, ControlKind::Button, ControlRole::Normal, id,
                                       QString(), false))
{
    // Gives the group ownership of the button and makes parentBar() return the group, so layout
    // changes of the button reach it.
    m_optionButton->setParent(this);
    setOnRibbon(true);
}

void RibbonGroup::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    touchLayout();
}

void RibbonGroup::setId(int id)
{
    // The option button carries the group's id unless it was given one of its own.
    if (m_optionButton->id() == m_id)
        m_optionButton->setId(id);
    // Updated last, because the test above needs the old id. With group and button both at 10,
    // setId(20) moves both; a button set to 15 keeps 15.
    m_id = id;
}

void RibbonGroup::setVisible(bool on)
{
    if (m_visible == on)
        return;
    m_visible = on;
    touchLayout();
}

void RibbonGroup::setOptionButtonVisible(bool on)
{
    if (m_optionVisible == on)
        return;
    m_optionVisible = on;
    touchLayout();
}

void RibbonGroup::setControlsGrouping(bool on)
{
    if (m_grouping == on)
        return;
    m_grouping = on;
    touchLayout();
}

} // namespace orv::ribbon

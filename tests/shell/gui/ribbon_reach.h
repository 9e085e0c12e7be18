#pragma once
// What a user reaches on the main window's ribbon: the controls of the tabs and groups shown,
// of the menus they open, and of the quick access bar.
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"

#include <QList>

namespace orv::test {

// Every control of a bar and of the bars its controls open.
inline void collectControls(const ribbon::CommandBar& bar, QList<ribbon::RibbonControl*>& out)
{
    for (ribbon::RibbonControl* control : bar.controls()) {
        out << control;
        if (ribbon::CommandBar* sub = control->commandBarIfAny(); sub && sub != &bar)
            collectControls(*sub, out);
    }
}

// The shown control of the command on the ribbon's shown tabs and groups, or in the quick
// access bar; none when a user cannot see it.
inline ribbon::RibbonControl* shownRibbonControl(ribbon::RibbonBar& ribbon, int id)
{
    QList<ribbon::CommandBar*> bars;
    for (ribbon::RibbonTab* tab : ribbon.tabs())
        if (tab->isVisible())
            for (ribbon::RibbonGroup* group : tab->groups())
                if (group->isVisible())
                    bars << group;
    bars << ribbon.quickAccessControls();
    for (ribbon::CommandBar* bar : bars) {
        QList<ribbon::RibbonControl*> controls;
        collectControls(*bar, controls);
        for (ribbon::RibbonControl* control : controls)
            if (control->id() == id && control->isVisible())
                return control;
    }
    return nullptr;
}

} // namespace orv::test

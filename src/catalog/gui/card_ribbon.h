#pragma once
#include <QList>

#include "windowkit/gui/window_shell.h"
#include "platform/ribbon/ribbon_tab.h"

namespace orv {

class Context;

// One group of a card's ribbon tab: its caption word, its id and what fills it.
struct CardRibbonGroup {
    const char* caption;
    int id;
    const MenuCompiler::Builder& builder;
};

// A card's ribbon tab "Editor" with its context caption, inserted as `tabId` into the main
// window's ribbon and filled with the groups (captions translated for the command bars); null
// when there is no ribbon. `copyEnabled` is the starting state of the card's "Save and Copy".
ribbon::RibbonTab* makeCardRibbonTab(Context& ctx, WindowShell& shell, int tabId, const char* contextCaption, bool copyEnabled,
                                     const QList<CardRibbonGroup>& groups);
// The card's tab shown and selected while the card is active, hidden (the first tab selected)
// when it is not.
void showCardRibbonTab(WindowShell& shell, ribbon::RibbonTab* tab, bool active);
// The tab taken out of the ribbon as its card goes.
void removeCardRibbonTab(WindowShell& shell, ribbon::RibbonTab* tab);

} // namespace orv

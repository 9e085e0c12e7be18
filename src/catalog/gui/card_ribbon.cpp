/*
 * Manages the ribbon tab that belongs to a card window, from creation through showing and hiding
 * to removal. makeCardRibbonTab returns the tab, and the caller hands that pointer to the other
 * two functions. Those accept null, so a card in a window without a ribbon needs no checks of its
 * own.
 */
#include "catalog/gui/card_ribbon.h"

#include "windowkit/gui/ribbon_builders.h"
#include "lang/translate.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "workstation/context.h"

namespace orv {

ribbon::RibbonTab* makeCardRibbonTab(Context& ctx, WindowShell& shell, int tabId, const char* contextCaption, bool copyEnabled,
                                     const QList<CardRibbonGroup>& groups)
{
    ribbon::RibbonBar* bar = shell.ribbon();
    if (!bar)
        return nullptr;
    // Each caption is looked up as a command bar word, including the ones supplied by the caller.
    const auto word = [&](const char* text) { return TranslateWord(ctx, QLatin1String(text), QStringLiteral("orv"), QStringLiteral("CommandBars")); };
    const MenuCompiler::BuilderHost& services = shell.builders();
    MenuCompiler::BuildArgs args;
    args.cardCopyEnabled = copyEnabled;
    ribbon::RibbonTab* tab = bar->insertTab(tabId, word("Editor"));
    tab->setContextCaption(word(contextCaption));
    MenuCompiler::PadCaption(*tab);
    tab->setContextColor(ribbon::ContextColor::Blue);
    for (const CardRibbonGroup& g : groups)
        MenuCompiler::build(g.builder, *tab->addGroup(word(g.caption), g.id), args, services);
    return tab;
}

void showCardRibbonTab(WindowShell& shell, ribbon::RibbonTab* tab, bool active)
{
    ribbon::RibbonBar* bar = shell.ribbon();
    if (!tab || !bar)
        return;
    tab->setVisible(active);
    // A hidden tab must not stay selected, so the selection goes back to the first tab.
    bar->setSelectedTab(active ? tab : bar->tab(0));
}

void removeCardRibbonTab(WindowShell& shell, ribbon::RibbonTab* tab)
{
    ribbon::RibbonBar* bar = shell.ribbon();
    if (!tab || !bar)
        return;
    bar->removeTabAndSelectFirst(tab);
}

} // namespace orv

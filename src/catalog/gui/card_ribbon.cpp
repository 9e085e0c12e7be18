#include "catalog/gui/card_ribbon.h"

#include "commands/gui/ribbon_builders.h"
#include "lang/translate.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "workstation/context.h"

namespace orv {

ribbon::RibbonTab* makeCardRibbonTab(Context& ctx, const CatalogMenus& menus, int tabId, const char* contextCaption, bool copyEnabled,
                                     const QList<CardRibbonGroup>& groups)
{
    ribbon::RibbonBar* bar = menus.ribbon ? menus.ribbon() : nullptr;
    if (!bar)
        return nullptr;
    const auto word = [&](const char* text) { return TranslateWord(ctx, QLatin1String(text), QStringLiteral("orv"), QStringLiteral("CommandBars")); };
    const MenuCompiler::BuilderServices services = menus.builders ? menus.builders() : MenuCompiler::BuilderServices{};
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

void showCardRibbonTab(const CatalogMenus& menus, ribbon::RibbonTab* tab, bool active)
{
    ribbon::RibbonBar* bar = menus.ribbon ? menus.ribbon() : nullptr;
    if (!tab || !bar)
        return;
    tab->setVisible(active);
    bar->setSelectedTab(active ? tab : bar->tab(0));
}

void removeCardRibbonTab(const CatalogMenus& menus, ribbon::RibbonTab* tab)
{
    ribbon::RibbonBar* bar = menus.ribbon ? menus.ribbon() : nullptr;
    if (!tab || !bar)
        return;
    bar->removeTabAndSelectFirst(tab);
}

} // namespace orv

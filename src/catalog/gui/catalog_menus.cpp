/*
 * Makes context menus and sends commands through the main window's command bars, doing nothing
 * when these cannot be reached.
 */
#include "catalog/gui/catalog_menus.h"

#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"

namespace orv {

void CatalogMenus::popup(const QString& barName, const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, const QPoint& at) const
{
    // The function itself may be unset, and calling an empty std::function would throw, so it is
    // tested before its result is.
    ribbon::CommandBars* bars = commandBars ? commandBars() : nullptr;
    if (!bars)
        return;
    ribbon::CommandBar* bar = bars->addCommandBar(barName, ribbon::BarPosition::Popup);
    // Without a builders function the menu is still built, from default services.
    MenuCompiler::build(builder, *bar, args, builders ? builders() : MenuCompiler::BuilderServices{});
    bar->showPopup(at);
}

void CatalogMenus::run(CommandId id) const
{
    if (ribbon::CommandBars* bars = commandBars ? commandBars() : nullptr)
        bars->executeCommand(id);
}

} // namespace orv

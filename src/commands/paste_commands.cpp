#include "commands/paste_commands.h"

#include "commands/dispatcher.h"
#include "commands/service_slots.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
#include "documents/clipboard/goods_pastes.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The active list when it is `name` and the clipboard can be read; null otherwise.
ProgramWindow* activeList(Context& ctx, WindowRegistry& windows, const ServiceSlots& services, const QString& name)
{
    if (!MenuCompiler::isActive(ctx.ui, name) || !services.clipboardText)
        return nullptr;
    return MenuCompiler::activeWindow(ctx.ui, windows);
}

void requery(ProgramWindow* list)
{
    if (auto* r = dynamic_cast<Requeries*>(list))
        r->Requery();
}

} // namespace

void addPasteCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, const ServiceSlots& services)
{
    dispatcher.add(CommandStage::Chain, Cmd::PasteDiscount, [&ctx, &windows, &services](CommandCall&) {
        if (auto* clients = dynamic_cast<SelectedKeys*>(activeList(ctx, windows, services, DocWindows::ClientList)))
            PasteClientDiscount(ctx, clients->selectedKeys(), services.clipboardText());
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::PastePriceRule, [&ctx, &windows, &services](CommandCall&) {
        pastePriceRuleToSelectedGoods(ctx, windows, services, true);
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::PastePriceRuleToCategory, [&ctx, &windows, &services](CommandCall&) {
        if (auto* tree = dynamic_cast<CategoryTreeWindow*>(activeList(ctx, windows, services, DocWindows::GoodsList)))
            PastePriceRuleToCategory(ctx, tree->selectedCategory(), services.clipboardText());
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::PasteUktzedCodes, [&ctx, &windows, &services](CommandCall&) {
        ProgramWindow* list = activeList(ctx, windows, services, DocWindows::GoodsList);
        if (auto* goods = dynamic_cast<SelectedKeys*>(list)) {
            PasteGoodsUktzed(ctx, goods->selectedKeys(), services.clipboardText());
            requery(list);
        }
        return Finish::Continues;
    });
}

void pastePriceRuleToSelectedGoods(Context& ctx, WindowRegistry& windows, const ServiceSlots& services, bool rulesOnly)
{
    ProgramWindow* list = activeList(ctx, windows, services, DocWindows::GoodsList);
    if (auto* goods = dynamic_cast<SelectedKeys*>(list)) {
        PastePriceRuleToGoods(ctx, goods->selectedKeys(), services.clipboardText(), rulesOnly);
        requery(list);
    }
}

} // namespace orv

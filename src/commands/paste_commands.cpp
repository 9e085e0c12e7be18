/*
 * Takes the clipboard text and applies it to what is selected in the goods or client list,
 * provided that list is the active window. Each paste fetches the active list by name, casts it to
 * the interface it needs and passes the selection and the text to a paste routine; a wrong window
 * or a missing interface ends in a null pointer and skips the work. The goods pastes that work on
 * selected keys then requery the same list. Whatever happens, the handlers let the command
 * continue.
 */
#include "commands/paste_commands.h"

#include "windowkit/dispatcher.h"
#include "windowkit/user_dialogue.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "documents/clipboard/goods_pastes.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The active list when it is `name`; null otherwise.
ProgramWindow* activeList(Context& ctx, WindowRegistry& windows, const QString& name)
{
    if (!MenuCompiler::isActive(ctx.ui, name))
        return nullptr;
    return MenuCompiler::activeWindow(ctx.ui, windows);
}

// Accepts null and windows without the interface: the cast gives null for both and nothing
// happens.
void requery(ProgramWindow* list)
{
    if (auto* r = dynamic_cast<Requeries*>(list))
        r->Requery();
}

} // namespace

void addPasteCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue)
{
    dispatcher.add(CommandStage::Chain, Cmd::PasteDiscount, [&ctx, &windows, &dialogue](CommandCall&) {
        if (auto* clients = dynamic_cast<SelectedKeys*>(activeList(ctx, windows, DocWindows::ClientList)))
            PasteClientDiscount(ctx, clients->selectedKeys(), dialogue.clipboardText());
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::PastePriceRule, [&ctx, &windows, &dialogue](CommandCall&) {
        // True keeps the level prices out; the test for the active goods list is made inside the
        // shared function.
        pastePriceRuleToSelectedGoods(ctx, windows, dialogue, true);
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::PastePriceRuleToCategory, [&ctx, &windows, &dialogue](CommandCall&) {
        if (auto* tree = dynamic_cast<CategoryTreeWindow*>(activeList(ctx, windows, DocWindows::GoodsList)))
            PastePriceRuleToCategory(ctx, tree->selectedCategory(), dialogue.clipboardText());
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::PasteUktzedCodes, [&ctx, &windows, &dialogue](CommandCall&) {
        ProgramWindow* list = activeList(ctx, windows, DocWindows::GoodsList);
        if (auto* goods = dynamic_cast<SelectedKeys*>(list)) {
            PasteGoodsUktzed(ctx, goods->selectedKeys(), dialogue.clipboardText());
            requery(list);
        }
        return Finish::Continues;
    });
}

void pastePriceRuleToSelectedGoods(Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, bool rulesOnly)
{
    ProgramWindow* list = activeList(ctx, windows, DocWindows::GoodsList);
    if (auto* goods = dynamic_cast<SelectedKeys*>(list)) {
        PastePriceRuleToGoods(ctx, goods->selectedKeys(), dialogue.clipboardText(), rulesOnly);
        requery(list);
    }
}

} // namespace orv

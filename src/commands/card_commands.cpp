/*
 * Carries the ribbon's card commands to whichever card is active, the goods card or the department
 * card. A registered handler looks up the active window through its actions interface and hands
 * the command id to the matching switch, which calls the card's own methods. Commands that begin a
 * new record save the current card first and go on only if that save succeeds. A new goods item is
 * then opened through EditorGoodsCard, which checks the catalogue right itself, while a new
 * department starts from department number 0.
 */
#include "commands/card_commands.h"

#include "audit/journal.h"
#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/document_routines.h"
#include "commands/paste_commands.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

// Department entries leave `tovar` at 0; only the opening of a goods card passes an item number.
void writeJournal(Context& ctx, const QString& operation, int point, int tovar = 0)
{
    JournalEntry entry;
    entry.operation = operation;
    entry.point1 = point;
    entry.tovar = tovar;
    WriteSysJrn(ctx, entry);
}

// The handler registers one set of ids for both cards, so an id that means nothing to the goods
// card reaches the default branch and does nothing.
void goodsCardCommand(Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, GoodsCardActions& card, int id)
{
    switch (id) {
    case Cmd::SaveAndClose:
        card.btnApply_Click(false);
        break;
    case Cmd::Save:
        card.SaveTovarData();
        break;
    case Cmd::SaveAndCopy:
    case Cmd::SaveAndNew: {
        // Nothing is saved or created for a user who may not edit the catalogue.
        if (!TovarListIsAccess(ctx, ctx.activeUser())) {
            // EditorGoodsCard tests the same right, but by then the card would have been saved and
            // the new item made, so the test has to come here as well.
            MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
            break;
        }
        // The source is read before the save and tells newGoodsItem what to make: with item 120 on
        // the card, save and copy passes 120, while save and new passes 0 for an empty item.
        const int source = id == Cmd::SaveAndCopy ? card.tovarNumber() : 0;
        // A refused or failed save keeps the card on its item with the edits, so nothing typed
        // is dropped by loading the next one.
        if (!card.btnApply_Click(true))
            break;
        const int made = routines.newGoodsItem(source);
        EditorGoodsCard(ctx, windows, made);
        // Left without a save, the new item does not stay.
        if (auto* shown = MenuCompiler::loadedAs<HoldsNewRecord>(windows, DocWindows::GoodsCard))
            shown->recordIsNew(made);
        break;
    }
    case Cmd::CardDelete: {
        if (ShowMessage(ctx, Msg::DeleteGoodsItemQuestion, {card.tovarName()}, vbYesNo) == vbNo)
            break;
        // Read while the card is still open, because the delete runs after the window has been
        // unloaded and needs the number then.
        const int tovar = card.tovarNumber();
        if (ProgramWindow* w = windows.loaded(DocWindows::GoodsCard))
            w->unloadWindow();
        card.DeleteGoodsItem(tovar);
        break;
    }
    case Cmd::GoodsCategories:
        card.tree_drop_Click();
        break;
    case Cmd::CopyPrice:
        card.btnPriceRuleCopy_Click();
        break;
    case Cmd::PastePrice:
    case Cmd::PastePriceRule:
        // One method serves both pastes: the flag is true for PastePriceRule and false for
        // PastePrice.
        card.pastePriceRule(id == Cmd::PastePriceRule);
        break;
    case Cmd::GenerateWeightCode:
        card.btnGenerateWeightCode_Click();
        break;
    case Cmd::GenerateOwnCode:
        card.btnGenerateOwnCode_Click();
        break;
    case Cmd::GetItemNameByBarcode:
        card.SearchByBarcode();
        break;
    case Cmd::CardPrintBarCode:
        card.btnBarCodePrint_Click();
        break;
    case Cmd::PrintPriceShield:
        card.btnPriceShieldPrint_Click();
        break;
    default:
        break;
    }
}

// Unlike the goods card, save and copy does the same here as save and new: both begin an empty
// department and nothing is copied from the one shown.
void pointCardCommand(Context& ctx, WindowRegistry& windows, PointCardActions& card, int id)
{
    switch (id) {
    case Cmd::SaveAndClose:
        card.btnApply_Click();
        break;
    case Cmd::Save:
        card.SavePointData();
        break;
    case Cmd::SaveAndCopy:
    case Cmd::SaveAndNew:
        // A refused save keeps the card with what was typed, and no new department is begun.
        if (!card.btnApply_Click())
            break;
        // The current department must be 0 before the card is refreshed, or it would show the old
        // department again. The journal entry reads the number afresh afterwards, so it notes
        // whatever is current once the refresh is over.
        ctx.setActivePointNumber(0);
        MenuCompiler::FormShowRefresh(ctx, windows, DocWindows::PointCard);
        writeJournal(ctx, QStringLiteral("Point List Add New"), ctx.activePointNumber());
        break;
    case Cmd::CardDelete: {
        if (ShowMessage(ctx, Msg::DeleteDepartmentQuestion, {card.namePoint()}, vbYesNo) == vbNo)
            break;
        const int point = card.pointNumber();
        if (ProgramWindow* w = windows.loaded(DocWindows::PointCard))
            w->unloadWindow();
        card.DeletePointItem(point);
        break;
    }
    default:
        // The command id goes on whole, not as an offset: the first destination command arrives as
        // 5505, not 0. Smaller ids without a case of their own are ignored.
        if (id >= Cmd::FirstDestinationPoint)
            card.UpdateDestinationPoints(id);
        break;
    }
}

} // namespace

void EditorGoodsCard(Context& ctx, WindowRegistry& windows, int tovarNumber)
{
    guarded(ctx, QStringLiteral("EditorGoodsCard"), [&] {
        // The right is tested before the number, so a user without it gets the message even when
        // there is no item to open.
        if (!TovarListIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightToEditGoods);
            return;
        }
        if (tovarNumber <= 0)
            return;
        // The item becomes current before the card is shown, and the journal entry is also written
        // before the card loads.
        ctx.state().setActiveTovarNumber(tovarNumber);
        writeJournal(ctx, QStringLiteral("Goods Card"), ctx.activePointNumber(), tovarNumber);
        MenuCompiler::showOnRecord(ctx, windows, DocWindows::GoodsCard, tovarNumber);
        ctx.state().setCallForm({});
    });
}

void addCardCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, UserDialogue& dialogue)
{
    CommandIds ids{Cmd::SaveAndClose, Cmd::Save, Cmd::SaveAndCopy, Cmd::SaveAndNew, Cmd::CopyPrice, Cmd::CardDelete, Cmd::GoodsCategories};
    // These two calls add ranges, given by first and last id. The paste commands are left out
    // because they have a handler of their own below, which also acts outside the cards.
    ids.add(Cmd::GenerateWeightCode, Cmd::PrintPriceShield).add(Cmd::FirstDestinationPoint, Cmd::LastDestinationPoint);
    dispatcher.add(CommandStage::SecondHalf, ids, [&ctx, &windows, &routines](CommandCall& call) {
        if (ActiveWindow::noneBuilt(ctx, windows, {DocWindows::GoodsCard, DocWindows::PointCard}))
            return Finish::Ends;
        // Destination ids belong to the department card alone, so they are kept from the goods
        // card even when it is the active window.
        if (call.id < Cmd::FirstDestinationPoint)
            if (auto* goods = ActiveWindow::as<GoodsCardActions>(ctx, windows, DocWindows::GoodsCard))
                goodsCardCommand(ctx, windows, routines, *goods, call.id);
        if (auto* point = ActiveWindow::as<PointCardActions>(ctx, windows, DocWindows::PointCard))
            pointCardCommand(ctx, windows, *point, call.id);
        return Finish::Ends;
    });
    // The goods card takes copied price rules into its own item; other windows hand them on.
    dispatcher.add(CommandStage::SecondHalf, {Cmd::PastePrice, Cmd::PastePriceRule}, [&ctx, &windows, &routines, &dialogue](CommandCall& call) {
        if (auto* goods = ActiveWindow::as<GoodsCardActions>(ctx, windows, DocWindows::GoodsCard)) {
            goodsCardCommand(ctx, windows, routines, *goods, call.id);
            return Finish::Ends;
        }
        // Away from the goods card the two ids part: PastePriceRule passes to the handlers that
        // follow, while PastePrice is carried out here on the selected goods and ends.
        if (call.id == Cmd::PastePriceRule)
            return Finish::Continues;
        pastePriceRuleToSelectedGoods(ctx, windows, dialogue, false);
        return Finish::Ends;
    });
}

} // namespace orv

/*
 * Carries out Delete for whichever window is active, and the removal of zero-quantity lines in the
 * order window. Windows that need a check of their own are handled first: the goods list and goods
 * card, which ask the catalogue right. The rest are tried by name for the DeletesSelected
 * interface, and the department card comes last because it depends on the page shown. The list of
 * served windows is built from the same names, so it follows the lookup.
 */
#include "commands/delete_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "common/goods/category_tree.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

// The department card's page of the orders redirection.
constexpr int kRedirectionPage = 5;

// The windows whose own routine deletes what is selected, in the order they are tested.
const QStringList& deletingWindows()
{
    // A window added here is served by the loop in deleteInActive and also enters
    // windowsDeletingSelected. One that needs a right checked first belongs in a branch before
    // that loop instead.
    static const QStringList names{DocWindows::Journal,         DocWindows::Settlements,     DocWindows::Articles,
                                   DocWindows::Cars,  DocWindows::ClientList,      DocWindows::PointList,
                                   DocWindows::Units,  DocWindows::IncomingWaybill, DocWindows::OutgoingWaybill,
                                   DocWindows::Act,             DocWindows::Order,           DocWindows::ProductionAct};
    return names;
}

// The right is asked before the selection is looked at, so a user without it is refused even when
// no node is selected.
Finish deleteCategory(Context& ctx, CategoryTreeEditing& tree)
{
    if (!TovarListIsAccess(ctx, ctx.activeUser()))
        return MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
    const auto text = tree.selectedNodeText();
    if (!text)
        return Finish::Ends;
    if (ShowMessage(ctx, Msg::DeleteCategoryQuestion, {*text}, vbOKCancel) == vbCancel)
        return Finish::Ends;
    // The parent's key is read before the deletion, while the node is still there to ask. A result
    // of zero or less from KatDelete leaves the tree as it stands, without a rebuild.
    const QString parentKey = tree.selectedParentKey();
    if (KatDelete(ctx, tree.selectedNodeCategory()) > 0)
        tree.rebuildCategories(parentKey);
    return Finish::Ends;
}

Finish deleteInActive(Context& ctx, WindowRegistry& windows)
{
    // Being active is tested apart from the interface: an active goods list ends the command here
    // even if it offers no deletion, and does not fall through to the loop below.
    if (ActiveWindow::ifActive(ctx.ui, windows, DocWindows::GoodsList)) {
        if (!TovarListIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
        if (auto* list = ActiveWindow::as<DeletesSelected>(ctx, windows, DocWindows::GoodsList))
            list->deleteSelected();
        return Finish::Ends;
    }
    if (ActiveWindow::ifActive(ctx.ui, windows, DocWindows::GoodsCard)) {
        if (auto* tree = ActiveWindow::as<CategoryTreeEditing>(ctx, windows, DocWindows::GoodsCard))
            return deleteCategory(ctx, *tree);
        return Finish::Ends;
    }
    for (const QString& name : deletingWindows()) {
        if (auto* w = ActiveWindow::as<DeletesSelected>(ctx, windows, name)) {
            w->deleteSelected();
            return Finish::Ends;
        }
    }
    // The card must offer its page number as well as the deletion; on any other page Delete
    // changes nothing.
    if (auto* card = ActiveWindow::as<HasPages>(ctx, windows, DocWindows::PointCard)) {
        if (card->selectedPage() == kRedirectionPage)
            if (auto* rows = ActiveWindow::as<DeletesSelected>(ctx, windows, DocWindows::PointCard))
                rows->deleteSelected();
    }
    return Finish::Ends;
}

} // namespace

const QStringList& windowsDeletingSelected()
{
    // Built once, on the first call: the three windows with branches of their own, then the ones
    // tried by name.
    static const QStringList names = [] {
        QStringList served{DocWindows::GoodsList, DocWindows::GoodsCard, DocWindows::PointCard};
        return served << deletingWindows();
    }();
    return names;
}

void addDeleteCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows)
{
    dispatcher.add(CommandStage::SecondHalf, Cmd::Delete, [&ctx, &windows](CommandCall&) {
        if (ActiveWindow::noneBuilt(ctx, windows, windowsDeletingSelected()))
            return Finish::Ends;
        return deleteInActive(ctx, windows);
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::DeleteZeroQuantity, [&ctx, &windows](CommandCall&) {
        if (ActiveWindow::noneBuilt(ctx, windows, {DocWindows::Order}))
            return Finish::Ends;
        if (auto* order = ActiveWindow::as<DeletesEmptyLines>(ctx, windows, DocWindows::Order))
            order->DeleteEmpty();
        return Finish::Ends;
    });
}

} // namespace orv

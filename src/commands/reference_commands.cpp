#include "commands/reference_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "commands/paste_commands.h"
#include "windowkit/document_routines.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "lang/message_ids.h"
#include "schema/right_actions.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

using Right = bool (*)(Session&, int);

const QString kPictureEditor = QStringLiteral("CategoryPictureEditor");

// Which department a journal entry names, read when the entry is written.
enum class JournalPoint { None, Department, Client };

// A command that opens a list window, or a card for a new record.
struct ReferenceCommand {
    CommandIds ids;
    Right right;               // null: no right asked
    MessageId refusal;         // when the right is refused
    QString window;
    QString operation;         // empty: no journal entry
    JournalPoint point;
    bool journalBefore;        // the entry before the window (else after it)
    void (*newRecord)(Session&);   // clears the card's record before it opens; null for a list
    bool opensOnNewRecord = false; // a card that opens on the record it is given, here 0
};

const QList<ReferenceCommand>& referenceCommands()
{
    static const QList<ReferenceCommand> commands{
        {Cmd::AccountsOnFirm, nullptr, {}, WindowNames::DepartmentAccounts, QStringLiteral("AccountListOpen"), JournalPoint::None, true, nullptr},
        {Cmd::AccountsPlan, nullptr, {}, WindowNames::AccountPlan, QStringLiteral("AccountPlan on firm Open"), JournalPoint::None, true, nullptr},
        {Cmd::TransSchemaList, nullptr, {}, WindowNames::TransactionSchemes, QStringLiteral("TransShema List Open"), JournalPoint::None, true, nullptr},
        {Cmd::Goods, nullptr, {}, DocWindows::GoodsList, QStringLiteral("Goods List"), JournalPoint::Department, true, nullptr},
        {Cmd::NewRoute, RouteListIsAccess, Msg::NoRightRoutes, DocWindows::RouteCard, QStringLiteral("Route List Add New"), JournalPoint::None, true,
         nullptr, true},
        {Cmd::ClientGroup, ClientListIsAccess, Msg::NoRightClients, WindowNames::ClientGroups, QStringLiteral("Client Group List"), JournalPoint::Client, false,
         nullptr},
        {Cmd::Clients, ClientListIsAccess, Msg::NoRightClients, DocWindows::ClientList, QStringLiteral("Client List"), JournalPoint::Client, false, nullptr},
        {Cmd::NewClient, ClientListIsAccess, Msg::NoRightClients, DocWindows::ClientCard, QStringLiteral("Client List Add New"), JournalPoint::Client, false,
         [](Session& s) { s.state().setActiveClientNumber(0); }, true},
        {Cmd::Locations, PointEditIsAccess, Msg::NoRightForOperation, DocWindows::PointList, QStringLiteral("Point List"), JournalPoint::Department, false, nullptr},
        {Cmd::PointGroup, PointEditIsAccess, Msg::NoRightForOperation, WindowNames::PointGroups, QStringLiteral("Point Group List"), JournalPoint::Department,
         false, nullptr},
        {Cmd::NewLocation, PointEditIsAccess, Msg::NoRightForOperation, DocWindows::PointCard, QStringLiteral("Point List Add New"), JournalPoint::Department, false,
         [](Session& s) { s.setActivePointNumber(0); }},
        {Cmd::Users, AdminIsAccess, Msg::NoRightAdministrator, DocWindows::UserList, QStringLiteral("User List"), JournalPoint::Department, false, nullptr},
        {Cmd::NewUser, AdminIsAccess, Msg::NoRightAdministrator, DocWindows::UserCard, QStringLiteral("New User"), JournalPoint::Department, false,
         nullptr, true},
        {{Cmd::Uom, Cmd::NewUom}, TovarListIsAccess, Msg::NoRightToEditGoods, WindowNames::Units, QStringLiteral("UOM List"), JournalPoint::Department, false,
         nullptr},
        {{Cmd::Articles, Cmd::NewArticle}, ArticlListIsAccess, Msg::NoRightArticles, WindowNames::Articles, QStringLiteral("Article List"), JournalPoint::Department,
         false, nullptr},
        {Cmd::Cars, RouteListIsAccess, Msg::NoRightRoutes, WindowNames::Cars, QStringLiteral("Car List"), JournalPoint::Department, false, nullptr},
        {Cmd::Routes, RouteListIsAccess, Msg::NoRightRoutes, DocWindows::RouteList, QStringLiteral("Route List"), JournalPoint::Department, false, nullptr},
    };
    return commands;
}

// The journal entry's point: the department, or the client the active window shows (none for
// a new client).
int journalPoint(Context& ctx, WindowRegistry& windows, const ReferenceCommand& c)
{
    switch (c.point) {
    case JournalPoint::Department:
        return ctx.activePointNumber();
    case JournalPoint::Client:
        return c.opensOnNewRecord ? 0 : ActiveWindow::items(ctx.ui, windows).client;
    case JournalPoint::None:
        break;
    }
    return 0;
}

Finish runReferenceCommand(Context& ctx, WindowRegistry& windows, const ReferenceCommand& c, CommandCall& call)
{
    if (c.right && !c.right(ctx, ctx.activeUser()))
        return MenuCompiler::refuse(ctx, c.refusal);
    // Nothing is set or written for a window that is not built yet.
    if (!windows.isDefined(c.window))
        return MenuCompiler::notAvailableYet(ctx, c.window);
    call.result = true;
    if (c.newRecord)
        c.newRecord(ctx);
    if (c.journalBefore)
        MenuCompiler::journal(ctx, c.operation, journalPoint(ctx, windows, c));
    if (c.opensOnNewRecord)
        MenuCompiler::showOnRecord(ctx, windows, c.window, 0);
    else
        MenuCompiler::FormShowRefresh(ctx, windows, c.window);
    if (!c.journalBefore)
        MenuCompiler::journal(ctx, c.operation, journalPoint(ctx, windows, c));
    return Finish::Ends;
}

// The tree a new category goes into: the one of the active window, else the goods list's. A
// goods list not open is opened for it: a list made but never loaded has no tree to add to
// (the category then failed on its closed rows), and the user sees where the category went.
CategoryTreeWindow* treeForNewCategory(Context& ctx, WindowRegistry& windows)
{
    for (const QString& name : {DocWindows::GoodsList, DocWindows::GoodsCard, WindowNames::StockRegister})
        if (MenuCompiler::isActive(ctx.ui, name))
            return dynamic_cast<CategoryTreeWindow*>(windows.window(name));
    if (!windows.loaded(DocWindows::GoodsList) && !MenuCompiler::FormShowRefresh(ctx, windows, DocWindows::GoodsList))
        return nullptr;
    return dynamic_cast<CategoryTreeWindow*>(windows.window(DocWindows::GoodsList));
}

} // namespace

void addReferenceCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, UserDialogue& dialogue)
{
    for (const ReferenceCommand& c : referenceCommands())
        dispatcher.add(CommandStage::Chain, c.ids, [&ctx, &windows, c](CommandCall& call) { return runReferenceCommand(ctx, windows, c, call); });

    dispatcher.add(CommandStage::Chain, Cmd::NewGoodsItem, [&ctx, &windows, &routines](CommandCall& call) {
        if (!TovarListIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
        if (!windows.isDefined(DocWindows::GoodsCard))
            return MenuCompiler::notAvailableYet(ctx, DocWindows::GoodsCard);
        // The goods card hands the new item back to the incoming waybill that asked for it.
        const bool fromIncoming = MenuCompiler::isActive(ctx.ui, DocWindows::IncomingWaybill);
        const int tovar = routines.newGoodsItem(0);
        ctx.state().setActiveTovarNumber(tovar);
        if (tovar < 1)
            return Finish::Ends;
        MenuCompiler::journal(ctx, QStringLiteral("Goods List Add New"), ctx.activePointNumber());
        if (MenuCompiler::showOnRecord(ctx, windows, DocWindows::GoodsCard, tovar)) {
            if (auto* card = MenuCompiler::loadedAs<HoldsNewRecord>(windows, DocWindows::GoodsCard))
                card->recordIsNew(tovar);
            if (auto* card = MenuCompiler::loadedAs<TakesCallingDocument>(windows, DocWindows::GoodsCard); card && fromIncoming)
                card->setCallingDocument(DocWindows::IncomingWaybill);
        }
        call.result = true;
        return Finish::Continues;
    });

    dispatcher.add(CommandStage::Chain, Cmd::NewItemCategory, [&ctx, &windows](CommandCall& call) {
        if (!TovarListIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
        CategoryTreeWindow* tree = treeForNewCategory(ctx, windows);
        if (!tree)
            return MenuCompiler::notAvailableYet(ctx, DocWindows::GoodsList);
        tree->addCategoryUnderSelected();
        MenuCompiler::journal(ctx, QStringLiteral("Category List Add New"), ctx.activePointNumber());
        call.result = true;
        return Finish::Ends;
    });

    // The picture of the category selected in the goods list; from any other window nothing.
    dispatcher.add(CommandStage::Chain, Cmd::SetPicture, [&ctx, &windows](CommandCall& call) {
        call.result = true;
        if (!MenuCompiler::isActive(ctx.ui, DocWindows::GoodsList))
            return Finish::Ends;
        auto* tree = MenuCompiler::activeAs<CategoryTreeWindow>(ctx.ui, windows);
        auto* editor = dynamic_cast<LoadsCategory*>(windows.window(kPictureEditor));
        if (!tree || !editor)
            return MenuCompiler::notAvailableYet(ctx, kPictureEditor);
        editor->loadCategory(tree->selectedCategory());
        MenuCompiler::FormShowModal(ctx, windows, kPictureEditor);
        return Finish::Ends;
    });

    // A new route waybill card always starts empty: an open one is closed first.
    dispatcher.add(CommandStage::Chain, Cmd::NewSiRoute, [&ctx, &windows](CommandCall& call) {
        if (!GetRouteListRight(ctx, ctx.activeUser(), rightActionWord(RightAction::Edit)))
            return MenuCompiler::refuse(ctx, Msg::NoRightRouteWaybills);
        if (!windows.isDefined(DocWindows::RouteWaybillCard))
            return MenuCompiler::notAvailableYet(ctx, DocWindows::RouteWaybillCard);
        call.result = true;
        MenuCompiler::reopenOnRecord(ctx, windows, DocWindows::RouteWaybillCard, 0);
        return Finish::Ends;
    });

    // The goods card command tests the right and writes the journal itself.
    dispatcher.add(CommandStage::Chain, Cmd::GoodsItemCard, [&ctx, &windows, &routines](CommandCall&) {
        routines.openGoodsCard(ActiveWindow::items(ctx.ui, windows).goods);
        return Finish::Continues;
    });
    addPasteCommands(dispatcher, ctx, windows, dialogue);
}

} // namespace orv

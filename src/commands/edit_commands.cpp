/*
 * Carries out the Edit command and the commands that open cards, totals and recent documents. Edit
 * runs in two steps: the first acts on the active window, by its name and focused control, and the
 * second opens the current document in the editor its kind calls for. Finish::Ends from the first
 * step keeps the second from running. Two tables, one from document kinds to editors and one from
 * lists to cards, hold the windows, rights and refusals, so a new kind or list is mostly a new
 * row. The window names gathered from the same data tell callers where Edit applies.
 */
#include "commands/edit_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/recent_documents.h"
#include "windowkit/document_routines.h"
#include "windowkit/user_dialogue.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/goods/barcode_search.h"
#include "common/stock/batch_lookups.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "schema/document_type.h"
#include "schema/right_actions.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/uihost.h"


namespace orv {

namespace {

// Names of controls as the active window reports them; focused() compares them without regard to
// case.
const QString kCategoryTree = QStringLiteral("kat_tree");
const QString kStockTree = QStringLiteral("ree_tree");
const QString kGoodsGrid = QStringLiteral("list_tov");
const QString kEditButton = QStringLiteral("btnEdit");
const QString kCashTotals = QStringLiteral("CashBottomLine");
const QString kInventoryTotals = QStringLiteral("InventoryBottomLine");

// How a refusal to edit a document names it.
enum class TypeInMessage { None, Untranslated, Translated };

// One rule for a group of kinds: the editor window they share, how the edit right is asked and
// what a refusal says. With secondPoint set, the document's second department takes part in the
// right check as well.
struct DocumentEditor {
    QList<DocType> types;
    QString window;
    bool secondPoint;
    MessageId refusal;
    TypeInMessage typeName;
};

// Rows are tried from the top and the first match decides, so a kind belongs in one row only. A
// window may appear in two rows: OutgoingWaybill and Order each have one row that checks the
// second department and one that does not.
const QList<DocumentEditor>& documentEditors()
{
    static const QList<DocumentEditor> list{
        {{DocType::PurchaseInvoice, DocType::ReturnReport}, DocWindows::IncomingWaybill, false, Msg::NoRightPurchaseInvoices, TypeInMessage::None},
        {{DocType::ProductionAct, DocType::ReverseProductionAct}, DocWindows::ProductionAct, false, Msg::NoRightProductionActs,
         TypeInMessage::Untranslated},
        {{DocType::SalesInvoice, DocType::ReturnToVendor}, DocWindows::OutgoingWaybill, false, Msg::NoRightSalesDocuments, TypeInMessage::None},
        {{DocType::TransferIssue, DocType::TransferReceipt}, DocWindows::OutgoingWaybill, true, Msg::NoRightTransfers, TypeInMessage::None},
        {{DocType::Revaluation, DocType::Correction, DocType::CurrencyRevaluation, DocType::PurchaseRevaluation}, DocWindows::Act, false,
         Msg::NoRightActs, TypeInMessage::Translated},
        {{DocType::ClientOrder, DocType::PurchaseOrder}, DocWindows::Order, false, Msg::NoRightSalesDocuments, TypeInMessage::None},
        {{DocType::TransferQuery, DocType::TransferQueryReceipt}, DocWindows::Order, true, Msg::NoRightSalesDocuments, TypeInMessage::None},
        {{DocType::PayInSlip, DocType::PaymentOrder, DocType::CashTransferIssue, DocType::ClientDebtCorrection, DocType::CashTransferReceipt},
         DocWindows::CashOrder, true, Msg::NoRightToEditType, TypeInMessage::Translated},
    };
    return list;
}

// Opens the document in its editor, after the edit right; nothing for a kind without an editor
// (or no document).
Finish openDocumentInEditor(Context& ctx, WindowRegistry& windows, int doc)
{
    // The kind depends on the department the document is seen from, so the same document can be of
    // another kind after the current department changes.
    const int type = TypeDocument(ctx, doc, ctx.activePointNumber());
    for (const DocumentEditor& e : documentEditors()) {
        // The sign is tested before the cast, so a negative result is never turned into a DocType;
        // it matches no row and the function falls through to Continues.
        if (type < 0 || !e.types.contains(DocType(type)))
            continue;
        const int point1 = GetPoint1Nakl(ctx, doc);
        // The right is asked for the document's own first department, not for the current one.
        // Zero stands for the second department in the rows that do not use it.
        if (!GetRight(ctx, ctx.activeUser(), point1, type, QStringLiteral("Edit"), e.secondPoint ? GetPoint2Nakl(ctx, doc) : 0)) {
            // The parameters must fit the message of the row: the department's name comes first,
            // then the kind if the row asks for it. A refused SalesInvoice gives one parameter, a
            // refused Correction gives two, the second translated.
            QVariantList params{GetNameOfPoint(ctx, point1)};
            if (e.typeName == TypeInMessage::Untranslated)
                params << TypeDocumentName(type);
            else if (e.typeName == TypeInMessage::Translated)
                params << TranslateWord(ctx, TypeDocumentName(type), ctx.ui.activeFormName(), QString());
            return MenuCompiler::refuse(ctx, e.refusal, params);
        }
        MenuCompiler::openDocument(ctx, windows, e.window, doc);
        return Finish::Continues;
    }
    return Finish::Continues;
}

// A list whose Edit opens the card of its current row.
struct CardOfList {
    QString list;
    // Asked with the active user's number before the card opens. A plain function pointer, so a
    // row can name an access function but cannot carry a lambda that captures something.
    bool (*right)(Session&, int);
    MessageId refusal;
    QString card;
    bool opensOnRecord = false;   // the card opens on the list's current row (CurrentRecord)
};

// These names also go into editedInWindows(), so a list added here becomes one that Edit serves
// without a further change.
const QList<CardOfList>& cardsOfLists()
{
    static const QList<CardOfList> list{
        {DocWindows::ClientList, ClientListIsAccess, Msg::NoRightToEditGoods, DocWindows::ClientCard, true},
        {DocWindows::PointList, PointEditIsAccess, Msg::NoRightForOperation, DocWindows::PointCard},
        {DocWindows::RouteList, RouteListIsAccess, Msg::NoRightRoutes, DocWindows::RouteCard, true},
        {DocWindows::UserList, AdminIsAccess, Msg::NoRightAdministrator, DocWindows::UserCard, true},
    };
    return list;
}

// The key of the active list's current row, 0 when it has none.
int currentRowOf(UiHost& ui, WindowRegistry& windows)
{
    auto* list = MenuCompiler::activeAs<CurrentRecord>(ui, windows);
    // Zero covers two cases: the active window does not offer CurrentRecord, or it does but has no
    // current row.
    return list ? list->currentRecordKey().value_or(0) : 0;
}

bool focused(UiHost& ui, const QString& control)
{
    return ui.activeControlName().compare(control, Qt::CaseInsensitive) == 0;
}

// The window part of Edit; Ends when the command is over.
Finish editInWindow(Context& ctx, WindowRegistry& windows, DocumentRoutines& routines)
{
    // Remembered once at the start, because it is needed again further down, after label editing
    // may already have begun.
    const bool goodsList = MenuCompiler::isActive(ctx.ui, DocWindows::GoodsList);
    if (goodsList || MenuCompiler::isActive(ctx.ui, DocWindows::GoodsCard)) {
        if (!TovarListIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
        // In the goods windows the right is asked wherever the focus is, but a label is edited
        // only from the category tree and only while the franchise setting is off.
        if (focused(ctx.ui, kCategoryTree) && !setting::read(ctx, setting::UseFranchiseService))
            if (auto* tree = MenuCompiler::activeAs<CategoryTreeWindow>(ctx.ui, windows))
                tree->editSelectedLabel();
    }
    // Here the focus is part of the outer condition, so Edit elsewhere in the stock register
    // neither asks for the right nor refuses.
    if (MenuCompiler::isActive(ctx.ui, WindowNames::StockRegister) && focused(ctx.ui, kStockTree)) {
        if (!TovarListIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
        // The tree must have a category selected; a node with number 0 or less is left as it is.
        if (auto* tree = MenuCompiler::activeAs<CategoryTreeWindow>(ctx.ui, windows); tree && tree->selectedCategory() > 0)
            tree->editSelectedLabel();
    }
    // The card opens from the goods grid or the edit button, not from the category tree, so one
    // Edit does not both edit a label and open a card. In the goods card itself goodsList is false
    // and nothing opens.
    if (const int goods = ActiveWindow::items(ctx.ui, windows).goods; goodsList && (focused(ctx.ui, kGoodsGrid) || focused(ctx.ui, kEditButton)) && goods > 0)
        routines.openGoodsCard(goods);
    for (const CardOfList& c : cardsOfLists()) {
        if (!MenuCompiler::isActive(ctx.ui, c.list))
            continue;
        if (!c.right(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, c.refusal);
        // Opening a card does not end the command. A card that is itself in
        // windowsEditingTheirDocument() would, once active, lead on to its document, so such a
        // card needs the explicit Ends used for the route waybill list below.
        if (c.opensOnRecord)
            MenuCompiler::reopenOnRecord(ctx, windows, c.card, currentRowOf(ctx.ui, windows));
        else
            MenuCompiler::reopen(ctx, windows, c.card);
    }
    // The route waybill card opens and the command is over, though it is now the active window.
    if (MenuCompiler::isActive(ctx.ui, DocWindows::RouteWaybillList)) {
        if (!GetRouteListRight(ctx, ctx.activeUser(), rightActionWord(RightAction::Edit)))
            return MenuCompiler::refuse(ctx, Msg::NoRightRouteWaybills);
        MenuCompiler::reopenOnRecord(ctx, windows, DocWindows::RouteWaybillCard, currentRowOf(ctx.ui, windows));
        return Finish::Ends;
    }
    return Finish::Continues;
}

// Asks about the window active at this moment, which after editInWindow may be a card that has
// just opened.
bool showsDocuments(Context& ctx)
{
    for (const QString& name : windowsEditingTheirDocument())
        if (MenuCompiler::isActive(ctx.ui, name))
            return true;
    return false;
}

// Reports the refusal itself and drops its Finish value; both callers end the command whatever the
// answer.
bool cashReportAllowed(Context& ctx)
{
    if (CashReportIsAccess(ctx, ctx.activeUser()))
        return true;
    MenuCompiler::refuse(ctx, Msg::NoRightCashReport);
    return false;
}

} // namespace

const QStringList& windowsEditingTheirDocument()
{
    static const QStringList names{DocWindows::Journal, DocWindows::Settlements, DocWindows::StockRecordCard, DocWindows::RouteWaybillCard};
    return names;
}

const QStringList& editedInWindows()
{
    // Filled by a lambda called on the spot, so that the list can be const although a loop adds to
    // it. The names written out here mirror the branches of editInWindow; a new branch there needs
    // its window added here.
    static const QStringList names = [] {
        QStringList served = QStringList{DocWindows::GoodsList, DocWindows::GoodsCard, WindowNames::StockRegister, DocWindows::RouteWaybillList} +
                             windowsEditingTheirDocument();
        for (const CardOfList& c : cardsOfLists())
            served << c.list;
        return served;
    }();
    return names;
}

// The handlers capture their arguments by reference, so all of these objects must live as long as
// the dispatcher can still run a command.
void addEditCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, UserDialogue& dialogue, RecentDocuments& recent)
{
    dispatcher.add(CommandStage::Chain, Cmd::Edit, [&ctx, &windows, &routines](CommandCall&) {
        if (editInWindow(ctx, windows, routines) == Finish::Ends)
            return Finish::Ends;
        if (!showsDocuments(ctx))
            return Finish::Continues;
        // Each of these lists names the document of its current row.
        return openDocumentInEditor(ctx, windows, ActiveWindow::document(ctx.ui, windows));
    });
    dispatcher.add(CommandStage::Chain, CommandIds::range(RecentDocuments::FirstCommand, RecentDocuments::LastCommand),
                   [&ctx, &windows, &recent](CommandCall& call) {
                       // Entries count from 1 while commands count from FirstCommand, hence the
                       // added 1: command 5151 is entry 1 and 5158 is entry 8. Unlike Edit, this
                       // works from any active window.
                       return openDocumentInEditor(ctx, windows, recent.documentAt(call.id - RecentDocuments::FirstCommand + 1));
                   });

    dispatcher.add(CommandStage::SecondHalf, Cmd::ClientCard, [&ctx, &windows](CommandCall&) {
        if (!ClientListIsAccess(ctx, ctx.activeUser()))
            return MenuCompiler::refuse(ctx, Msg::NoRightClients);
        // Without a current client the command still ends, with no card and no message.
        if (const int client = ActiveWindow::items(ctx.ui, windows).client; client > 0)
            MenuCompiler::reopenOnRecord(ctx, windows, DocWindows::ClientCard, client);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::CardMove, [&ctx, &windows](CommandCall&) {
        // The window's batch, else the department's batch of the window's goods item.
        const CurrentItems current = ActiveWindow::items(ctx.ui, windows);
        // The window's own batch is used when it has one. The lookup below needs both a goods item
        // and a department: a missing item ends quietly, a missing department is reported.
        int batch = current.batch;
        if (batch < 1) {
            if (current.goods < 1)
                return Finish::Ends;
            if (ctx.activePointNumber() < 1)
                return MenuCompiler::refuse(ctx, Msg::NoCurrentDepartment);
            batch = GetReestrOfTovarNumber(ctx, QString::number(current.goods), ctx.activePointNumber());
            // Stored before the test, so a lookup that finds nothing also replaces the active
            // batch number.
            ctx.state().setActiveReestrNumber(batch);
            if (batch < 1)
                return Finish::Ends;
        }
        MenuCompiler::reopenOnRecord(ctx, windows, DocWindows::StockRecordCard, batch);
        return Finish::Ends;
    });
    // Without a current batch there is no category to go to.
    dispatcher.add(CommandStage::SecondHalf, Cmd::GoToItemCategory, [&ctx, &windows](CommandCall&) {
        // Read before the register is shown, because showing it can change the active window and
        // with it the answer.
        const int batch = ActiveWindow::items(ctx.ui, windows).batch;
        if (batch < 1)
            return Finish::Ends;
        // A register that is already loaded is not shown again; otherwise it must open
        // successfully, or the command ends here.
        if (!windows.loaded(WindowNames::StockRegister) && !MenuCompiler::FormShowRefresh(ctx, windows, WindowNames::StockRegister))
            return Finish::Ends;
        auto* reg = MenuCompiler::loadedAs<ShowsStockNode>(windows, WindowNames::StockRegister);
        if (!reg)
            return MenuCompiler::notAvailableYet(ctx, WindowNames::StockRegister);
        reg->showBatchNode(batch);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::SearchByBarcode, [&ctx, &windows, &dialogue](CommandCall&) {
        // Tested before the prompt, so the user is not asked for a barcode when there is no card
        // to show the result in.
        if (!windows.isDefined(DocWindows::GoodsCard))
            return MenuCompiler::notAvailableYet(ctx, QStringLiteral("Search by Barcode"));
        // A cancelled prompt is passed on as empty text, and the number returned decides whether a
        // card is shown.
        const int tovar = OpenTovarByBarcode(ctx, dialogue.askText(OpenTovarByBarcodePrompt(ctx)).value_or(QString()));
        if (tovar > 0) {
            ctx.state().setActiveTovarNumber(tovar);
            MenuCompiler::showOnRecord(ctx, windows, DocWindows::GoodsCard, tovar);
        }
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::CashBottomLine, [&ctx, &windows](CommandCall&) {
        // The right comes first here, so a refused user keeps a totals window that is already
        // open; the inventory totals below do it the other way round.
        if (cashReportAllowed(ctx))
            MenuCompiler::reopen(ctx, windows, kCashTotals);
        return Finish::Ends;
    });
    // The open totals close before the right is asked.
    dispatcher.add(CommandStage::SecondHalf, Cmd::InventoryBottomLine, [&ctx, &windows](CommandCall&) {
        MenuCompiler::unloadIfLoaded(windows, kInventoryTotals);
        if (cashReportAllowed(ctx))
            MenuCompiler::FormShowRefresh(ctx, windows, kInventoryTotals);
        return Finish::Ends;
    });
}

} // namespace orv

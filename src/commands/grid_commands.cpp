/*
 * Carries out the commands that work on grids and document lines: column toggling, the journal's
 * approval-day filter, minimum quantities, code regeneration, and the act and waybill tools.
 * Handlers check that a suitable window is there, ask for confirmation where the change is broad,
 * call the tools and then refresh the windows showing the result. The document to change is taken
 * from the active window, while refreshing goes by window name. Every handler ends its command,
 * whether or not it did anything.
 */
#include "commands/grid_commands.h"

#include "windowkit/active_grid_view.h"
#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/document_tools.h"
#include "windowkit/user_dialogue.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/goods/barcodes.h"
#include "common/text/leading_number.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

const QString kStockRegister = WindowNames::StockRegister;

// OK and Cancel; false on Cancel.
bool confirmed(Context& ctx, MessageId message)
{
    // Compared with Cancel and not with OK, so any other answer counts as consent.
    return ShowMessage(ctx, message, {}, vbOKCancel) != vbCancel;
}

bool loaded(WindowRegistry& windows, const QString& name)
{
    return windows.loaded(name) != nullptr;
}

// The document of the window the command came from.
int currentDoc(Context& ctx, WindowRegistry& windows)
{
    return ActiveWindow::document(ctx.ui, windows);
}

// DataRefresh of the window when it is the active one.
void refreshIfActive(Context& ctx, WindowRegistry& windows, const QString& name)
{
    if (auto* w = ActiveWindow::as<RefreshesData>(ctx, windows, name))
        w->DataRefresh();
}

void approvalDay(Context& ctx, WindowRegistry& windows)
{
    if (currentDoc(ctx, windows) <= 0 || !MenuCompiler::isActive(ctx.ui, DocWindows::Journal))
        return;
    // Each interface is asked for only if the one before was found, so the single test of the last
    // pointer proves that all four are usable. Nothing is changed when one is missing.
    auto* row = ActiveWindow::as<CurrentRowValue>(ctx, windows, DocWindows::Journal);
    auto* period = row ? ActiveWindow::as<ShowsPeriod>(ctx, windows, DocWindows::Journal) : nullptr;
    auto* grid = period ? ActiveWindow::as<RebuildsFilterGrid>(ctx, windows, DocWindows::Journal) : nullptr;
    auto* list = grid ? ActiveWindow::as<Requeries>(ctx, windows, DocWindows::Journal) : nullptr;
    if (!list)
        return;
    // A row without an approval date leaves the current period as it was.
    const auto day = row->currentApprovalDate();
    if (!day)
        return;
    // Both ends get the same day: a document approved on 14 March gives the period 14 March to 14
    // March. The dates are set before the grid is rebuilt and the list requeried, so that both
    // work with the new period.
    period->setStartDate(*day);
    period->setEndDate(*day);
    grid->CreatePG();
    list->Requery();
}

void minimumQuantity(Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, DocumentTools& tools)
{
    if (!MenuCompiler::isActive(ctx.ui, kStockRegister))
        return;
    auto* selection = ActiveWindow::as<SelectedKeys>(ctx, windows, kStockRegister);
    // The window must be able to reload itself before the user is asked for anything; otherwise
    // the new minimum could be stored but not shown.
    auto* reload = selection ? ActiveWindow::as<Reactivates>(ctx, windows, kStockRegister) : nullptr;
    if (!reload)
        return;
    const auto answer =
        dialogue.askText(TranslateWord(ctx, QStringLiteral("Input Minimum Quantity"), kStockRegister, QStringLiteral("ree_list")), {}, QStringLiteral("0"));
    // Cancel and a blank answer both end up as empty text and change nothing. The offered 0 is not
    // empty, so accepting it does set a minimum of 0.
    const QString text = answer.value_or(QString()).trimmed();
    if (text.isEmpty())
        return;
    tools.setMinimumQuantity(selection->selectedKeys(), leadingNumber(text));
    reload->Form_Activate();
}

void regenerateCodes(Context& ctx, int id)
{
    // The right is asked before the question, so a user who lacks it is refused without first
    // having to confirm.
    if (!TovarListIsAccess(ctx, ctx.activeUser())) {
        MenuCompiler::refuse(ctx, Msg::NoRightToEditGoods);
        return;
    }
    // Any id other than UpdateAllWeightCodes would fall to the own codes, so only the two ids
    // registered for this handler may come here.
    const bool weight = id == Cmd::UpdateAllWeightCodes;
    if (!confirmed(ctx, weight ? Msg::UpdateWeightCodesQuestion : Msg::UpdateOwnCodesQuestion))
        return;
    if (weight)
        UpdateWeightCodes(ctx);
    else
        UpdateOwnCodes(ctx);
}

// The act and waybill tools, each when its window is open.
void documentTool(Context& ctx, WindowRegistry& windows, DocumentTools& tools, int id)
{
    const QString& act = DocWindows::Act;
    const QString& in = DocWindows::IncomingWaybill;
    const QString& out = DocWindows::OutgoingWaybill;
    switch (id) {
    case Cmd::ClearEqualRecords:
        // The window test stands first in the condition, so no question is asked when the act is
        // not open. The cases below that ask for confirmation keep the same order.
        if (!loaded(windows, act) || !confirmed(ctx, Msg::ClearEqualRecordsQuestion))
            return;
        tools.clearEqualLines(currentDoc(ctx, windows));
        // The act is refreshed if it is loaded, even when it is not the active window; the helper
        // refreshIfActive is stricter.
        if (auto* w = ActiveWindow::loadedAs<RefreshesData>(ctx, windows, act))
            w->DataRefresh();
        return;
    case Cmd::ClearNullRecords:
        if ((!loaded(windows, in) && !loaded(windows, out)) || !confirmed(ctx, Msg::ClearNullRecordsQuestion))
            return;
        tools.clearEqualLines(currentDoc(ctx, windows));
        // Of the two waybill windows, just the one that is active requeries its lines.
        for (const QString& name : {in, out})
            if (auto* w = ActiveWindow::as<RequeriesLines>(ctx, windows, name))
                w->requeryLines();
        return;
    case Cmd::UniteRepeatedRecords:
    case Cmd::UniteRepeatedRecordsWithDifferenceSum: {
        const bool withSum = id == Cmd::UniteRepeatedRecordsWithDifferenceSum;
        // Uniting with a difference sum applies to the act alone; plain uniting accepts either
        // waybill or the act. The refresh below goes through the same set of windows.
        const bool open = withSum ? loaded(windows, act) : (loaded(windows, in) || loaded(windows, out) || loaded(windows, act));
        if (!open || !confirmed(ctx, Msg::UniteRepeatedRecordsQuestion))
            return;
        tools.uniteRepeatedLines(currentDoc(ctx, windows), withSum);
        for (const QString& name : withSum ? QStringList{act} : QStringList{in, out, act})
            refreshIfActive(ctx, windows, name);
        return;
    }
    case Cmd::NegativeRestsPartiesEquation:
        // The act window does this work itself, so there is no confirmation here, no document
        // number to pass and no separate refresh.
        if (auto* w = ActiveWindow::loadedAs<ActPriceTools>(ctx, windows, act))
            w->NegativePartiesCorrection();
        return;
    case Cmd::AddAllReestrRecords:
    case Cmd::CorrectInputRests: {
        // Both tools need the act to be open and start without a question.
        if (!loaded(windows, act))
            return;
        if (id == Cmd::AddAllReestrRecords)
            tools.addAllRegisterRecords(currentDoc(ctx, windows));
        else
            tools.correctInputRests(currentDoc(ctx, windows));
        refreshIfActive(ctx, windows, act);
        return;
    }
    case Cmd::SetPricesFromDepartmentReceiver:
        // No window is tested here, and the handler below lets this command past its own window
        // test too; the outgoing waybill matters only for the refresh.
        tools.setPricesFromReceiver(currentDoc(ctx, windows));
        refreshIfActive(ctx, windows, out);
        return;
    default:
        break;
    }
}

} // namespace

// The handlers keep references to these arguments, which must outlive the dispatcher's use of
// them.
void addGridCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, DocumentTools& tools, ActiveGridView& grid)
{
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::FirstGridColumn, Cmd::LastGridColumn), [&grid](CommandCall& call) {
        // Columns count from 0: the first command of the range toggles column 0, the third toggles
        // column 2.
        grid.toggleColumn(call.id - Cmd::FirstGridColumn);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::ApprovalDay, [&ctx, &windows](CommandCall&) {
        if (!ActiveWindow::noneBuilt(ctx, windows, {DocWindows::Journal}))
            approvalDay(ctx, windows);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::SetMinimumQuantity, [&ctx, &windows, &dialogue, &tools](CommandCall&) {
        if (!ActiveWindow::noneBuilt(ctx, windows, {kStockRegister}))
            minimumQuantity(ctx, windows, dialogue, tools);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, CommandIds({Cmd::UpdateAllWeightCodes, Cmd::UpdateAllOwnBarCodes}), [&ctx](CommandCall& call) {
        regenerateCodes(ctx, call.id);
        return Finish::Ends;
    });
    // Has to agree with the switch in documentTool: a case whose id is absent here is never
    // reached, and an id without a case falls to its default and does nothing.
    CommandIds documentTools{Cmd::ClearEqualRecords, Cmd::ClearNullRecords, Cmd::UniteRepeatedRecords, Cmd::UniteRepeatedRecordsWithDifferenceSum, Cmd::NegativeRestsPartiesEquation, Cmd::AddAllReestrRecords, Cmd::CorrectInputRests,
                     Cmd::SetPricesFromDepartmentReceiver};
    dispatcher.add(CommandStage::SecondHalf, documentTools, [&ctx, &windows, &tools](CommandCall& call) {
        if (call.id == Cmd::SetPricesFromDepartmentReceiver || !ActiveWindow::noneBuilt(ctx, windows, {DocWindows::Act, DocWindows::IncomingWaybill, DocWindows::OutgoingWaybill}))
            documentTool(ctx, windows, tools, call.id);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::FirstPriceLevel, Cmd::LastPriceLevel), [&ctx, &windows](CommandCall& call) {
        if (ActiveWindow::noneBuilt(ctx, windows, {DocWindows::Act}))
            return Finish::Ends;
        auto* act = ActiveWindow::loadedAs<ActPriceTools>(ctx, windows, DocWindows::Act);
        // Both interfaces are required before the price level is touched, so the level is not
        // switched without the grid being rebuilt after it.
        auto* grid = act ? ActiveWindow::loadedAs<RebuildsFilterGrid>(ctx, windows, DocWindows::Act) : nullptr;
        if (grid) {
            // Price levels count from 1, unlike the grid columns: the first command of the range
            // gives 1, the third gives 3.
            act->CenaRoznSelect(call.id - (Cmd::FirstPriceLevel - 1));
            grid->CreatePG();
        }
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::CreateNewSiFromReserve, [&ctx, &windows](CommandCall&) {
        if (ActiveWindow::noneBuilt(ctx, windows, {DocWindows::Settlements}))
            return Finish::Ends;
        // Looked up as a loaded window, so the settlements window need not be the active one.
        if (auto* vzr = ActiveWindow::loadedAs<CreatesFromReserve>(ctx, windows, DocWindows::Settlements))
            vzr->CreateNaklFromRezerv();
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::CreateAsCopy, [&tools](CommandCall&) {
        // No window test is needed here, because the program's tool checks for itself that the
        // goods list is active and has a current item.
        tools.copyCurrentGoods();
        return Finish::Ends;
    });
}

} // namespace orv

/*
 * Opens two supplier price windows for goods taken from the stock register. The comparison works
 * from the chosen batches, the history from the single current batch, and both turn batch numbers
 * into goods numbers before opening anything. The checks run in a fixed order: whether the window
 * is defined, then whether there are goods to show.
 */
#include "commands/price_view_commands.h"

#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_templates.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

void sayNothingChosen(Context& ctx)
{
    ShowMessage(ctx, Msg::NoGoodsRowsSelected, {}, vbOKOnly | vbExclamation);
}

// The goods items of the register's chosen batches, in the order they were chosen.
QList<int> chosenGoods(Session& session, WindowRegistry& windows)
{
    // One entry is added per batch, so two chosen batches of the same item give its number twice;
    // the list stays empty when the register is not loaded.
    QList<int> goods;
    if (auto* reg = MenuCompiler::loadedAs<SelectedKeys>(windows, WindowNames::StockRegister))
        for (int batch : reg->selectedKeys())
            goods << TovarNumberOfReestr(session, batch);
    return goods;
}

} // namespace

bool openPriceComparison(Context& ctx, WindowRegistry& windows, const QList<int>& goods)
{
    if (!windows.isDefined(PriceViews::Comparison)) {
        MenuCompiler::notAvailableYet(ctx, PriceViews::Comparison);
        return false;
    }
    if (goods.isEmpty()) {
        sayNothingChosen(ctx);
        return false;
    }
    // The goods must be handed over before the reopening below, which takes only the window's name
    // and cannot carry them.
    if (auto* view = dynamic_cast<ComparesGoods*>(windows.window(PriceViews::Comparison)))
        view->setComparedGoods(goods);
    return MenuCompiler::reopen(ctx, windows, PriceViews::Comparison);
}

void addPriceViewCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows)
{
    dispatcher.add(CommandStage::SecondHalf, Cmd::CompareSupplierPrices, [&ctx, &windows](CommandCall& call) {
        call.result = openPriceComparison(ctx, windows, chosenGoods(ctx, windows));
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::SupplierPriceHistory, [&ctx, &windows](CommandCall& call) {
        if (!windows.isDefined(PriceViews::History))
            return MenuCompiler::notAvailableYet(ctx, PriceViews::History);
        // The goods item of the register's current batch, whatever another window made current.
        auto* stock = MenuCompiler::loadedAs<ShowsCurrentItems>(windows, WindowNames::StockRegister);
        // Zero stands for no register or no batch and passes through to the test below: batch 0
        // gives goods 0, which is less than 1, so the message appears and no window opens.
        const int batch = stock ? stock->currentItems().batch : 0;
        const int goods = batch > 0 ? TovarNumberOfReestr(ctx, batch) : 0;
        if (goods < 1) {
            sayNothingChosen(ctx);
            return Finish::Ends;
        }
        ctx.state().setActiveTovarNumber(goods);
        call.result = MenuCompiler::reopenOnRecord(ctx, windows, PriceViews::History, goods);
        return Finish::Ends;
    });
}

} // namespace orv

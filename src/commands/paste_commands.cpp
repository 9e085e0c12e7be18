#include "commands/paste_commands.h"

#include "commands/dispatcher.h"
#include "commands/service_slots.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
#include "common/clipboard/clipboard_pastes.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "posting/goods_price_update.h"
#include "workstation/context.h"

namespace orv {

namespace {

constexpr int kPasteDiscount = 110;
constexpr int kPastePriceRule = 111;
constexpr int kPastePriceRuleToCategory = 112;
constexpr int kPasteUktzed = 115;

// The goods items of a category and of every category below it.
const QString kGoodsOfCategoryTree = QStringLiteral(
    "WITH RECURSIVE sub(kat_number) AS ("
    " SELECT kat_number FROM kat WHERE kat_number=?"
    " UNION SELECT k.kat_number FROM kat k JOIN sub s ON k.top_kat=s.kat_number WHERE k.kat_number<>0)"
    " SELECT t.tovar_number FROM tovar t JOIN sub ON t.kat_number=sub.kat_number ORDER BY t.tovar_number");

QList<int> goodsOfCategoryTree(Context& ctx, int katNumber)
{
    QList<int> out;
    RecordsetPtr rs = lookup::open(ctx, kGoodsOfCategoryTree, {katNumber});
    for (; !rs->eof(); rs->moveNext())
        out << rs->value(0).toInt();
    return out;
}

RecordsetPtr rowOf(Context& ctx, const QString& table, const QString& key, int number)
{
    RecordsetPtr rs = lookup::open(ctx, QStringLiteral("select * from %1 where %2=?").arg(table, key), {number}, LockType::Optimistic);
    if (rs->eof())
        return nullptr;
    return rs;
}

// Runs the paste on each row in one transaction.
void pasteEach(Context& ctx, const QList<int>& keys, const std::function<void(int key)>& paste)
{
    Transaction t(ctx.mainConnection());
    for (int key : keys)
        paste(key);
    t.commit();
}

} // namespace

void addPasteCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, const ServiceSlots& services)
{
    dispatcher.add(CommandStage::Chain, kPasteDiscount, [&ctx, &windows, &services](CommandCall&) {
        auto* clients = MenuCompiler::isActive(ctx, DocWindows::ClientList) ? MenuCompiler::activeAs<SelectedKeys>(ctx, windows) : nullptr;
        if (!clients || !services.clipboardText)
            return Finish::Continues;
        const QString text = services.clipboardText();
        pasteEach(ctx, clients->selectedKeys(), [&](int client) {
            RecordsetPtr row = rowOf(ctx, QStringLiteral("point"), QStringLiteral("point_number"), client);
            if (!row)
                return;
            RecordsetPtr steps;
            PasteDiscountCopy(ctx, row.get(), steps, text);
            if (row->editMode() != EditMode::None)
                row->update();
        });
        return Finish::Continues;
    });

    const auto pasteRule = [&ctx, &services](const QList<int>& goods) {
        const QString text = services.clipboardText();
        pasteEach(ctx, goods, [&](int tovar) {
            if (RecordsetPtr row = rowOf(ctx, QStringLiteral("tovar"), QStringLiteral("tovar_number"), tovar))
                PastePriceRule(ctx, row.get(), text, true, TovarPriceUpdate);
        });
    };
    dispatcher.add(CommandStage::Chain, kPastePriceRule, [&ctx, &windows, &services, pasteRule](CommandCall&) {
        auto* goods = MenuCompiler::isActive(ctx, DocWindows::GoodsList) ? MenuCompiler::activeAs<SelectedKeys>(ctx, windows) : nullptr;
        if (goods && services.clipboardText)
            pasteRule(goods->selectedKeys());
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, kPastePriceRuleToCategory, [&ctx, &windows, &services, pasteRule](CommandCall&) {
        auto* tree = MenuCompiler::isActive(ctx, DocWindows::GoodsList) ? MenuCompiler::activeAs<CategoryTreeWindow>(ctx, windows) : nullptr;
        if (tree && services.clipboardText && tree->selectedCategory() > 0)
            pasteRule(goodsOfCategoryTree(ctx, tree->selectedCategory()));
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, kPasteUktzed, [&ctx, &windows, &services](CommandCall&) {
        ProgramWindow* list = MenuCompiler::isActive(ctx, DocWindows::GoodsList) ? MenuCompiler::activeWindow(ctx, windows) : nullptr;
        auto* goods = dynamic_cast<SelectedKeys*>(list);
        if (!goods || !services.clipboardText)
            return Finish::Continues;
        const QString code = services.clipboardText();
        pasteEach(ctx, goods->selectedKeys(), [&](int tovar) {
            if (RecordsetPtr row = rowOf(ctx, QStringLiteral("tovar"), QStringLiteral("tovar_number"), tovar))
                PasteUktzed(row.get(), code);
        });
        if (auto* requery = dynamic_cast<Requeries*>(list))
            requery->Requery();
        return Finish::Continues;
    });
}

} // namespace orv

/*
 * Pastes one copied text onto many client or goods rows. Each public paste leaves early on an
 * empty text or a missing right, then opens a transaction, fetches the rows one by one and hands
 * each to the single-row paste that reads the text. The commit comes after the last row, so an
 * exception on the way leaves the transaction uncommitted. The category paste reaches its goods by
 * walking the category tree within that same transaction.
 */
#include "documents/clipboard/goods_pastes.h"

#include <QSet>
#include <functional>

#include "common/lookup.h"
#include "db/error.h"
#include "db/transaction.h"
#include "documents/clipboard/clipboard_pastes.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/stock/goods_price_update.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Opens the row for editing under an optimistic lock. Null means no row has this key, and callers
// must test for it before use.
RecordsetPtr rowOf(Session& session, const QString& sql, int key)
{
    RecordsetPtr rs = lookup::open(session, sql, {key}, LockType::Optimistic);
    if (rs->eof())
        return nullptr;
    return rs;
}

RecordsetPtr goodsRow(Session& session, int tovar)
{
    return rowOf(session, QStringLiteral("select * from tovar where tovar_number=?"), tovar);
}

// Tells the user about the refusal itself, so a caller only has to return. Callers test for an
// empty text first, which keeps the message from appearing when there is nothing to paste.
bool mayEditGoods(Context& ctx)
{
    if (TovarListIsAccess(ctx, ctx.activeUser()))
        return true;
    ShowMessage(ctx, Msg::NoRightToEditGoods);
    return false;
}

// The category walk leaves `rulesOnly` at its default, so it never writes the text's own level
// prices.
void pasteRule(Context& ctx, int tovar, const QString& text, bool rulesOnly = true)
{
    if (RecordsetPtr row = goodsRow(ctx, tovar))
        PastePriceRule(ctx, row.get(), text, rulesOnly, TovarPriceUpdate);
}

// The category's goods, then its sub-categories' at any depth; `seen` stops a cycle.
void pasteRuleUnder(Context& ctx, int katNumber, const QString& text, QSet<int>& seen)
{
    // With 5 below 7 and 7 below 5, a paste onto 5 visits 5, then 7, then meets 5 again and raises
    // here instead of recursing without end.
    if (seen.contains(katNumber))
        throw errors::invalidArgument(QStringLiteral("The category %1 lies below itself.").arg(katNumber));
    seen.insert(katNumber);
    RecordsetPtr goods = lookup::open(ctx,
                                      katNumber == 0 ? QStringLiteral("select tovar_number from tovar where kat_number=? or kat_number is null order by tovar_number")
                                                     : QStringLiteral("select tovar_number from tovar where kat_number=? order by tovar_number"),
                                      {katNumber});
    for (; !goods->eof(); goods->moveNext())
        pasteRule(ctx, goods->value(0).toInt(), text);
    // Category 0 stands for the root, so it is kept out of its own children; a stored row 0 with
    // parent 0 would otherwise be taken for a cycle.
    RecordsetPtr below = lookup::open(ctx, QStringLiteral("select kat_number from kat where top_kat=? and kat_number<>0 order by kat_number"),
                                      {katNumber});
    // The child numbers are read to the end before the descent, so no deeper query or write runs
    // while this list is still being stepped through.
    QList<int> subs;
    for (; !below->eof(); below->moveNext())
        subs << below->value(0).toInt();
    for (int sub : subs)
        pasteRuleUnder(ctx, sub, text, seen);
}

} // namespace

void PasteClientDiscount(Context& ctx, const QList<int>& clients, const QString& text)
{
    inProcedure("PasteClientDiscount", [&] {
        if (clients.isEmpty() || text.isEmpty())
            return;
        if (!ClientListIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightClients);
            return;
        }
        Transaction unit(ctx.mainConnection());
        for (int client : clients) {
            RecordsetPtr row = rowOf(ctx, QStringLiteral("select * from point where point_number=?"), client);
            if (!row)
                continue;
            // Must start null for each client: the paste then opens that client's own discount
            // steps. Kept across the loop, it would still hold the previous client's.
            RecordsetPtr steps;
            PasteDiscountCopy(ctx, row.get(), steps, text);
            // Discount type 0 has already saved the row, while other types leave it in edit, so
            // only a row still in edit is saved here.
            if (row->editMode() != EditMode::None)
                row->update();
        }
        unit.commit();
    });
}

void PastePriceRuleToGoods(Context& ctx, const QList<int>& goods, const QString& text, bool rulesOnly)
{
    inProcedure("PastePriceRuleToGoods", [&] {
        // Nothing on the clipboard: nothing is pasted and nothing said of it.
        if (text.isEmpty() || !mayEditGoods(ctx))
            return;
        Transaction unit(ctx.mainConnection());
        for (int tovar : goods)
            pasteRule(ctx, tovar, text, rulesOnly);
        unit.commit();
        // Shown after the commit, so the user is told of success only once the rows are stored.
        ShowMessage(ctx, Msg::PriceRulePasted);
    });
}

void PastePriceRuleToCategory(Context& ctx, int katNumber, const QString& text)
{
    // Failures carry this name, which differs from the function's.
    inProcedure("PastePriceRuleRecursive", [&] {
        if (text.isEmpty() || !mayEditGoods(ctx))
            return;
        Transaction unit(ctx.mainConnection());
        // One set serves the whole walk, as a cycle can close at any depth.
        QSet<int> seen;
        pasteRuleUnder(ctx, katNumber, text, seen);
        unit.commit();
        ShowMessage(ctx, Msg::PriceRulePasted);
    });
}

void PasteGoodsUktzed(Context& ctx, const QList<int>& goods, const QString& text)
{
    inProcedure("PasteGoodsUktzed", [&] {
        if (text.isEmpty() || !mayEditGoods(ctx))
            return;
        Transaction unit(ctx.mainConnection());
        // A text too long for the column raises at the first item that exists, before any code is
        // written.
        for (int tovar : goods)
            if (RecordsetPtr row = goodsRow(ctx, tovar))
                PasteUktzed(row.get(), text);
        unit.commit();
    });
}

} // namespace orv

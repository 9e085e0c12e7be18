/*
 * Removes goods items from the main database, either on request or as a silent clean-up. Both
 * entry points open a transaction, read the item, and let refusalOf look for a reason to keep it
 * before the first delete runs. DeleteGoodsItem then removes the dependent rows and the item and
 * reports a refusal to the user. dropUntouchedGoodsItem treats dependent rows as one more reason
 * to keep the item, and deletes from tovar alone.
 */
#include "catalog/goods_deletion.h"

#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

namespace {

// A batch quantity closer to 0 than this rounding counts as none.

struct Refusal {
    // A message with the values that fill it, carried back to the caller so that the tests
    // themselves show nothing.
    MessageId message = Msg::FreeText;
    QVariantList params;
};

// Runs the tests in a fixed order and answers the first that fails, or nullopt when the item may
// go. It must run inside the caller's transaction, or its answer could be out of date by the time
// of the deletes.
std::optional<Refusal> refusalOf(Context& ctx, int tovarNumber, const QString& name, const QVariant& franchiseId)
{
    // A Null franchise id counts as 0, which means the item is not a supplied one.
    if (setting::read(ctx, setting::UseFranchiseService) && NzValue(franchiseId, 0).toInt() > 0)
        return Refusal{Msg::FranchiseGoodsItem, {name}};
    // One line is enough to refuse, so only the line with the lowest list_number is fetched, with
    // its document's details for the message.
    RecordsetPtr line = lookup::open(ctx,
                                     QStringLiteral("select nakl.point1_number, nakl.doc_number, nakl.date_utv from nakl inner join list "
                                                    "on nakl.nakl_number = list.nakl_number where list.tovar_number = ? "
                                                    "order by list.list_number limit 1"),
                                     {tovarNumber});
    if (!line->eof())
        return Refusal{Msg::GoodsItemUsedInDocument,
                       {name, line->value(1), line->value(2), GetNameOfPoint(ctx, NzValue(line->value(0), 0).toInt())}};
    // The moved column is 1 when a jrn row names the batch in either of its two batch columns,
    // reestr_number or reestr2_number.
    RecordsetPtr batches = lookup::open(ctx,
                                        QStringLiteral("select reestr.point_number, reestr.kol, case when exists (select jrn_number from jrn "
                                                       "where jrn.reestr_number = reestr.reestr_number or jrn.reestr2_number = reestr.reestr_number) "
                                                       "then 1 else 0 end as moved from reestr where reestr.tovar_number = ? order by reestr.reestr_number"),
                                        {tovarNumber});
    // Stock is tested before movements within a batch, but the batches go one by one: an earlier
    // batch with movements is reported ahead of a later one with stock.
    for (; !batches->eof(); batches->moveNext()) {
        const int point = NzValue(batches->value(0), 0).toInt();
        const QVariant kol = batches->value(1);
        if (corr_op(ctx, NzValue(kol, 0).toDouble(), kNineDecimals) != 0)
            return Refusal{Msg::GoodsItemHasStock, {name, GetNameOfPoint(ctx, point), kol}};
        if (NzValue(batches->value(2), 0).toInt() != 0)
            return Refusal{Msg::GoodsItemHasMovements, {name, GetNameOfPoint(ctx, point)}};
    }
    return std::nullopt;
}

} // namespace

bool DeleteGoodsItem(Context& ctx, int tovarNumber)
{
    // Declared outside the procedure so that the reason outlives the transaction and can be shown
    // after it.
    std::optional<Refusal> refused;
    const bool deleted = inProcedure("DeleteGoodsItem", [&] {
        Connection& c = ctx.mainConnection();
        // The tests and the deletion see the same rows: on the file database nobody writes in
        // between; the refusal's message waits until the transaction is over.
        Transaction t(c);
        RecordsetPtr item = lookup::open(ctx, QStringLiteral("select tovar_name, franch_top_id from tovar where tovar_number = ?"), {tovarNumber});
        // Leaves without a refusal, so an unknown number gives false and no message.
        if (item->eof())
            return false;
        refused = refusalOf(ctx, tovarNumber, NzValue(item->value(0), QString()).toString(), item->value(1));
        if (refused)
            return false;
        const QVariantList key{tovarNumber};
        // The recipe lines go first because they are found through the recipe rows; once those
        // were deleted, the subquery would match nothing and the lines would stay behind.
        c.execute(QStringLiteral("delete from recipe_list where recipe_number in (select recipe_number from recipe where tovar_number = ?)"), key);
        c.execute(QStringLiteral("delete from recipe where tovar_number = ?"), key);
        c.execute(QStringLiteral("delete from reestr where tovar_number = ?"), key);
        c.execute(QStringLiteral("delete from tovar_code where tovar_number = ?"), key);
        c.execute(QStringLiteral("delete from tovar where tovar_number = ?"), key);
        // The early returns above skip this commit; it is reached only after all five deletes have
        // succeeded.
        t.commit();
        return true;
    });
    if (refused)
        ShowMessage(ctx, refused->message, refused->params);
    return deleted;
}

bool dropUntouchedGoodsItem(Context& ctx, int tovarNumber)
{
    return inProcedure("dropUntouchedGoodsItem", [&] {
        Connection& c = ctx.mainConnection();
        Transaction t(c);
        RecordsetPtr item = lookup::open(ctx, QStringLiteral("select tovar_name, franch_top_id from tovar where tovar_number = ?"), {tovarNumber});
        // The refusal serves as a plain yes or no here; its message is dropped because this path
        // tells the user nothing.
        if (item->eof() || refusalOf(ctx, tovarNumber, NzValue(item->value(0), QString()).toString(), item->value(1)))
            return false;
        const QVariantList key{tovarNumber};
        // A barcode, a batch or a recipe given to it, or a recipe that uses it, is the user's
        // work: the item stays.
        for (const char* table : {"tovar_code", "reestr", "recipe", "recipe_list"})
            if (lookup::anyRow(ctx, QStringLiteral("select tovar_number from %1 where tovar_number = ?").arg(QLatin1String(table)), key))
                return false;
        // A single delete is enough: the loop above has just found no dependent rows in the tables
        // it checks.
        c.execute(QStringLiteral("delete from tovar where tovar_number = ?"), key);
        t.commit();
        return true;
    });
}

} // namespace orv

/*
 * Locks a document's stock rows with one select for update over its batches and, when asked, a
 * second over its goods cards. The batch conditions are joined by "or" into a single statement so
 * that one ordering covers them all. The row locks last until the transaction ends, so the call
 * belongs inside the posting's transaction, before its first stock change.
 */
#include "posting/frame/stock_locks.h"

#include "db/connection.h"
#include "db/round_trips.h"
#include "workstation/session.h"

namespace orv {

void lockPostingStock(Session& session, const PostingStock& stock)
{
    Connection& c = session.mainConnection();
    if (!c.isPostgres())
        return;
    QString batches = QStringLiteral("select reestr_number from reestr where reestr_number in (select reestr_number from list where nakl_number=?)"
                                     " or reestr_number in (select reestr2_number from list where nakl_number=?)");
    // Parameters are matched by position, so each condition appends its own in the order of its
    // question marks: document 50 received at department 3 gives 50, 50, 3, 50.
    QVariantList params{stock.naklNumber, stock.naklNumber};
    if (stock.receiving > 0) {
        batches += QStringLiteral(" or (point_number=? and tovar_number in (select tovar_number from list where nakl_number=?))");
        params << stock.receiving << stock.naklNumber;
    }
    // Components are looked for only at a receiving department; without one the flag has no
    // effect.
    if (stock.receiving > 0 && stock.recipeComponents) {
        // The recursion uses "union", not "union all": goods already found are dropped, so recipes
        // that contain each other still come to an end.
        batches += QStringLiteral(" or (point_number=? and tovar_number in (with recursive made(tovar_number) as ("
                                  "select tovar_number from list where nakl_number=?"
                                  " union select recipe_list.tovar_number from made inner join recipe on recipe.tovar_number=made.tovar_number"
                                  " inner join recipe_list on recipe_list.recipe_number=recipe.recipe_number)"
                                  " select tovar_number from made))");
        params << stock.receiving << stock.naklNumber;
    }
    sendWrite(c, batches + QStringLiteral(" order by reestr_number for update"), params);
    if (stock.goodsCards)
        sendWrite(c,
                  QStringLiteral("select tovar_number from tovar where tovar_number in (select tovar_number from list where nakl_number=?)"
                                 " order by tovar_number for update"),
                  {stock.naklNumber});
}

} // namespace orv

/*
 * Finds goods that a document lists at more than one sale price by grouping twice in one query:
 * first into distinct pairs of item and price, then into items having several pairs. The
 * interactive flag adds warnings through tell but does not change the answer. True reports a
 * finding and stops nothing here; what follows is up to the caller.
 */
#include "posting/frame/repeated_goods.h"

#include "common/documents/doc_types.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/settings/batch_attributes.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

bool CheckRepeatRecords(Context& ctx, int naklNumber, bool interactive)
{
    return inProcedure("CheckRepeatRecords", [&] {
        // The document's type is looked up only when grouping is on; with it off, documents of
        // every type go on to the query.
        if (GetRezOn1_8(ctx).cena_rozn_grouping && !is(TypeDocument(ctx, naklNumber, 0), DocType::Revaluation))
            return false;
        // Each goods item with more than one distinct sale price among its lines; grouping keeps
        // the lines without a price together, as one price.
        RecordsetPtr items = lookup::open(ctx,
                                          QStringLiteral("select prices.tovar_number from (select tovar_number, cena_rozn from list"
                                                         " where nakl_number=? group by tovar_number, cena_rozn) prices"
                                                         " group by prices.tovar_number having count(*)>1 order by prices.tovar_number"),
                                          {naklNumber});
        bool found = false;
        // Lines of item 5 at 10, 10 and 12 and of item 7 at 10 give the pairs (5, 10), (5, 12) and
        // (7, 10), so only item 5 comes back.
        for (; !items->eof(); items->moveNext()) {
            found = true;
            // tell lets the loop go on, so a document with three such items gives three warnings.
            if (interactive)
                posting::tell(ctx, Msg::GoodsAtSeveralSalePrices, {GetTovarName(ctx, wholeOf(*items, "tovar_number")), naklNumber});
        }
        return found;
    });
}

} // namespace orv

/*
 * Works out what one unit of a recipe's product costs from the average purchase prices of its
 * components. A single query brings the component lines together with their prices; the loop then
 * sums quantity times price and sets aside components without a price. Those are reported in two
 * ways, as numbers to the caller and as names in the status bar, and the sum is divided by the
 * output size.
 */
#include "common/goods/recipe_cost.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "schema/document_type.h"

#include <QStringList>

namespace orv {

double RecipeUnitCost(Context& ctx, int recipeNumber, bool secondCurrency, double size, QList<int>* unpriced)
{
    // Cleared before the size test, so the caller's list holds no numbers from an earlier call
    // even when nothing is read.
    if (unpriced)
        unpriced->clear();
    if (size <= 0)
        return 0.0;
    return inProcedure("RecipeUnitCost", [&] {
        // Every component line with its goods item's average purchase price, in one read.
        RecordsetPtr rs = lookup::open(
            ctx,
            QStringLiteral("select rl.tovar_number, rl.kol, tovar.tovar_name, avg_price.tovar_number as priced,"
                           " avg_price.cena_opt_srv, avg_price.cena_opt_dol_srv"
                           " from recipe_list rl"
                           " left join tovar on tovar.tovar_number = rl.tovar_number"
                           " left join (select list.tovar_number,"
                           " case when sum(list.kol_current) = 0 then 0 else sum(list.kol_current * list.cena_opt) / sum(list.kol_current) end"
                           " as cena_opt_srv,"
                           " case when sum(list.kol_current) = 0 then 0 else sum(list.kol_current * list.cena_opt_dol) / sum(list.kol_current) end"
                           " as cena_opt_dol_srv"
                           " from list inner join nakl on list.nakl_number = nakl.nakl_number"
                           " where nakl.nakl_type in (?, ?, ?)"
                           " and list.tovar_number in (select tovar_number from recipe_list where recipe_number = ?)"
                           " group by list.tovar_number) avg_price on avg_price.tovar_number = rl.tovar_number"
                           " where rl.recipe_number = ?"
                           " order by rl.recipe_list_number"),
            {code(DocType::PurchaseInvoice), code(DocType::TransferIssue), code(DocType::ReturnReport), recipeNumber, recipeNumber});
        double total = 0;
        QStringList names;
        const QString price = secondCurrency ? QStringLiteral("cena_opt_dol_srv") : QStringLiteral("cena_opt_srv");
        for (; !rs->eof(); rs->moveNext()) {
            // This column is Null only when the price join found nothing, which tells a component
            // without a price from one whose average is 0.
            if (isNullOrEmpty(rs->value(QStringLiteral("priced")))) {
                const int tovar = NzValue(rs->value(QStringLiteral("tovar_number")), 0).toInt();
                if (unpriced && !unpriced->contains(tovar))
                    unpriced->push_back(tovar);
                const QString name = NzValue(rs->value(QStringLiteral("tovar_name")), QString()).toString();
                // Names are made unique apart from the numbers: two goods sharing a name appear
                // once in the status bar but both in the list.
                if (!names.contains(name))
                    names << name;
                continue;
            }
            total += NzValue(rs->value(QStringLiteral("kol")), 0).toDouble() * NzValue(rs->value(price), 0).toDouble();
        }
        if (!names.isEmpty())
            WriteStatusBarText(ctx, TranslateWord(ctx, QStringLiteral("No purchase price for")) + QStringLiteral(": ") +
                                        names.join(QStringLiteral(", ")));
        // Quantities 2 and 1 at prices 3 and 4 with size 5 give (6 + 4) / 5 = 2. The size is above
        // 0 here because of the early return.
        return total / size;
    });
}

} // namespace orv

/*
 * Prices a stock batch through one routine shared by both currencies. cardColumn turns the level
 * into a column name, and batchPrice reads the batch, alone or together with its goods card, and
 * chooses between the two prices. The public functions differ in the currency flag and in the name
 * an error is raised under.
 */
#include "common/prices/batch_prices.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"

namespace orv {

namespace {

// The card's column of the level, or "" where the batch's own price stands.
QString cardColumn(int level, bool secondCurrency)
{
    // Level 3 gives cena_rozn3 or cena_rozn3_dol; level 7 gives cena_rozn7, but an empty name in
    // the second currency.
    if (level < 1 || level > 15 || (secondCurrency && level > 5))
        return {};
    QString column = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
    if (secondCurrency)
        column += QStringLiteral("_dol");
    return column;
}

double batchPrice(Context& ctx, int reestr, int level, bool secondCurrency)
{
    const QString own = secondCurrency ? QStringLiteral("cena_dol") : QStringLiteral("cena_rozn");
    if (level <= 0)
        return lookup::firstValue(ctx, QStringLiteral("select tovar_number, %1 from reestr where reestr_number = ?").arg(own), {reestr}, own, 0.0)
            .toDouble();
    // The batch with its goods card in one read.
    const QString column = cardColumn(level, secondCurrency);
    // The left join returns a row for a batch without a goods card, so a missing batch (no row)
    // and a missing card (null card) can be told apart.
    RecordsetPtr rs = lookup::open(ctx,
                                   QStringLiteral("select reestr.tovar_number, reestr.%1 as own_price, tovar.tovar_number as card%2"
                                                  " from reestr left join tovar on tovar.tovar_number = reestr.tovar_number"
                                                  " where reestr.reestr_number = ?")
                                       .arg(own, column.isEmpty() ? QString() : QStringLiteral(", tovar.%1 as card_price").arg(column)),
                                   {reestr});
    if (rs->eof())
        return 0;
    const double ownPrice = NzValue(rs->value(QStringLiteral("own_price")), 0).toDouble();
    if (isNullOrEmpty(rs->value(QStringLiteral("card")))) {
        ShowMessage(ctx, Msg::GoodsCardNotFound, {NzValue(rs->value(QStringLiteral("tovar_number")), 0)});
        return ownPrice;
    }
    // Tested after the card check, so level 7 in the second currency still reports a missing card
    // although its price comes from the batch.
    if (column.isEmpty())
        return ownPrice;
    // A card price of 0 or null gives 0; the batch's own price does not replace it.
    return NzValue(rs->value(QStringLiteral("card_price")), 0).toDouble();
}

} // namespace

double ree_cena_rozn(Context& ctx, int reestrNumber, int priceLevel)
{
    return inProcedure("ree_cena_rozn", [&] { return batchPrice(ctx, reestrNumber, priceLevel, false); });
}

double ree_cena_dol(Context& ctx, int reestrNumber, int priceLevel)
{
    return inProcedure("ree_cena_dol", [&] { return batchPrice(ctx, reestrNumber, priceLevel, true); });
}

} // namespace orv

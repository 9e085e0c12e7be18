/*
 * Copies a card's price levels into a table of the workstation's local database, so that they can
 * be shown and edited as rows, and takes edited cells back into a level. Writing replaces the
 * whole table and returns an editable recordset on it. The two switch functions translate between
 * a price column, its field name and its member in the level, and must agree with the fields
 * written here.
 */
#include "catalog/card/price_scratch.h"

#include "common/row_insert.h"
#include "db/connection.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "workstation/context.h"

namespace orv {

namespace {
const QString kTable = QStringLiteral("tovar_price_tmp");
}

RecordsetPtr writePriceScratch(Context& ctx, const PriceTable& prices, const QStringList& names)
{
    Connection& lp = ctx.local(LocalDatabase::Lp);
    {
        // The transaction has its own block so that it has ended before the recordset is opened.
        // Emptying and filling belong together: a failure in between does not leave a partly
        // filled table.
        Transaction t(lp);
        lp.execute(QStringLiteral("delete from tovar_price_tmp"));
        for (int n = 1; n <= PriceTable::kLevels; ++n) {
            const PriceLevel& level = prices.level(n);
            // Levels count from 1 and names from 0, so level 1 takes names[0]. A list shorter than
            // the levels gives an empty name instead of failing.
            insertRow(lp, kTable, QStringLiteral("tovar_price_number"),
                      {{QStringLiteral("cena_rozn_name"), names.value(n - 1)},
                       {QStringLiteral("cena_rozn"), level.cenaRozn},
                       {QStringLiteral("cena_dol"), level.cenaDol},
                       {QStringLiteral("fixed_markup"), level.fixedMarkup},
                       {QStringLiteral("fixed_markup_dol"), level.fixedMarkupDol},
                       {QStringLiteral("discount_percent"), level.discountPercent},
                       {QStringLiteral("discount_calc_on"), level.discountCalcOn ? 1 : 0},
                       {QStringLiteral("round_to"), level.roundTo}});
        }
        t.commit();
    }
    return OpenRecordset(lp, QStringLiteral("select * from tovar_price_tmp order by tovar_price_number"), {}, LockType::Optimistic);
}

QString priceScratchColumn(PriceColumn column)
{
    switch (column) {
    case PriceColumn::CenaRozn: return QStringLiteral("cena_rozn");
    case PriceColumn::CenaDol: return QStringLiteral("cena_dol");
    case PriceColumn::FixedMarkup: return QStringLiteral("fixed_markup");
    case PriceColumn::FixedMarkupDol: return QStringLiteral("fixed_markup_dol");
    case PriceColumn::DiscountPercent: return QStringLiteral("discount_percent");
    case PriceColumn::DiscountCalcOn: return QStringLiteral("discount_calc_on");
    case PriceColumn::RoundTo: return QStringLiteral("round_to");
    }
    // Reached only for a value outside the enumerators; a column added to the enum needs a case
    // here and in takePriceScratchValue().
    return QString();
}

void takePriceScratchValue(PriceLevel& level, PriceColumn column, const QVariant& value)
{
    // Null becomes 0, or false for the flag, which is stored as 1 or 0. Only the one member
    // changes; prices that depend on it are not derived here.
    switch (column) {
    case PriceColumn::CenaRozn: level.cenaRozn = NzValue(value, 0.0).toDouble(); break;
    case PriceColumn::CenaDol: level.cenaDol = NzValue(value, 0.0).toDouble(); break;
    case PriceColumn::FixedMarkup: level.fixedMarkup = NzValue(value, 0.0).toDouble(); break;
    case PriceColumn::FixedMarkupDol: level.fixedMarkupDol = NzValue(value, 0.0).toDouble(); break;
    case PriceColumn::DiscountPercent: level.discountPercent = NzValue(value, 0.0).toDouble(); break;
    case PriceColumn::DiscountCalcOn: level.discountCalcOn = NzValue(value, 0).toInt() != 0; break;
    case PriceColumn::RoundTo: level.roundTo = NzValue(value, 0).toInt(); break;
    }
}

} // namespace orv

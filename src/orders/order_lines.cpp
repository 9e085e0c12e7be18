/*
 * Connects the order's lines in the database with the pricing and line arithmetic. openOrderLines
 * supplies an updatable recordset, orderPricingOf gathers the header values that pricing needs,
 * and applyOrderLineCode uses them to turn a typed code into a filled line. For later edits
 * orderLineRates prepares the rates and references of a line, and repriceOrderLines carries a new
 * order rate through all the lines. The column table and the computed values describe how the
 * lines are shown.
 */
#include "orders/order_lines.h"

#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "orders/order_line_calc.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/named_sql.h"
#include "workstation/context.h"

namespace orv {

// Entries are matched to OrderColumn by position, so a column added or moved here needs the same
// change in the enumeration. The table is built on the first call and the returned reference stays
// valid afterwards.
const std::array<LineColumnDef, OrderColumn::Count>& orderLineColumns()
{
    static const std::array<LineColumnDef, OrderColumn::Count> columns{{
        {"list_number", "list_number", "", false},
        {"nakl_number", "nakl_number", "", false},
        {"Bar Code / Articul", "", "", false},
        {"tovar_name", "tovar_name", "", false},
        {"izmer_name", "izmer_name", "", false},
        {"kol_in_pak", "kol_in_pak", "", false},
        {"kol_pak", "kol_pak", "", false},
        {"kol_add", "kol_add", "", false},
        {"kol", "kol", "", false},
        {"cena_rozn", "cena_rozn", "Standard", false},
        {"cena_dol", "cena_dol", "Standard", false},
        {"Summa_rozn", "", "Standard", false},
        {"Summa_dol", "", "Standard", false},
        {"comment", "comment", "", false},
        {"tovar_number", "tovar_number", "", false},
        {"tovar_code_number", "tovar_code_number", "", false},
        {"sum_skid", "sum_skid", "Standard", false},
        {"sum_skid_dol", "sum_skid_dol", "Standard", false},
        {"Rest", "new_rest", "", false},
        {"Sale Quantity", "kol_after", "", false},
        {"Calculated Quantity", "kol_current", "", false},
        {"cena_zak", "cena_zak", "Standard", false},
        {"cena_zak_dol", "cena_zak_dol", "Standard", false},
        {"Amount of sales in purchase prices", "summa_sales_in_zak", "Standard", false},
        {"Amount of sales in sale prices", "summa_sales_in_rozn", "Standard", false},
    }};
    return columns;
}

const QList<QString>& planningOnlyFields()
{
    static const QList<QString> fields{QStringLiteral("new_rest"), QStringLiteral("kol_after"), QStringLiteral("kol_current"),
                                       QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol")};
    return fields;
}

// Gives the values of columns that are calculated and not stored. A Null price or quantity counts
// as 0, so the sum is 0: 2.5 times 4 gives 10, 2.5 times Null gives 0. Other columns get an
// invalid QVariant.
QVariant orderComputedValue(int column, const QVariant& articul, const QVariant& barCode, const QVariant& codeNumber,
                            const QVariant& cenaRozn, const QVariant& cenaDol, const QVariant& kol)
{
    switch (column) {
    case OrderColumn::Code: return lineCodeValue(articul, barCode, codeNumber);
    case OrderColumn::SummaRozn: return nz(cenaRozn) * nz(kol);
    case OrderColumn::SummaDol: return nz(cenaDol) * nz(kol);
    default: return {};
    }
}

void deleteZeroQuantityLines(Context& ctx, int naklNumber)
{
    // In SQL a Null quantity does not equal 0, so such a line is kept.
    ctx.mainConnection().execute(QStringLiteral("delete from list where nakl_number=? and kol=0"), {naklNumber});
}

RecordsetPtr openOrderLines(Context& ctx, int naklNumber)
{
    return inProcedure("PerechDataRequery", [&] {
        const QString text = GetSql(ctx, QStringLiteral("OrderPerechQuery"));
        if (text.isEmpty())
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query OrderPerechQuery is missing."));
        // The condition is appended as text, so the named query must end where a where clause can
        // follow and must expose the table under the name list. The order number itself is bound
        // as a parameter.
        auto lines = OpenRecordset(ctx.mainConnection(), text + QStringLiteral(" where (list.nakl_number = ?) order by list.list_number"),
                                   {naklNumber}, LockType::Optimistic);
        // Updates go to the table list alone and find their row by list_number, so the named query
        // has to return that column.
        lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
        return lines;
    });
}

OrderPricing orderPricingOf(Context& ctx, int naklNumber, const std::function<QVariant(const QString& field)>& headerValue)
{
    OrderPricing p;
    p.naklNumber = naklNumber;
    p.priceChoice = int(nz(headerValue(QStringLiteral("cena_rozn_select"))));
    p.discount = nz(headerValue(QStringLiteral("client_discount")));
    // Normalised here, so a header without a rate prices its lines at 1 and the twin price equals
    // the leading one.
    p.rate = usableRate(nz(headerValue(QStringLiteral("kurs"))));
    p.secondCurrency = ctx.valP() != 0;
    return p;
}

bool applyOrderLineCode(Context& ctx, const OrderPricing& pricing, const QString& typed, LineRow& row)
{
    const FoundCode found = findLineCode(ctx, typed);
    // An unknown code returns before anything is written, so the row keeps its earlier contents.
    if (!found.found())
        return false;
    row.setValue(QStringLiteral("nakl_number"), pricing.naklNumber);
    row.setValue(QStringLiteral("tovar_code_number"), found.tovarCodeNumber);
    row.setValue(QStringLiteral("tovar_number"), found.tovarNumber);
    // The quantity is set after the fill because the fill writes the card's default quantity. An
    // article match then starts at 0, a weight barcode takes the weight it carries, and other
    // matches keep the default.
    orderLineFill(ctx, pricing, found.tovarNumber, row);
    if (found.match == CodeMatch::Article)
        row.setValue(QStringLiteral("kol"), 0.0);
    else if (found.match == CodeMatch::WeightBarcode)
        row.setValue(QStringLiteral("kol"), found.weight);
    return true;
}

// Two rates travel together: the order's own and the current one. The references follow the
// order's price choice, so with choice 3 discounts are measured against level 2. For goods without
// a card both references are 0.
OrderLineRates orderLineRates(Context& ctx, const OrderPricing& pricing, int tovarNumber)
{
    GoodsLevelPrices prices;
    readGoodsLevelPrices(ctx, tovarNumber, prices);
    const LinePrice reference = orderReferencePrice(prices, pricing.priceChoice);
    return {pricing.rate, usableRate(current_kurs(ctx)), reference.home, reference.second};
}

// Expects lines opened on the main connection, as openOrderLines does, so that the updates belong
// to the transaction. The recordset is left past its last line.
void repriceOrderLines(Context& ctx, Recordset& lines, double orderRate)
{
    // The rounding setting and the leading currency are read once before the loop, so one run
    // treats all lines alike.
    const bool round = setting::read(ctx, setting::RoundPricesOnRate);
    const bool second = ctx.valP() != 0;
    Transaction transaction(ctx.mainConnection());
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        RecordsetLineRow row(lines, true);
        repriceOrderLine(row, orderRate, second, round);
        lines.update();
    }
    // Committed only after the last line, so that an order is not left with some lines at the old
    // rate and some at the new.
    transaction.commit();
}

} // namespace orv

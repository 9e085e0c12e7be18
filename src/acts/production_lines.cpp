/*
 * Fills, reprices and totals the lines of production and reverse production acts. A line starts in
 * ProdRecordFill from a goods card or in ProdReverseRecordFill from a stock batch; later a typed
 * cell goes through productionCellEdited and a new price level through productionPricesFromLevel.
 * These write to the LineRow they are given and do not store it, while the header sums and
 * whole-act footers read stored lines, so a line has to be saved before it counts there.
 * ctx.valP() decides which of the two sale prices leads; the other is derived from it by a rate.
 */
#include "acts/production_lines.h"

#include "common/documents/doc_templates.h"
#include "common/documents/doc_totals.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/prices/price_rules.h"
#include "common/prices/rounding.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "workstation/context.h"

#include <cmath>

namespace orv {

namespace {

// A rate that cannot convert a price is said, not divided by.
bool rateUsable(Context& ctx, double rate)
{
    // A rate that is not a number fails this comparison too. Callers that go on to write prices
    // ask before their first setValue, so a refusal leaves no half-filled line.
    if (rate > 0)
        return true;
    ShowMessage(ctx, Msg::CurrentRateNotPositive, {QString::number(rate)});
    return false;
}

// Splits a quantity into whole packs and loose units: 25 in packs of 10 gives 2 packs and 5 loose.
// Without a pack size there are no packs and the whole quantity is loose. Where loose units are
// not shown the remainder is written as 0, so kol_pak times kol_in_pak can then be less than the
// quantity.
void setPacks(double kol, double inPack, LineRow& row)
{
    const double packs = inPack > 0 ? std::floor(kol / inPack) : 0.0;
    row.setValue(QStringLiteral("kol_pak"), packs);
    row.setValue(QStringLiteral("kol_add"), row.looseUnitsShown() ? kol - inPack * packs : 0.0);
}

} // namespace

// The entries are matched to ProductionColumn by position alone, so CenaRozn must stay the entry
// at index 13. A column added or moved here needs the same change in the enum; the array's size
// does not catch two swapped entries or one left out.
const std::array<LineColumnDef, ProductionColumn::Count>& productionLineColumns()
{
    static const std::array<LineColumnDef, ProductionColumn::Count> columns{{
        {"list_number", "list_number", "", false},
        {"nakl_number", "nakl_number", "", false},
        {"Bar Code", "", "", false},
        {"tovar_name", "tovar_name", "", false},
        {"list_prih_number", "list_prih_number", "", false},
        {"recipe_number", "recipe_number", "", false},
        {"izmer_name", "izmer_name", "", false},
        {"kol_in_pak", "kol_in_pak", "", false},
        {"kol_pak", "kol_pak", "", false},
        {"kol_add", "kol_add", "", false},
        {"kol", "kol", "", false},
        {"cena_opt", "cena_opt", "Standard", false},
        {"cena_opt_dol", "cena_opt_dol", "Standard", false},
        {"cena_rozn", "cena_rozn", "Standard", false},
        {"cena_dol", "cena_dol", "Standard", false},
        {"Summa_opt", "summa_opt", "Standard", false},
        {"Summa_opt_dol", "summa_opt_dol", "Standard", false},
        {"Summa_rozn", "summa_rozn", "Standard", false},
        {"Summa_dol", "summa_dol", "Standard", false},
        {"pribil", "", "0.00%", false},
        {"comment", "comment", "", false},
        {"rez_list1", "rez_list1", "", false},
        {"rez_list2", "rez_list2", "", false},
        {"rez_list3", "rez_list3", "", false},
        {"rez_list4", "rez_list4", "", false},
        {"rez_list5", "rez_list5", "", false},
        {"rez_list6", "rez_list6", "", false},
        {"rez_list7", "rez_list7", "", false},
        {"rez_list8", "rez_list8", "", false},
        {"reestr_number", "reestr_number", "", false},
        {"Serial Number", "serial_number", "", false},
        {"tovar_number", "tovar_number", "", false},
        {"tovar_code_number", "tovar_code_number", "", false},
    }};
    return columns;
}

// A reverse act passes this test as well; isReverseProduction tells the two apart.
bool isProductionType(int naklType) { return is(naklType, DocType::ProductionAct) || is(naklType, DocType::ReverseProductionAct); }

bool isReverseProduction(int naklType) { return is(naklType, DocType::ReverseProductionAct); }

RecordsetPtr openProductionLines(Context& ctx, int naklNumber)
{
    // The purchase invoice's lines query: the production window reads its lines the same way.
    return openIncomingLines(ctx, naklNumber);
}

bool ProdRecordFill(Context& ctx, const ProductionHeader& header, int tovarNumber, LineRow& row)
{
    return inProcedure("ProdRecordFill", [&] {
        // A new product is priced at the current rate; the act's own header.rate plays no part
        // here, unlike in ProdReverseRecordFill.
        const double rate = current_kurs(ctx);
        if (!rateUsable(ctx, rate))
            return false;
        const bool second = ctx.valP() != 0;
        const double price = GetPriceItemCard(ctx, tovarNumber, header.priceLevel, second);
        row.setValue(QStringLiteral("tovar_number"), tovarNumber);
        row.setValue(QStringLiteral("nakl_number"), header.naklNumber);
        row.setValue(QStringLiteral("kol"), 0.0);
        row.setValue(QStringLiteral("kol_in_pak"), GetKolInPak(ctx, tovarNumber));
        row.setValue(QStringLiteral("kol_pak"), 0.0);
        row.setValue(QStringLiteral("kol_add"), 0.0);
        row.setValue(QStringLiteral("cena_opt"), 0.0);
        row.setValue(QStringLiteral("cena_opt_dol"), 0.0);
        // The card price is already in the leading currency. At a rate of 40, a second-currency
        // price of 2.5 gives 100 and 2.5; in the other mode a home price of 100 gives the same
        // pair.
        row.setValue(QStringLiteral("cena_rozn"), second ? rate * price : price);
        row.setValue(QStringLiteral("cena_dol"), second ? price : price / rate);
        row.setValue(QStringLiteral("reestr_number"), 0);
        return true;
    });
}

bool ProdReverseRecordFill(Context& ctx, const ProductionHeader& header, int reestrNumber, LineRow& row)
{
    return inProcedure("ProdReverseRecordFill", [&] {
        const int tovar = reestrNumber > 0 ? TovarNumberOfReestr(ctx, reestrNumber) : 0;
        const double price = ree_cena_rozn(ctx, reestrNumber, header.priceLevel);
        const double priceDol = ree_cena_dol(ctx, reestrNumber, header.priceLevel);
        // The rates are compared at nine decimals and not with ==, so that floating-point noise
        // does not pass for a changed rate and replace one of the batch's own prices.
        const bool sameRate = corr_op(ctx, header.rate - current_kurs(ctx), kNineDecimals) == 0;
        const bool second = ctx.valP() != 0;
        double rozn = price;
        double dol = priceDol;
        // The leading price is kept and its twin recomputed. For a batch at 100 and 2.5 and an act
        // rate of 50, the second-currency mode gives 125 and 2.5, the other mode 100 and 2.
        if (!sameRate) {
            if (second) {
                rozn = priceDol * header.rate;
            } else {
                // Only this branch divides, so only it needs a positive rate; it returns before
                // the row is written.
                if (!rateUsable(ctx, header.rate))
                    return false;
                dol = price / header.rate;
            }
        }
        const double kol = tovar > 0 ? KolDefault(ctx, tovar, reestrNumber) : 0.0;
        const double inPack = tovar > 0 ? GetKolInPak(ctx, tovar) : 1.0;
        row.setValue(QStringLiteral("reestr_number"), reestrNumber);
        row.setValue(QStringLiteral("tovar_number"), tovar);
        row.setValue(QStringLiteral("nakl_number"), header.naklNumber);
        row.setValue(QStringLiteral("kol"), kol);
        row.setValue(QStringLiteral("kol_in_pak"), inPack);
        setPacks(kol, inPack, row);
        row.setValue(QStringLiteral("cena_rozn"), rozn);
        row.setValue(QStringLiteral("cena_dol"), dol);
        row.setValue(QStringLiteral("cena_opt"), 0.0);
        row.setValue(QStringLiteral("cena_opt_dol"), 0.0);
        return true;
    });
}

// Follows the same two-way conversion as ProdRecordFill but writes only the two sale prices, so
// the quantities and costs of an existing line survive a change of level.
bool productionPricesFromLevel(Context& ctx, int priceLevel, LineRow& row)
{
    return inProcedure("CenaRoznSelect", [&] {
        const double rate = current_kurs(ctx);
        if (!rateUsable(ctx, rate))
            return false;
        const int tovar = int(nz(row.value(QStringLiteral("tovar_number"))));
        if (ctx.valP() != 0) {
            const double dol = GetPriceItemCard(ctx, tovar, priceLevel, true);
            row.setValue(QStringLiteral("cena_rozn"), dol * rate);
            row.setValue(QStringLiteral("cena_dol"), dol);
        } else {
            const double rozn = GetPriceItemCard(ctx, tovar, priceLevel, false);
            row.setValue(QStringLiteral("cena_dol"), rozn / rate);
            row.setValue(QStringLiteral("cena_rozn"), rozn);
        }
        return true;
    });
}

bool productionCellEdited(Context& ctx, const QString& field, LineRow& row)
{
    return inProcedure("perech_AfterColUpdate", [&] {
        // The field is compared and passed on in lower case, so the caller's spelling of it does
        // not matter.
        const QString f = field.toLower();
        if ((f == QLatin1String("cena_rozn") || f == QLatin1String("cena_dol")) && !rateUsable(ctx, current_kurs(ctx))) {
            // On a refusal a typed price stays in the row, but an emptied one becomes 0 so that no
            // Null is left behind.
            if (row.value(f).isNull())
                row.setValue(f, 0.0);
            return false;
        }
        // The purchase invoice's rules of quantities, packs and sale prices hold here: no
        // document markup, and the production act types no purchase price.
        IncomingHeader none;
        // This is a default header, not the act's: the act's own rate does not enter the
        // recalculation.
        none.rate = 1;
        recalculateLine(ctx, none, 0, f, row);
        return true;
    });
}

std::optional<ProductionCode> findProductionCode(Session& session, const QString& typed)
{
    return inProcedure("perech_BeforeColUpdate", [&]() -> std::optional<ProductionCode> {
        const FoundCode found = findLineCode(session, typed);
        if (!found.found())
            return std::nullopt;
        ProductionCode out{found.tovarNumber, found.tovarCodeNumber, std::nullopt};
        // The weight is set only for a weight barcode, so a caller can tell a code without a
        // weight from a weight of 0.
        if (found.match == CodeMatch::WeightBarcode)
            out.weight = found.weight;
        return out;
    });
}

// A fraction, not a percentage: cost 80 and sale 100 give 0.25. It is negative when the sale price
// is below a positive cost.
double productionMarkup(const QVariant& cenaOpt, const QVariant& cenaRozn)
{
    const double opt = nz(cenaOpt);
    return opt != 0 ? nz(cenaRozn) / opt - 1 : 0.0;
}

// The values fill ProductionSums by position: cost, then sale, each in home and second currency,
// then volume before weight. All are doubles, so a swapped pair would compile and put sums in the
// wrong fields.
ProductionSums productionHeaderSums(Session& session, int n)
{
    return {SumNakl(session, n, false, 0, false), SumNakl(session, n, false, -1, false), SumNakl(session, n, true, 0, false),
            SumNakl(session, n, true, -1, false), SumNaklObjem(session, n, false),    SumNaklVes(session, n, false)};
}

// The money is taken from the values passed in and not summed again, so the caller must hand over
// header sums that are up to date with the stored lines.
ProductionFooters productionDocumentFooters(Session& session, int naklNumber, const QVariant& sumOpt, const QVariant& sumOptDol,
                                            const QVariant& sumRozn, const QVariant& sumDol)
{
    ProductionFooters f;
    f.summaOpt = nz(sumOpt);
    f.summaOptDol = nz(sumOptDol);
    f.summaRozn = nz(sumRozn);
    f.summaDol = nz(sumDol);
    f.kol = SumNaklKol(session, naklNumber, false);
    f.kolPak = SumNaklKolPak(session, naklNumber, false);
    // Without a positive cost the profit stays empty, which differs from a markup of 0.
    if (f.summaOpt > 0)
        f.profit = f.summaRozn / f.summaOpt - 1;
    return f;
}

// Sums the rows as handed over, without the database. Quantities 2 and 3 at sale prices 100 and 50
// give a kol of 5 and a summaRozn of 350. A Null counts as 0, and an empty list gives zeros with
// selection still set.
ProductionFooters productionSelectionFooters(const QList<ProductionFooterLine>& lines)
{
    ProductionFooters f;
    f.selection = true;
    for (const ProductionFooterLine& l : lines) {
        const double kol = nz(l.kol);
        f.kol += kol;
        f.kolPak += nz(l.kolPak);
        f.summaRozn += kol * nz(l.cenaRozn);
        f.summaDol += kol * nz(l.cenaDol);
        f.summaOpt += kol * nz(l.cenaOpt);
        f.summaOptDol += kol * nz(l.cenaOptDol);
    }
    return f;
}

// The result is a null pointer for an item of 0 or less, so callers must test it before use.
// Inactive recipes are listed too, with their active field to tell them by.
RecordsetPtr openRecipeList(Session& session, int tovarNumber, const QString& sort)
{
    return inProcedure("DoRecipeFilter", [&]() -> RecordsetPtr {
        if (tovarNumber <= 0)
            return nullptr;
        auto rs = lookup::open(session,
                               QStringLiteral("select recipe_number, start_date, description, active from recipe where tovar_number=?"
                                              " order by recipe_number"),
                               {tovarNumber});
        // Applied to the opened recordset, so a given sort takes the place of the query's order by
        // recipe number.
        if (!sort.isEmpty())
            rs->setSort(sort);
        return rs;
    });
}

} // namespace orv

/*
 * Keeps the linked numbers of one order line in step after a single cell changes.
 * recalculateOrderLine chooses a branch by the typed field, takes that cell as given and derives
 * its partners: packs and loose units from a quantity, the twin price and both discounts from a
 * sale price. A typed discount is first turned into a price and then follows the same path as a
 * typed price. repriceOrderLine is a separate path for a new order rate and writes only the two
 * sale prices.
 */
#include "orders/order_line_calc.h"

#include "db/decimal_round.h"
#include "db/value.h"

#include <cmath>


namespace orv {

namespace {

// A field's number; 0 for Null and for what is no finite number.
double get(const LineRow& row, const char* field)
{
    const double d = nz(row.value(QLatin1String(field)));
    return std::isfinite(d) ? d : 0.0;
}

void put(LineRow& row, const char* field, double value) { row.setValue(QLatin1String(field), value); }

bool is(const QString& field, const char* name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// The fields whose emptied cell becomes 0 before the rules run.
bool zeroWhenEmpty(const QString& field)
{
    for (const char* f : {"new_rest", "kol_pak", "kol_in_pak", "kol_add", "sum_skid_dol", "kol", "sum_skid", "cena_dol", "cena_rozn",
                          "cena_zak", "cena_zak_dol"})
        if (is(field, f))
            return true;
    return false;
}

// The home price leads. With a price of 100, a current rate of 4 and references of 120 and 30, the
// second price becomes 25 and the discounts 20 and 5. A price above its reference gives a negative
// discount.
void salePriceHome(LineRow& row, const OrderLineRates& r)
{
    const double rozn = get(row, "cena_rozn");
    // Writing the value back stores 0 in place of a Null or non-finite price, so the cell agrees
    // with what is derived from it.
    put(row, "cena_rozn", rozn);
    const double dol = rozn / usableRate(r.currentRate);
    put(row, "cena_dol", dol);
    put(row, "sum_skid", r.referenceHome - rozn);
    put(row, "sum_skid_dol", r.referenceSecond - dol);
}

// Mirror of salePriceHome with the second-currency price leading: 25 at a rate of 4 gives a home
// price of 100.
void salePriceSecond(LineRow& row, const OrderLineRates& r)
{
    const double dol = get(row, "cena_dol");
    put(row, "cena_dol", dol);
    const double rozn = usableRate(r.currentRate) * dol;
    put(row, "cena_rozn", rozn);
    put(row, "sum_skid", r.referenceHome - rozn);
    put(row, "sum_skid_dol", r.referenceSecond - dol);
}

// Whole packs give the quantity; the loose units beyond them count only while they are shown.
void packsToQuantity(LineRow& row)
{
    const double inPak = get(row, "kol_in_pak");
    const double pak = get(row, "kol_pak");
    // With either factor 0 the quantity is left alone here, so a line without packs keeps its
    // quantity while loose units are hidden. When they are shown, the last line replaces it in
    // every case: 2 loose and 3 packs of 6 give 20.
    if (inPak > 0 && pak > 0)
        put(row, "kol", pak * inPak);
    if (!row.looseUnitsShown()) {
        put(row, "kol_add", 0.0);
        return;
    }
    put(row, "kol", get(row, "kol_add") + inPak * pak);
}

} // namespace

// An infinite rate also counts as unusable. The result is always above 0, so callers divide by it
// without a check of their own.
double usableRate(double rate) { return std::isfinite(rate) && rate > 0 ? rate : 1.0; }

double roundToCents(double value) { return roundCents(value); }

void recalculateOrderLine(const QString& field, LineRow& row, const OrderLineRates& rates)
{
    if (zeroWhenEmpty(field) && row.value(field).toString().trimmed().isEmpty())
        row.setValue(field, 0.0);

    if (is(field, "kol")) {
        const double kol = get(row, "kol");
        put(row, "kol", kol);
        const double inPak = get(row, "kol_in_pak");
        if (inPak > 0)
            put(row, "kol_pak", std::floor(kol / inPak));
        // A quantity of 20 in packs of 6 gives 3 packs and 2 loose. Without a pack size the pack
        // count is not touched and the whole quantity counts as loose.
        put(row, "kol_add", row.looseUnitsShown() ? kol - inPak * get(row, "kol_pak") : 0.0);
    } else if (is(field, "sum_skid")) {
        const double skid = get(row, "sum_skid");
        put(row, "sum_skid", skid);
        put(row, "sum_skid_dol", skid / usableRate(rates.orderRate));
        // The price must be set before the helper runs, because the helper reads it from the row:
        // a reference of 120 less a discount of 20 gives 100.
        put(row, "cena_rozn", rates.referenceHome - skid);
        salePriceHome(row, rates);
    } else if (is(field, "sum_skid_dol")) {
        const double skid = get(row, "sum_skid_dol");
        put(row, "sum_skid_dol", skid);
        put(row, "sum_skid", usableRate(rates.orderRate) * skid);
        put(row, "cena_dol", rates.referenceSecond - skid);
        salePriceSecond(row, rates);
    } else if (is(field, "cena_rozn")) {
        salePriceHome(row, rates);
    } else if (is(field, "cena_dol")) {
        salePriceSecond(row, rates);
    } else if (is(field, "cena_zak")) {
        const double zak = get(row, "cena_zak");
        put(row, "cena_zak", zak);
        put(row, "cena_zak_dol", zak / usableRate(rates.currentRate));
    } else if (is(field, "cena_zak_dol")) {
        const double zak = get(row, "cena_zak_dol");
        put(row, "cena_zak_dol", zak);
        put(row, "cena_zak", usableRate(rates.currentRate) * zak);
    } else if (is(field, "kol_in_pak") || is(field, "kol_pak")) {
        put(row, field.toLatin1().constData(), get(row, field.toLatin1().constData()));
        packsToQuantity(row);
    } else if (is(field, "kol_add")) {
        // A negative remainder is not kept.
        const double add = std::max(0.0, get(row, "kol_add"));
        put(row, "kol_add", add);
        // Loose units are not regrouped into packs: 8 loose with 3 packs of 6 give 26, and the
        // packs stay at 3.
        put(row, "kol", add + get(row, "kol_in_pak") * get(row, "kol_pak"));
    }
}

// With rounding, a home price of 10 at a rate of 3 gives 3.33, and the home price is then reset to
// 9.99 so that the pair matches the rate exactly. The discount columns are not updated here.
void repriceOrderLine(LineRow& row, double orderRate, bool secondCurrencyLeads, bool round)
{
    const double k = usableRate(orderRate);
    if (secondCurrencyLeads) {
        double rozn = k * get(row, "cena_dol");
        if (round) {
            rozn = roundToCents(rozn);
            put(row, "cena_dol", rozn / k);
        }
        put(row, "cena_rozn", rozn);
    } else {
        double dol = get(row, "cena_rozn") / k;
        if (round) {
            dol = roundToCents(dol);
            put(row, "cena_rozn", k * dol);
        }
        put(row, "cena_dol", dol);
    }
}

} // namespace orv

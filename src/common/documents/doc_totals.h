#pragma once

namespace orv {

class Connection;
class Context;

// The totals of one document, computed afresh from its lines and header. All sums in the
// document's currencies; Null sums read as 0.
struct DocBottomLine {
    int nakl_number = 0;      // the document asked for; 0 when it does not exist
    int nakl_type = 0;
    double sum_opt = 0;       // purchase prices x quantity
    double sum_opt_dol = 0;
    double sum_rozn = 0;      // sale prices x quantity, plus the expenses for types 0, 2 and 23
    double sum_dol = 0;
    double sum_tara = 0;      // sale value of the tare lines
    double sum_tara_dol = 0;
    double sum_weight = 0;
    double sum_volume = 0;
    bool utv = false;
    double sum_kol = 0;
    double sum_kol_pak = 0;
    double s_skid = 0;        // discounts x quantity
    double s_skid_dol = 0;
    double perc_skid = 0;     // discount share, a fraction
    double sum_rest = 0;      // new rests at sale prices
    double sum_rest_dol = 0;
    double nakl_rash = 0;     // the header's expenses
    double nakl_rash_dol = 0;
};

// Whether the document type adds its header expenses to its sale value (0, 2 and 23).
bool typeAddsExpenses(int typeCode);

// The totals record in one grouped query, on the given connection (the main one when none is
// given). Only -1 counts as second-currency mode, which takes the discount share over the
// second-currency sums. After a reported failure: the record as filled so far.
DocBottomLine GetDocBottomLine(Context& ctx, int naklNumber, int secondCurrencyMode, Connection* connection = nullptr);

// The document's value at the price column that retail and the second currency (0 or -1)
// choose: purchase cena_zak, cena_zak_dol, retail cena_rozn, cena_dol, with the expenses for
// retail sums of types 0, 2 and 23. A Reverse Production Act counts each line once per stock
// movement of non-zero direction. Any other choice is reported and gives 0.
double SumNakl(Context& ctx, int naklNumber, bool retail, int secondCurrency, bool withoutTare);
// Quantity, weight, volume and packs of the document's lines (0 after a reported failure).
double SumNaklKol(Context& ctx, int naklNumber, bool withoutTare);
double SumNaklVes(Context& ctx, int naklNumber, bool withoutTare);
double SumNaklObjem(Context& ctx, int naklNumber, bool withoutTare);
double SumNaklKolPak(Context& ctx, int naklNumber, bool withoutTare);
// The value change of a revaluation (4, 6), correction (5) or purchase revaluation act (14),
// in the second currency when `secondCurrency` is not 0; 0 for any other document.
double SumAkt(Context& ctx, int naklNumber, int secondCurrency);

} // namespace orv

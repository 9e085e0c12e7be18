#pragma once

namespace orv {

class Connection;
class Session;

// The totals of one document, computed afresh from its lines and header. All sums in the
// document's currencies; Null sums read as 0. A failed read raises, naming the operation.
struct DocBottomLine {
    int nakl_number = 0;      // the document asked for; 0 when it does not exist
    int nakl_type = 0;
    double sum_opt = 0;       // purchase prices x quantity
    double sum_opt_dol = 0;
    double sum_rozn = 0;      // sale prices x quantity, plus the expenses where typeAddsExpenses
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

// The document's discount as its bottom line shows it: the share as a percentage to two places
// (4.86 for a share of 0.04858044164).
double discountPercentShown(const DocBottomLine& totals);

// Whether a document of this stored type adds its header expenses to its sale value: a sales
// invoice, the issuing half of a goods transfer note, a return to the vendor.
bool typeAddsExpenses(int typeCode);

// The totals record in one grouped query, on the given connection (the main one when none is
// given); the empty record (nakl_number 0) for a missing document. Only -1 counts as
// second-currency mode, which takes the discount share over the second-currency sums.
DocBottomLine GetDocBottomLine(Session& session, int naklNumber, int secondCurrencyMode, Connection* connection = nullptr);

// Computes the totals afresh and stores the header's sums of them (purchase, sale, tare,
// weight and volume), for a document whose lines were written without its window; the totals
// are answered.
DocBottomLine StoreDocBottomLine(Session& session, int naklNumber, int secondCurrencyMode);

// The document's value at the price column that retail and the second currency (0 or -1)
// choose: purchase cena_zak, cena_zak_dol, retail cena_rozn, cena_dol, with the expenses for
// retail sums where typeAddsExpenses; 0 for a missing document. A Reverse Production Act counts
// each line once per stock movement of non-zero direction. Any other choice raises.
double SumNakl(Session& session, int naklNumber, bool retail, int secondCurrency, bool withoutTare);
// The retail value in both currencies (SumNakl's, retail, with tare), the volume and the weight
// of a document of any type but a Reverse Production Act, read together in one statement; all 0
// for a missing document.
struct DocRetailTotals {
    double sumRozn = 0;
    double sumDol = 0;
    double volume = 0;
    double weight = 0;
};
DocRetailTotals retailTotalsOf(Session& session, int naklNumber);
// Quantity, weight, volume and packs of the document's lines.
double SumNaklKol(Session& session, int naklNumber, bool withoutTare);
double SumNaklVes(Session& session, int naklNumber, bool withoutTare);
double SumNaklObjem(Session& session, int naklNumber, bool withoutTare);
double SumNaklKolPak(Session& session, int naklNumber, bool withoutTare);
// The value change of a revaluation (also in currency), a correction or a purchase revaluation
// act, in the second currency when `secondCurrency` is not 0; 0 for any other document.
double SumAkt(Session& session, int naklNumber, int secondCurrency);

} // namespace orv

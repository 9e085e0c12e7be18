#pragma once
#include <optional>

namespace orv {

// The amount and rate rules of a cash document as its window applies them: the amount in the
// national currency, the amount in the second currency and the payment rate (national currency
// per unit of the second). Nothing is rounded here; the window shows two decimals.
struct CashAmounts {
    double summa = 0;
    double summaDol = 0;
    double kurs = 0;
    // The payment is made in the second currency (the last amount the user typed decides).
    bool rDol = false;
    // "Adjust Exchange Rate": with both amounts given, the rate follows them.
    bool kursCalc = false;
};

// What a step did. A rate of 0 or below cannot turn one amount into the other: the step then
// leaves the amounts as they were and says so, and the window tells the user to set the rate.
enum class AmountStep { Done, RateNotPositive };

// The national amount was typed: with kursCalc and both amounts given the rate becomes
// summa / summaDol, else summaDol = summa / kurs. The payment is then in the national currency.
AmountStep summaTyped(CashAmounts& a);
// The second-currency amount was typed: the rate as above, else summa = kurs x summaDol. The
// payment is then in the second currency.
AmountStep summaDolTyped(CashAmounts& a);

// The rate offered when the rate box is entered while it holds none above 0: summa / summaDol
// when summaDol is above 0, else the current rate. A rate above 0 stays.
double rateOnEntry(const CashAmounts& a, double currentRate);

// A rate was typed (none: the text was not a number): one not above 0 is refused and `oldRate`
// comes back (false: the window says so); then the amounts follow the rate from the amount the
// payment is made in.
bool rateTyped(CashAmounts& a, std::optional<double> typed, double oldRate, AmountStep* step = nullptr);

// "Set Client Saldo to Zero" on a client debt correction: the amounts that bring the partner's
// balances (national and second currency) to zero when the correction is approved, and its
// direction. A balance below 0 (the partner owes the firm; `secondCurrencyMode` decides which
// balance is looked at) is written off.
struct SaldoToZero {
    bool writeOff = false;
    double summa = 0;
    double summaDol = 0;
};
SaldoToZero saldoToZero(double saldo, double saldoDol, bool secondCurrencyMode);

// The whole step of the button on the amounts: the rate adjusts to the amounts (kursCalc
// ticked), the amounts take the balances, then the step of the currency the documents are priced
// in runs as if that amount had been typed.
AmountStep applySaldoToZero(CashAmounts& a, const SaldoToZero& zero, bool secondCurrencyMode);

} // namespace orv

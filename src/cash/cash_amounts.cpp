/*
 * Keeps two amounts and the rate between them in step. A typed amount either remakes the rate,
 * when kursCalc is on and both amounts are non-zero, or converts into the other amount by the
 * rate. rDol remembers which amount was typed last, and rateTyped uses it to choose the one that
 * stays.
 */
#include "cash/cash_amounts.h"

#include "db/decimal_round.h"


namespace orv {

namespace {

bool rateFromAmounts(CashAmounts& a)
{
    if (a.kursCalc && a.summa != 0 && a.summaDol != 0) {
        a.kurs = a.summa / a.summaDol;
        return true;
    }
    return false;
}

} // namespace

AmountStep summaTyped(CashAmounts& a)
{
    if (!rateFromAmounts(a)) {
        // Written as a negation so that a NaN rate is refused too; rDol also stays unchanged then.
        if (!(a.kurs > 0))
            return AmountStep::RateNotPositive;
        // An amount made by the rate is kept without binary noise (7.3, not 7.300000000000001).
        a.summaDol = roundNoise(a.summa / a.kurs);
    }
    a.rDol = false;
    return AmountStep::Done;
}

AmountStep summaDolTyped(CashAmounts& a)
{
    if (!rateFromAmounts(a)) {
        if (!(a.kurs > 0))
            return AmountStep::RateNotPositive;
        a.summa = roundNoise(a.kurs * a.summaDol);
    }
    a.rDol = true;
    return AmountStep::Done;
}

double rateOnEntry(const CashAmounts& a, double currentRate)
{
    if (a.kurs > 0)
        return a.kurs;
    return a.summaDol > 0 ? a.summa / a.summaDol : currentRate;
}

bool rateTyped(CashAmounts& a, std::optional<double> typed, double oldRate, AmountStep* step)
{
    const bool accepted = typed && *typed > 0;
    a.kurs = accepted ? *typed : oldRate;
    const AmountStep s = a.rDol ? summaDolTyped(a) : summaTyped(a);
    if (step)
        *step = s;
    return accepted;
}

SaldoToZero saldoToZero(double saldo, double saldoDol, bool secondCurrencyMode)
{
    const double looked = secondCurrencyMode ? saldoDol : saldo;
    // With -820 and -20 the answer is a write-off of 820 and 20.
    if (looked < 0)
        return {true, -saldo, -saldoDol};
    return {false, saldo, saldoDol};
}

AmountStep applySaldoToZero(CashAmounts& a, const SaldoToZero& zero, bool secondCurrencyMode)
{
    a.kursCalc = true;
    a.summa = zero.summa;
    a.summaDol = zero.summaDol;
    return secondCurrencyMode ? summaDolTyped(a) : summaTyped(a);
}

} // namespace orv

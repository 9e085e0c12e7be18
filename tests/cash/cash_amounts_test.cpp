#include "cash/cash_amounts.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

enum class Typed { Summa, SummaDol, Rate };

// Each case: the amounts before, what the user typed, the amounts after and whether the step
// said the rate cannot convert.
TEST(CashAmounts, TheTypedAmountOrRateDecidesTheOthers)
{
    const struct {
        const char* what;
        CashAmounts before;
        Typed typed;
        std::optional<double> value;
        CashAmounts after;
        AmountStep step;
    } cases[] = {
        {"Sum typed without adjusting: Sum USD follows the rate", {0, 7, 25, true, false}, Typed::Summa, 1000, {1000, 40, 25, false, false}, AmountStep::Done},
        {"Sum typed with adjusting and both given: the rate follows", {0, 40, 20, true, true}, Typed::Summa, 1000, {1000, 40, 25, false, true}, AmountStep::Done},
        {"Sum typed with adjusting and no Sum USD: Sum USD follows", {0, 0, 25, false, true}, Typed::Summa, 500, {500, 20, 25, false, true}, AmountStep::Done},
        {"Sum USD typed without adjusting: Sum follows", {1, 0, 25, false, false}, Typed::SummaDol, 6, {150, 6, 25, true, false}, AmountStep::Done},
        {"Sum USD typed with adjusting: the rate follows, Sum stays", {1000, 0, 10, false, true}, Typed::SummaDol, 50, {1000, 50, 20, true, true}, AmountStep::Done},
        {"Sum typed over a zero rate: nothing is converted", {0, 7, 0, true, false}, Typed::Summa, 100, {100, 7, 0, true, false}, AmountStep::RateNotPositive},
        {"Sum USD typed over a zero rate: nothing is converted", {3, 0, 0, false, false}, Typed::SummaDol, 4, {3, 4, 0, false, false}, AmountStep::RateNotPositive},
        {"Rate changed while paying in USD: Sum follows", {100, 10, 10, true, false}, Typed::Rate, 12, {120, 10, 12, true, false}, AmountStep::Done},
        {"Rate changed while paying in the national currency: Sum USD follows", {120, 10, 12, false, false}, Typed::Rate, 24, {120, 5, 24, false, false}, AmountStep::Done},
        {"Rate changed with adjusting and both given: the rate returns to the amounts", {1000, 40, 25, true, true}, Typed::Rate, 30, {1000, 40, 25, true, true}, AmountStep::Done},
        {"Rate 0 is refused: the old rate back, the amounts recomputed", {100, 1, 25, false, false}, Typed::Rate, 0, {100, 4, 25, false, false}, AmountStep::Done},
        {"Rate -1 is refused", {100, 1, 25, true, false}, Typed::Rate, -1, {25, 1, 25, true, false}, AmountStep::Done},
        {"A blank rate is refused", {100, 1, 25, false, false}, Typed::Rate, std::nullopt, {100, 4, 25, false, false}, AmountStep::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CashAmounts a = c.before;
        AmountStep step = AmountStep::Done;
        bool accepted = true;
        switch (c.typed) {
        case Typed::Summa:
            a.summa = *c.value;
            step = summaTyped(a);
            break;
        case Typed::SummaDol:
            a.summaDol = *c.value;
            step = summaDolTyped(a);
            break;
        case Typed::Rate: accepted = rateTyped(a, c.value, c.before.kurs, &step); break;
        }
        EXPECT_EQ(accepted, !(c.typed == Typed::Rate && !(c.value && *c.value > 0)));
        EXPECT_EQ(step, c.step);
        EXPECT_DOUBLE_EQ(a.summa, c.after.summa);
        EXPECT_DOUBLE_EQ(a.summaDol, c.after.summaDol);
        EXPECT_DOUBLE_EQ(a.kurs, c.after.kurs);
        EXPECT_EQ(a.rDol, c.after.rDol);
    }
}

TEST(CashAmounts, AnEmptyRateIsFilledFromTheAmountsOrTheCurrentRate)
{
    EXPECT_DOUBLE_EQ(rateOnEntry({1000, 40, 0, false, false}, 30), 25);
    EXPECT_DOUBLE_EQ(rateOnEntry({1000, 0, 0, false, false}, 30), 30);
    EXPECT_DOUBLE_EQ(rateOnEntry({1000, 40, -2, false, false}, 30), 25);
    EXPECT_DOUBLE_EQ(rateOnEntry({1000, 40, 27, false, false}, 30), 27);
}

// The button's whole step: the direction from the balance the documents are priced in, the
// amounts that bring both balances to zero, the rate and the paying currency.
TEST(CashAmounts, SettingTheClientSaldoToZero)
{
    const struct {
        const char* what;
        double saldo, saldoDol;
        bool secondMode;
        bool writeOff;
        double summa, summaDol, kurs;
        bool rDol;
    } cases[] = {
        {"the partner owes 150 and 6", -150, -6, false, true, 150, 6, 25, false},
        {"the firm owes 80, nothing in USD", 80, 0, false, false, 80, 80.0 / 20, 20, false},
        {"nothing owed", 0, 0, false, false, 0, 0, 20, false},
        {"USD mode, no USD balance: Sum is the rate times 0", 80, 0, true, false, 0, 0, 20, true},
        {"USD mode: the USD balance decides the direction", -40, -2, true, true, 40, 2, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CashAmounts a{1, 1, 20, !c.secondMode, false};
        const SaldoToZero zero = saldoToZero(c.saldo, c.saldoDol, c.secondMode);
        EXPECT_EQ(zero.writeOff, c.writeOff);
        EXPECT_EQ(applySaldoToZero(a, zero, c.secondMode), AmountStep::Done);
        EXPECT_TRUE(a.kursCalc);
        EXPECT_DOUBLE_EQ(a.summa, c.summa);
        EXPECT_DOUBLE_EQ(a.summaDol, c.summaDol);
        EXPECT_DOUBLE_EQ(a.kurs, c.kurs);
        EXPECT_EQ(a.rDol, c.rDol);
    }
}

} // namespace
} // namespace orv

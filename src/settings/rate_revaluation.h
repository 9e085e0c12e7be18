#pragma once
#include <functional>

namespace orv {
class Context;
}

namespace orv::settings {

// How a new exchange rate ended.
enum class RateChange {
    Unchanged,  // the same rate (within a billionth): nothing happened
    Declined,   // the user did not want the revaluation: nothing is written
    Failed,     // refused or failed: everything it wrote is rolled back
    Done,       // committed with the new rate
};

// Whether the rate differs from the stored one by at least a billionth.
bool rateDiffers(Context& ctx, double newRate);

// Refuses a rate of 0 or below with a message (Msg::ExchangeRateNotAboveZero); true for a rate
// that may be stored.
bool acceptableRate(Context& ctx, double newRate);

// A new exchange rate is never simply stored: after the user agreed (message 153), it revalues
// in one posting transaction the stock of every department with a currency revaluation act
// (made by CreateCurrencyAkt and approved, all acts of the run under one number drawn from the
// first department's counter, dated the business date) and, with the global "zad_kurs" on,
// every partner's balance with an approved client debt correction (marked as the revaluation's
// own, as its roll-back finds them); then it stores the rate and commits (message 154). A
// currency revaluation act dated after the business date stops it before anything is written
// (message 156); any refusal rolls everything back, counters included. `running` is told when
// the transaction begins and ends (the window disables Apply and the rate meanwhile).
RateChange ApplyNewRate(Context& ctx, double newRate, const std::function<void(bool running)>& running = {});

} // namespace orv::settings

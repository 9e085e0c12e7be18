#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

class Context;

// What CreateCurrencyAkt answers besides a new act's number.
namespace CurrencyAkt {
constexpr int kNoBatches = 0;   // the department holds no batch: nothing is left stored
constexpr int kFailed = -1;     // the caller rolls its transaction back
} // namespace CurrencyAkt

// Builds the currency revaluation act (not approved) of one department for a change of the
// system rate to `newRate`: numbered `docNumber`, dated `date`, one line per batch of the
// department (quantity 0 included) with its sale prices before and after. The price that leads
// in the currency mode stays and the other follows the new rate; with the global
// "kurs_cena_round" the follower is rounded to cents and the leader derived back from it. The
// basis text names the old rate (the system rate still stored) and the new one.
//
// Runs in its caller's transaction and opens none. Answers the act, CurrencyAkt::kNoBatches
// (the header is deleted again), or CurrencyAkt::kFailed after a new rate of 0
// (Msg::ExchangeRateIsZero refuses the posting, nothing written). A failure raises, naming
// "CreateCurrencyAkt", and is reported by the posting once its transaction has ended.
int CreateCurrencyAkt(Context& ctx, int pointNumber, double newRate, const QDateTime& date, const QString& docNumber);

} // namespace orv

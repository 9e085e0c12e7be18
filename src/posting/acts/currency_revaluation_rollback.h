#pragma once
#include <QString>

namespace orv {

class Context;

// The document property that marks a client debt correction (type 10) as part of one currency
// revaluation: its value is the revaluation's document number, and the correction carries the
// revaluation's posting date. Whoever makes a currency revaluation with debt corrections marks
// each correction so; the roll-back of the revaluation takes back exactly these.
inline const QString kCurrencyRevaluationProperty = QStringLiteral("CurrencyRevaluation");

// Takes one currency revaluation back as a whole, starting from any of its acts (type 6; the
// acts of one revaluation share their document number and posting date): the debt corrections
// marked as its own are rolled back and deleted, then every act is rolled back (the batches get
// their former prices) and deleted with its lines, and the system rate becomes again the rate
// the acts were approved at. False without a message for a number that names no document;
// after message 157 when no act of that number and date exists, 227 for a date outside the
// logged-in user's window and 158 when an act's rate is no longer the system rate (a later
// revaluation came after it); false too when an act's roll-back refuses.
//
// Runs inside the caller's posting transaction; a failure is reported once under
// "AktKursOtk" and answers false.
bool AktKursOtk(Context& ctx, int naklNumber);

} // namespace orv

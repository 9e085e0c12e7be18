#pragma once
#include <QDateTime>
#include <QString>

#include "common/partners/document_points.h"

namespace orv {

class Context;
class Session;

// True when the partner has no overdue debt on `date`: a partner with a payment term of N days
// must have covered the balance it had N days before `date` by incoming documents dated after
// that day up to `date` (rest = balance then + incoming since, rounded to a billionth; 0 and
// above passes). A partner without a payment term, or without a row, passes. In the second
// currency when `secondCurrency` is not 0. A check that cannot be made raises, so it never lets
// a posting through.
bool DebtWipeOut(Context& ctx, int pointNumber, const QDateTime& date, int secondCurrency);
// The same check for a caller that has read the partner's payment term (ReadDocumentPoints).
bool DebtWipeOut(Context& ctx, int pointNumber, const QDateTime& date, int secondCurrency, const PaymentTerm& term);

// The partner's closed flag; false when the row is missing. A failed read raises.
bool GetClientClosed(Session& session, int pointNumber);

// The client holding the discount card: the typed number, without the blanks around it, is
// matched exactly (letter case ignored; no pattern characters). 0 when none matches or the
// number is blank. `cardNumber` receives the text as StripSqlCommands cleans it, for display.
// A failed read raises.
int GetClientNumberByCard(Session& session, QString& cardNumber);

// Whether the card of the client found by GetClientNumberByCard is active; false when no
// client is found. `cardNumber` is cleaned as there. A failed read raises.
bool CardStatus(Session& session, QString& cardNumber);

// The form check of a typed card number: every number is accepted.
bool CardNumberIsValid(const QString& cardNumber);

// The text without the words Update, Drop, Insert, Delete and Create (letter case ignored, also
// inside longer words), removed in that order, each in one left-to-right pass. Only for what a
// window shows: values always reach SQL bound.
QString StripSqlCommands(const QString& text);

} // namespace orv

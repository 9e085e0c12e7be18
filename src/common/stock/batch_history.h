#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

class Context;
class Session;

// What the stock journal (jrn) tells about one stock batch (reestr). Each reads the rows of
// one batch only and answers its value for no row; a failed read raises under its own name.

// The price recorded on the batch's latest movement up to and including `onDate` (of two on
// the same date, the higher jrn_number), read from the movement rows of the named query
// JrnDateSortedQuery: cena_opt, cena_rozn (retail), cena_opt_dol or cena_dol (second currency).
// A Null price is 0. Without any movement up to the date: the batch's own sale price cena_rozn,
// whichever price was asked for.
double LastCenaReestrOnDate(Context& ctx, int reestrNumber, bool secondCurrency, bool retail, const QDateTime& onDate);

// The batch's quantity at the end of `onDate`: incoming minus outgoing movements of every type
// up to and including it; 0 before its first movement.
double RestReestrOnDate(Session& session, int reestrNumber, const QDateTime& onDate);

// The date of the first receipt into the batch: the earliest incoming movement of a purchase
// invoice, goods transfer receipt, correction or return report; the zero date (30 December
// 1899) when there is none.
QDateTime DateFirstReePrih(Session& session, int reestrNumber);

// The text of the named query JrnDateSortedQuery: the stock journal's movement rows with the
// prices recorded on each, to be wrapped as a derived table. Raises when it is missing.
QString journalMovementsSql(Context& ctx);

} // namespace orv

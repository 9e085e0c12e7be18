#pragma once
#include <QDateTime>

namespace orv {

class Context;
class Session;

// What the stock of one department (point 0: of all departments) was worth at the end of a
// date, from the stock journal: every movement up to and including the date, incoming
// positive, outgoing negative. A failed read raises under the reader's own name.

// At purchase prices: the sum of each movement's quantity times the purchase price recorded on
// that movement (cena_opt, cena_opt_dol in the second currency), leaving out the movements of
// purchase revaluation acts. One department is the batch's department.
double RestOptOnDate(Session& session, int pointNumber, const QDateTime& onDate, bool secondCurrency);

// At sale prices: per batch whose quantity on the date is not 0, that quantity (a negative one
// lowers the total) times the batch's sale price on the date as LastCenaReestrOnDate reads it
// (retail, in the chosen currency), both from the journal's movement rows of the named query
// JrnDateSortedQuery. Movements of every type count.
double RestRoznOnDateNew(Context& ctx, int pointNumber, const QDateTime& onDate, bool secondCurrency);

} // namespace orv

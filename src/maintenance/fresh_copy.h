#pragma once
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

#include "maintenance/table_copy.h"

namespace orv {

class Connection;
class Context;
class Session;

// What one fresh-copy run is given: the first date of the new database, and the supplier and
// article its opening documents carry (Null: the documents carry none).
struct FreshCopyParams {
    QDate firstDate;
    QVariant startSupplier;
    QVariant startArticle;
};

// The earliest approval date of the main database's documents (those after 1980); today when
// there is none. A failed read raises.
QDate earliestApprovalDate(Context& ctx);

// The first date as the window keeps it: a day not later than the earliest approval date
// becomes the day after it.
QDate firstDateAfter(const QDate& wanted, const QDate& earliest);

// The copies of a fresh-copy run, in order: the reference tables whole, the documents and
// their lines, purchase planning rows and properties approved from the first date on, route
// waybills from that date, stock movements and settlements dated from it, batches and
// reservations whole. The first date is bound, never written into the statement.
QList<TableCopyStep> freshCopySteps(const QDate& firstDate);

// The partners the opening documents may name (those without a group too), by name, with their
// group's name and balances.
QString freshCopyPartnersQuery();

// Makes the server database `target` a fresh copy of the main database from the first date:
// the copies above, then per own department an opening cash document and an opening purchase
// invoice of the stock rests, per partner an opening balance document taking over the later
// settlements of its earlier documents, and last every batch's quantity from its whole
// history. One run (see CopyRun): a failure leaves the target as it was. Returns the
// settlement rows the target refused (a counter-document that was not copied), "jrn_opl N".
QStringList runFreshCopy(Context& ctx, Connection& target, const FreshCopyParams& params);

} // namespace orv

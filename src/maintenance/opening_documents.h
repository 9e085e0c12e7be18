#pragma once
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include "workstation/context.h"
#include "workstation/run_progress.h"

namespace orv {

class Connection;

// An own department of the main database (point with post 0).
struct Department {
    int number = 0;
    QString name;
};

// The state the opening steps of a fresh-copy run share.
struct OpeningRun {
    Context& ctx;
    Connection& target;
    QDate firstDate;
    QVariant startSupplier;
    QVariant startArticle;
    QList<Department> departments;
    // Settlement rows the copy could not write; the balance step takes over those it can.
    QSet<int> refusedSettlements;
    // What the steps show of themselves as they go.
    RunProgress progress{ctx.ui};

    // The first date as stored (its midnight), and the last moment before it: everything up to
    // there makes the opening balances, everything from the first date on is copied.
    QDateTime firstMoment() const { return QDateTime(firstDate, QTime(0, 0)); }
    QDateTime lastMomentBefore() const { return firstMoment().addSecs(-1); }
};

// The own departments of the main database, by number. A failed read raises.
QList<Department> ownDepartments(Context& ctx);

// Per department, approved incoming cash documents (type 7) on the first date carrying its cash
// before it: one in the main currency, and one marked as second-currency when there is a
// second-currency rest, so each counts for its own currency.
void writeOpeningCash(OpeningRun& run);

// Per department, an approved opening purchase invoice (type 1) on the first date: a line and an
// incoming movement for every batch whose quantity before the first date is not zero at nine
// decimals, priced at its average purchase price and its sale price on the day before; later
// movements of those batches that came from earlier receipts are handed over to the new line.
void writeOpeningStock(OpeningRun& run);

// Per partner, an approved client debt correction (type 10) on the first date carrying its
// balance before it, its later settlements of earlier documents handed over to it; a
// second-currency balance of the other sign gets a document of its own.
void writeOpeningBalances(OpeningRun& run);

// Every batch with movements gets the quantity of its whole history in the main database.
void setBatchQuantities(OpeningRun& run);

} // namespace orv

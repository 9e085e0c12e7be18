#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace orv {

class Session;

// Cash at the cash points. A cash document (a pay-in slip, a payment order, a cash transfer
// issue, and the stored type 11) belongs to its cash point point1_number; rash_prih not 0 is
// money received, 0 money paid out. A cash transfer issue (rash_prih 0) is paid out at
// point1_number and received at point2_number, so over all cash points it cancels. Only
// approved documents count. The currency: with `secondCurrency` the amount is sum_dol and only
// documents with r_dol set count, else sum_rozn and only documents with r_dol 0. A cash point
// of 0 means all of them. A failed read raises, naming the function.

// The rest at `onDate`: everything dated up to and including it. `allCurrencies` drops the
// r_dol test, still summing the chosen amount column.
double RestKassa(Session& session, int cashPoint, const QDateTime& onDate, bool secondCurrency, bool allCurrencies);
// Cash received and paid out in the period, both ends included.
double InpaymentKassa(Session& session, int cashPoint, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency);
double OutpaymentKassa(Session& session, int cashPoint, const QDateTime& firstDate, const QDateTime& lastDate, bool secondCurrency);

// The same money movements as rows, for reports that figure every cash point in one read: a
// select of cash_point, date_utv, r_dol, sum_rozn, sum_dol and dir (1 money received, -1 paid
// out) over the approved cash documents, a transfer issue giving a second row, received, for
// its receiver. A document without a direction moves nothing (dir is Null).
struct CashMovements {
    QString sql;
    QVariantList params;
};
CashMovements cashMovementsByPoint();

} // namespace orv

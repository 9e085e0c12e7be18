/*
 * Works out four balance figures at two moments and sums them by side or overall. Each figure
 * comes from a shared calculation picked by item, asked once for the start day and once for the
 * end day. The results are kept as signed amounts, so plain addition nets what is owed against
 * what is held.
 */
#include "cash/fin_result.h"

#include "common/money/cash_rests.h"
#include "common/partners/partner_balances.h"
#include "common/stock/stock_value.h"
#include "workstation/context.h"

#include <QDateTime>

namespace orv {

namespace {

// A day's figures count everything dated on it, whatever the time.
QDateTime endOfDay(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59));
}

double valueOn(Context& ctx, FinResultItem item, const QDate& day, bool usd)
{
    const QDateTime at = endOfDay(day);
    switch (item) {
    case FinResultItem::InventoryTotal: return RestOptOnDate(ctx, 0, at, usd);
    case FinResultItem::CashTotal: return RestKassa(ctx, 0, at, usd, true);
    // Both partner figures change sign here, so the totals can add them to stock and cash with no
    // special case.
    case FinResultItem::ClientDebtSaldo: return -ClientDebtSumma(ctx, at, usd);
    case FinResultItem::ClientCreditSaldo: return -ClientCreditSumma(ctx, at, usd);
    }
    return 0;
}

} // namespace

QList<FinResultRow> finResult(Context& ctx, const QDate& start, const QDate& end, bool usd)
{
    QList<FinResultRow> rows{{FinResultItem::InventoryTotal, false, "Inventory Total"},
                             {FinResultItem::CashTotal, false, "Cash Total"},
                             {FinResultItem::ClientDebtSaldo, false, "Client Debt Saldo"},
                             {FinResultItem::ClientCreditSaldo, true, "Client Credit Saldo"}};
    for (FinResultRow& r : rows) {
        // The start figure already includes the whole first day. For 1 to 31 March, a payment at
        // noon on 1 March is in both figures and so does not show in the change.
        r.start = valueOn(ctx, r.item, start, usd);
        r.end = valueOn(ctx, r.item, end, usd);
    }
    return rows;
}

FinResultTotal finResultTotal(const QList<FinResultRow>& rows)
{
    FinResultTotal t;
    for (const FinResultRow& r : rows) {
        t.start += r.start;
        t.end += r.end;
        t.change += r.change();
    }
    return t;
}

// Picks out one side and sums it with the overload above. A passive item going from -500 to -300
// gives a change of 200: a smaller debt counts as a gain.
FinResultTotal finResultTotal(const QList<FinResultRow>& rows, bool passive)
{
    QList<FinResultRow> side;
    for (const FinResultRow& r : rows)
        if (r.passive == passive)
            side << r;
    return finResultTotal(side);
}

} // namespace orv

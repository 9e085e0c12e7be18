#pragma once
#include <QDate>
#include <QList>

namespace orv {

class Context;

// The financial result of a period: the firm's position at the end of its first day and at the
// end of its last, and the change between them. Active items: the stock at purchase prices, the
// cash of all cash points (every payment currency) and what partners owe the firm; passive: what
// the firm owes partners, as a negative amount. In the local currency or in USD.

enum class FinResultItem { InventoryTotal, CashTotal, ClientDebtSaldo, ClientCreditSaldo };

struct FinResultRow {
    FinResultItem item;
    bool passive = false;
    const char* word = "";   // the item's base word
    double start = 0;
    double end = 0;
    double change() const { return end - start; }
};

// The four items in their order. A failed read raises, naming the calculation.
QList<FinResultRow> finResult(Context& ctx, const QDate& start, const QDate& end, bool usd);

// The sums of the start, end and change figures over the rows of one side, or over all.
struct FinResultTotal {
    double start = 0;
    double end = 0;
    double change = 0;
};
FinResultTotal finResultTotal(const QList<FinResultRow>& rows);
FinResultTotal finResultTotal(const QList<FinResultRow>& rows, bool passive);

} // namespace orv

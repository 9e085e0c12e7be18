#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace orv {

class Context;
class Recordset;

// How a quantity is drawn in the stock grids: an empty batch (within a millionth of 0) in steel
// blue, a negative one in red (a negative quantity closer to 0 than that is still red).
enum class QuantityLook { Plain, Empty, Negative };
QuantityLook quantityLook(const QVariant& kol);

// How a receipt line is drawn by what is left of it: used up, below zero, partly used, untouched.
enum class ReceiptLook { Plain, UsedUp, Negative, PartlyUsed };
ReceiptLook receiptLook(const QVariant& kol, const QVariant& kolCurrent);

// The register's footer over the rows in view: the sums of quantity, quantity times the sale
// price and times the USD price, and the number of rows (a Null counts as 0). Reads the rows as
// the recordset's filter leaves them; moves its cursor.
struct RegisterTotals {
    double kol = 0;
    double sumRozn = 0;
    double sumDol = 0;
    int rows = 0;
};
RegisterTotals registerTotals(Recordset& rows);

// The receipts of a batch: the lines booked to it by purchase invoices, return reports and
// production acts, and the lines naming it as their second batch (the receiving side of a
// transfer), oldest first. Raises when ReceiptGridQuery is missing.
struct StockStatement {
    QString sql;
    QVariantList params;
};
StockStatement receiptsOfBatch(Context& ctx, int reestrNumber);

// The reservations of a batch as a tip: one line per approved, reserving client order with an
// open quantity on the batch, oldest first, "client; date; open quantity". Raises when
// RezervedGoods is missing or cannot be read.
QString reservationTip(Context& ctx, int reestrNumber);

} // namespace orv

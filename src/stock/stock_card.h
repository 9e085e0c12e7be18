#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

#include "stock/register_rows.h"

namespace orv {

class Context;
class Recordset;

// The stock record card without its window: one batch with its goods item, department and
// unit; its movements, receipts and reservations; and the two values the card writes.

// The batch's row with its goods item, department name and unit (the batch's own comment as
// batch_comment, the goods item having one too); none when the batch is gone.
// Raises when it cannot be read.
std::shared_ptr<Recordset> readStockCard(Context& ctx, int reestrNumber);

// Writes the batch's comment and minimum quantity (a negative one as 0), nothing else. Raises
// when the batch is gone or the write is refused.
void saveStockCard(Context& ctx, int reestrNumber, const QString& comment, double kolMin);

// The batch's movements in the stock journal from the first day's midnight to the end of the
// last day: one row per journal row in detail, else one row per document line and price with
// the quantities summed. A receipt carries its quantity in prihod, an issue in rashod; from_to
// and my_point name the parties, the receiving side of a transfer the other way round.
StockStatement movementsOfBatch(int reestrNumber, const QDate& start, const QDate& end, bool detailed);

// The receipts of the batch as the card lists them: its purchase invoices, return reports and
// both kinds of production act, and the lines naming it as their second batch; only lines with
// stock left unless the used-up ones are asked for. Raises when ReceiptGridQuery is missing.
StockStatement cardReceiptsOfBatch(Context& ctx, int reestrNumber, bool showUsedUp);

// The approved, reserving client orders of the batch's goods item at the batch's department.
// Raises when RezervedGoods is missing.
StockStatement reservationsOfBatch(Context& ctx, int reestrNumber);

// The components the production line took (its issues from the stock journal), with their
// goods items and costs, as the calculation of a produced item lists them. Raises when
// CalculationQuery is missing.
StockStatement calculationOfLine(Context& ctx, int listNumber);

// The goods that taking a product apart returned to stock: the incoming movements whose origin
// is the reverse production line. Raises when CalculationQuery is missing.
StockStatement returnsOfLine(Context& ctx, int listNumber);

// The first and last day the batch moved; none when it never did.
std::optional<std::pair<QDate, QDate>> movementSpan(Context& ctx, int reestrNumber);

} // namespace orv

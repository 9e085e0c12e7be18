/*
 * Values the batches a register statement lists, in two steps. remainingUnitCosts wraps that
 * statement as a subquery and lets the database sum the document lines per batch; inventoryTotals
 * then multiplies each row's quantity by its batch's unit cost. The hash keyed by reestr_number is
 * what joins the two.
 */
#include "stock/inventory_totals.h"

#include "common/lookup.h"
#include "db/recordset.h"
#include "workstation/context.h"

namespace orv {

namespace {

double numberOf(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

QHash<int, UnitCost> remainingUnitCosts(Context& ctx, const RegisterQuery& batches)
{
    // A line naming the batch both as its own and as its second counts once, as for one batch.
    const QString sql = QStringLiteral("select b.reestr_number, sum(list.kol_current * list.cena_opt) as sum_opt, "
                                       "sum(list.kol_current * list.cena_opt_dol) as sum_dol, sum(list.kol_current) as sum_kol "
                                       "from (select reestr_number from (") +
                        batches.sql +
                        QStringLiteral(") r) b inner join list on (list.reestr_number=b.reestr_number or list.reestr2_number=b.reestr_number) "
                                       "group by b.reestr_number");
    QHash<int, UnitCost> costs;
    // The only placeholders are those inside the wrapped statement, so its parameters bind
    // unchanged and in order.
    RecordsetPtr rows = lookup::open(ctx, sql, batches.params);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        const double kol = numberOf(rows->value(3));
        // Skipping such a batch also avoids dividing by zero. Lines of 2 left at 10 and 3 at 20
        // give 80 / 5 = 16.
        if (kol > 0)
            costs.insert(rows->value(0).toInt(), {numberOf(rows->value(1)) / kol, numberOf(rows->value(2)) / kol});
    }
    return costs;
}

std::optional<double> InventoryTotals::percProfit() const
{
    // A fraction, not a percentage: sales of 150 over purchases of 120 give 0.25.
    if (summaOpt > 0)
        return summaRozn / summaOpt - 1;
    return std::nullopt;
}

InventoryTotals inventoryTotals(const Recordset& rows, const QHash<int, UnitCost>& costs)
{
    InventoryTotals t;
    RecordsetPtr all = rows.clone();
    all->setFilter(QString());
    if (all->isEmpty())
        return t;
    const int batch = all->fieldIndex(QStringLiteral("reestr_number"));
    const int kol = all->fieldIndex(QStringLiteral("kol"));
    const int rozn = all->fieldIndex(QStringLiteral("cena_rozn"));
    const int dol = all->fieldIndex(QStringLiteral("cena_dol"));
    for (all->moveFirst(); !all->eof(); all->moveNext()) {
        const double k = numberOf(all->value(kol));
        // A batch missing from the hash gets a zero UnitCost, so its whole sale value shows up as
        // profit.
        const UnitCost cost = costs.value(all->value(batch).toInt());
        t.kol += k;
        t.summaOpt += k * cost.local;
        t.summaOptDol += k * cost.second;
        t.summaRozn += k * numberOf(all->value(rozn));
        t.summaDol += k * numberOf(all->value(dol));
        ++t.positions;
    }
    return t;
}

} // namespace orv

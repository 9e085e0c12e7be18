/*
 * Records at which departments a job is provided, as rows of reestr with quantity 1. Two queries
 * list the departments still without a row and the rows that exist; registering and unregistering
 * then change the rows, each within one transaction. A row's quantity decides whether it counts as
 * providing the job, so a row at 0 still appears among the existing ones and can be raised to 1
 * again.
 */
#include "catalog/card/job_registration.h"

#include "common/lookup.h"
#include "common/settings/currency.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Columns are read by position, so both queries must select the department number, the stock row
// number and the name in this order. Each takes the item's number as its single parameter.
QList<JobPoint> readPoints(Context& ctx, const QString& sql, int tovarNumber)
{
    QList<JobPoint> out;
    RecordsetPtr rows = lookup::open(ctx, sql, {tovarNumber});
    for (; !rows->eof(); rows->moveNext())
        out.push_back({NzValue(rows->value(0), 0).toInt(), NzValue(rows->value(1), 0).toInt(), NzValue(rows->value(2), QString()).toString()});
    return out;
}

} // namespace

QList<JobPoint> freeJobPoints(Context& ctx, int tovarNumber)
{
    return readPoints(ctx,
                      QStringLiteral("select point.point_number, 0, point.name_point from point "
                                     "where point.post = 0 and not exists (select 1 from reestr where reestr.point_number = point.point_number "
                                     "and reestr.tovar_number = ?) order by point.name_point"),
                      tovarNumber);
}

QList<JobPoint> jobPoints(Context& ctx, int tovarNumber)
{
    return readPoints(ctx,
                      QStringLiteral("select reestr.point_number, reestr.reestr_number, point.name_point from reestr "
                                     "inner join point on reestr.point_number = point.point_number where reestr.tovar_number = ? "
                                     "order by point.name_point, reestr.reestr_number"),
                      tovarNumber);
}

void registerJob(Context& ctx, int tovarNumber, const QList<int>& pointNumbers, bool storedPair)
{
    inProcedure(storedPair ? "btnAddAllPoint_Click" : "btnAddPoint_Click", [&] {
        RecordsetPtr item = lookup::open(ctx, QStringLiteral("select cena_rozn_sprav, cena_rozn_sprav_dol from tovar where tovar_number = ?"), {tovarNumber});
        if (item->eof())
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("The goods item is not found."));
        const double rate = current_kurs(ctx);
        double price = NzValue(item->value(0), 0.0).toDouble();
        double priceDol = NzValue(item->value(1), 0.0).toDouble();
        // For chosen departments the currency that leads gives the other.
        if (!storedPair) {
            // With a rate of 4, a second-currency price of 10 gives 40 when that currency leads;
            // otherwise a home price of 40 gives 10. The division needs a rate above 0, so the
            // other case raises before the transaction begins and nothing is written.
            if (Val_P(ctx) != 0)
                price = priceDol * rate;
            else if (rate > 0)
                priceDol = price / rate;
            else
                throw Error(11, QStringLiteral("The exchange rate is not above 0: the price in the second currency cannot be derived."));
        }
        // Read once before the loop, so all rows written by one call carry the same time.
        const QDateTime now = GetNowFromDataBase(ctx);
        Transaction t(ctx.mainConnection());
        for (int point : pointNumbers) {
            RecordsetPtr row = lookup::open(ctx, QStringLiteral("select * from reestr where tovar_number = ? and point_number = ?"),
                                            {tovarNumber, point}, LockType::Optimistic);
            // A row with quantity 3 is skipped untouched. One with 0 goes on to become 1 and keeps
            // the prices it has, since prices are set only on a new row. A department listed twice
            // is harmless: the second pass finds the row with quantity 1 and skips it.
            if (!row->eof()) {
                if (NzValue(row->value(QStringLiteral("kol")), 0.0).toDouble() > 0)
                    continue;
            } else {
                row->addNew();
                row->setValue(QStringLiteral("tovar_number"), tovarNumber);
                row->setValue(QStringLiteral("point_number"), point);
                row->setValue(QStringLiteral("cena_rozn"), price);
                row->setValue(QStringLiteral("cena_dol"), priceDol);
            }
            row->setValue(QStringLiteral("kol"), 1.0);
            row->setValue(QStringLiteral("last_edit_date"), now);
            row->update();
        }
        // An error raised in the loop leaves before this point, so the rows already updated are
        // not kept.
        t.commit();
    });
}

int unregisterJob(Context& ctx, const QList<int>& reestrNumbers)
{
    return inProcedure("btnRemovePoint_Click", [&] {
        int deleted = 0;
        Transaction t(ctx.mainConnection());
        for (int reestr : reestrNumbers) {
            // A row with movements is kept for its history; the job is withdrawn by its quantity.
            if (lookup::anyRow(ctx, QStringLiteral("select jrn_number from jrn where reestr_number = ?"), {reestr})) {
                ctx.mainConnection().execute(QStringLiteral("update reestr set kol = 0 where reestr_number = ?"), {reestr});
                continue;
            }
            ctx.mainConnection().execute(QStringLiteral("delete from reestr where reestr_number = ?"), {reestr});
            // Only real deletions count: of three rows, one of them with movements, the answer is
            // 2. A caller cannot take a smaller number as a failure.
            ++deleted;
        }
        t.commit();
        return deleted;
    });
}

} // namespace orv

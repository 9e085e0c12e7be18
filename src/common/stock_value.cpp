/*
 * Values the stock of one department, or of all for point 0, on a date by adding up signed journal
 * quantities times a price. RestOptOnDate takes the price recorded on each movement, while
 * RestRoznOnDateNew first nets the quantity per batch and then applies one price to it. Both do
 * the arithmetic in a single SQL statement. A failure is reported and answered with 0, the same
 * value as for an empty stock.
 */
#include "common/stock_value.h"

#include "common/batch_history.h"
#include "common/lookup_support.h"
#include "data/error_report.h"

namespace orv {

double RestOptOnDate(Context& ctx, int pointNumber, const QDateTime& onDate, bool secondCurrency)
{
    try {
        const QString price = secondCurrency ? QStringLiteral("jrn.cena_opt_dol") : QStringLiteral("jrn.cena_opt");
        QString sql = QStringLiteral("select sum(case when jrn.rash_prih = 0 then -jrn.kol else jrn.kol end * %1) as rest from jrn").arg(price);
        QVariantList params;
        // The join to reestr is needed just for the department filter. Its question mark stands
        // before the date's, so pointNumber must be added before onDate.
        if (pointNumber != 0) {
            sql += QStringLiteral(" inner join reestr on jrn.reestr_number = reestr.reestr_number where reestr.point_number = ? and");
            params << pointNumber;
        } else {
            sql += QStringLiteral(" where");
        }
        // Movements of nakl_type 14 are left out here, though RestRoznOnDateNew counts them. A
        // Null nakl_type is left out as well, since the comparison is then not true.
        sql += QStringLiteral(" jrn.date_move <= ? and jrn.nakl_type <> 14");
        params << onDate;
        return lookup::firstValue(ctx, sql, params, QStringLiteral("rest"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("RestOptOnDate"), -1, e);
        return 0;
    }
}

double RestRoznOnDateNew(Context& ctx, int pointNumber, const QDateTime& onDate, bool secondCurrency)
{
    try {
        // One pass instead of one price lookup per batch: the signed quantity of each batch on
        // the date, and the price of its latest movement up to the date as the batch price on
        // a date reads it (of two on one date the higher jrn_number; the batch's own cena_rozn
        // when the movement rows give none).
        const QString price = secondCurrency ? QStringLiteral("cena_dol") : QStringLiteral("cena_rozn");
        // The values follow the question marks of the finished statement, in which the batches
        // part stands before the moves part. For department 5 the list is date, 5, date, 5; moving
        // either part means reordering it.
        QVariantList params{onDate};
        QString batches = QStringLiteral("select jrn.reestr_number, reestr.cena_rozn as own_price,"
                                         " sum(case when jrn.rash_prih = 0 then -jrn.kol else jrn.kol end) as sum_kol"
                                         " from jrn inner join reestr on jrn.reestr_number = reestr.reestr_number"
                                         " where jrn.date_move <= ?");
        if (pointNumber != 0) {
            batches += QStringLiteral(" and reestr.point_number = ?");
            params << pointNumber;
        }
        // cena_rozn is grouped on so that the select may carry it as own_price beside the sum.
        batches += QStringLiteral(" group by jrn.reestr_number, reestr.cena_rozn");
        // The date limit must apply inside the ranking: filtered afterwards, row 1 could be a
        // later movement and the batch would lose its price.
        QString moves = QStringLiteral("j.date_move <= ?");
        params << onDate;
        if (pointNumber != 0) {
            moves += QStringLiteral(" and j.reestr_number in (select reestr_number from reestr where point_number = ?)");
            params << pointNumber;
        }
        // The left join keeps batches without a ranked row, and these take own_price; a ranked row
        // with a Null price counts as 0 instead. A batch of 4 at 10 and one of -1 at 20 total 40 -
        // 20 = 20.
        const QString sql = QStringLiteral("select sum(q.sum_kol * case when p.reestr_number is null then q.own_price"
                                           " else coalesce(p.last_cena, 0) end) as total"
                                           " from (%1) q left join"
                                           " (select m.reestr_number, m.last_cena from"
                                           " (select j.reestr_number, j.%2 as last_cena, row_number() over"
                                           " (partition by j.reestr_number order by j.date_move desc, j.jrn_number desc) as rn"
                                           " from (%3) j where %4) m where m.rn = 1) p"
                                           " on p.reestr_number = q.reestr_number"
                                           " where q.sum_kol <> 0")
                                .arg(batches, price, journalMovementsSql(ctx), moves);
        return lookup::firstValue(ctx, sql, params, QStringLiteral("total"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("RestRoznOnDateNew"), -1, e);
        return 0;
    }
}

} // namespace orv

#include "common/stock/stock_value.h"

#include "common/lookup.h"
#include "common/stock/batch_history.h"
#include "db/error.h"
#include "schema/document_type.h"

namespace orv {

double RestOptOnDate(Session& session, int pointNumber, const QDateTime& onDate, bool secondCurrency)
{
    return inProcedure("RestOptOnDate", [&] {
        const QString price = secondCurrency ? QStringLiteral("jrn.cena_opt_dol") : QStringLiteral("jrn.cena_opt");
        QString sql = QStringLiteral("select sum(case when jrn.rash_prih = 0 then -jrn.kol else jrn.kol end * %1) as rest from jrn").arg(price);
        QVariantList params;
        if (pointNumber != 0) {
            sql += QStringLiteral(" inner join reestr on jrn.reestr_number = reestr.reestr_number where reestr.point_number = ? and");
            params << pointNumber;
        } else {
            sql += QStringLiteral(" where");
        }
        sql += QStringLiteral(" jrn.date_move <= ? and jrn.nakl_type <> ?");
        params << onDate << code(DocType::PurchaseRevaluation);
        return lookup::firstValue(session, sql, params, QStringLiteral("rest"), 0.0).toDouble();
    });
}

double RestRoznOnDateNew(Context& ctx, int pointNumber, const QDateTime& onDate, bool secondCurrency)
{
    return inProcedure("RestRoznOnDateNew", [&] {
        // One pass over the movements instead of one price lookup per batch: per batch its signed
        // quantity on the date and the price of its latest movement up to the date, as the batch
        // price on a date reads it (the journal's movement rows; of two on one date the higher
        // jrn_number; an empty price is 0).
        const QString price = secondCurrency ? QStringLiteral("cena_dol") : QStringLiteral("cena_rozn");
        QString moves = QStringLiteral("select j.reestr_number, case when j.rash_prih = 0 then -j.kol else j.kol end as signed_kol,"
                                       " coalesce(j.%1, 0) as last_cena, row_number() over"
                                       " (partition by j.reestr_number order by j.date_move desc, j.jrn_number desc) as rn"
                                       " from (%2) j")
                            .arg(price, journalMovementsSql(ctx));
        QVariantList params;
        if (pointNumber != 0) {
            moves += QStringLiteral(" inner join reestr on reestr.reestr_number = j.reestr_number where reestr.point_number = ? and");
            params << pointNumber;
        } else {
            moves += QStringLiteral(" where");
        }
        moves += QStringLiteral(" j.date_move <= ?");
        params << onDate;
        const QString sql = QStringLiteral("select sum(b.sum_kol * b.last_cena) as total from"
                                           " (select m.reestr_number, sum(m.signed_kol) as sum_kol,"
                                           " max(case when m.rn = 1 then m.last_cena end) as last_cena"
                                           " from (%1) m group by m.reestr_number) b"
                                           " where b.sum_kol <> 0")
                                .arg(moves);
        return lookup::firstValue(ctx, sql, params, QStringLiteral("total"), 0.0).toDouble();
    });
}

} // namespace orv

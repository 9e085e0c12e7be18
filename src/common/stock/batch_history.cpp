/*
 * Answers questions about one batch from the journal: its price on a date, its quantity on a date
 * and its first receipt. The quantity and the first receipt are read from jrn directly, while the
 * price is read from the text of a named query wrapped as a derived table. The reads run inside
 * inProcedure under the function's own name.
 */
#include "common/stock/batch_history.h"

#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "db/error.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/named_sql.h"

namespace orv {

namespace {

// The retail columns are cena_rozn and cena_dol, the purchase ones cena_opt and cena_opt_dol. The
// result is placed in the SQL text as a column name, so it must stay one of these four constants.
QString priceColumn(bool secondCurrency, bool retail)
{
    if (secondCurrency)
        return retail ? QStringLiteral("cena_dol") : QStringLiteral("cena_opt_dol");
    return retail ? QStringLiteral("cena_rozn") : QStringLiteral("cena_opt");
}

} // namespace

QString journalMovementsSql(Context& ctx)
{
    const QString text = GetSql(ctx, QStringLiteral("JrnDateSortedQuery"));
    if (text.isEmpty())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query JrnDateSortedQuery is missing."));
    return text;
}

double LastCenaReestrOnDate(Context& ctx, int reestrNumber, bool secondCurrency, bool retail, const QDateTime& onDate)
{
    return inProcedure("LastCenaReestrOnDate", [&] {
        // One arg() call fills both places at once, so a "%1" or "%2" inside the named query's own
        // text is left as it is.
        const QString sql = QStringLiteral("select %1 as last_cena from (%2) JrnDateSortedQuery"
                                           " where reestr_number = ? and date_move <= ?"
                                           " order by date_move desc, jrn_number desc limit 1")
                                .arg(priceColumn(secondCurrency, retail), journalMovementsSql(ctx));
        RecordsetPtr rs = lookup::open(ctx, sql, {reestrNumber, onDate});
        // A movement with a Null price still counts as found and gives 0; the batch's own price is
        // used only when no row matches.
        if (!rs->eof())
            return NzValue(rs->value(QStringLiteral("last_cena")), 0).toDouble();
        return ree_cena_rozn(ctx, reestrNumber, 0);
    });
}

double RestReestrOnDate(Session& session, int reestrNumber, const QDateTime& onDate)
{
    return inProcedure("RestReestrOnDate", [&] {
        // Any rash_prih other than 0 adds and 0 subtracts: receipts of 10 and 5 with an issue of 4
        // give 11.
        return lookup::firstValue(session,
                                  QStringLiteral("select sum(case when rash_prih <> 0 then kol else -kol end) as rest from jrn"
                                                 " where reestr_number = ? and date_move <= ?"),
                                  {reestrNumber, onDate}, QStringLiteral("rest"), 0.0)
            .toDouble();
    });
}

QDateTime DateFirstReePrih(Session& session, int reestrNumber)
{
    return inProcedure("DateFirstReePrih", [&] {
        const QVariant first = lookup::firstValue(session,
                                                  QStringLiteral("select min(date_move) as min_date from jrn"
                                                                 " where reestr_number = ? and rash_prih <> 0 and nakl_type in (?, ?, ?, ?)"),
                                                  {reestrNumber, code(DocType::PurchaseInvoice), code(DocType::TransferReceipt),
                                                   code(DocType::Correction), code(DocType::ReturnReport)},
                                                  QStringLiteral("min_date"), QVariant());
        // min() over no rows still returns one row, holding Null, so the value itself is tested
        // and not just the presence of a row.
        const QDateTime d = isNullOrEmpty(first) ? QDateTime() : variantToDate(first);
        return d.isValid() ? d : serialToDate(0);
    });
}

} // namespace orv

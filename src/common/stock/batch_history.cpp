#include "common/stock/batch_history.h"

#include "common/prices/batch_prices.h"
#include "common/lookup.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "session/named_sql.h"
#include "db/value.h"

namespace orv {

namespace {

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
    try {
        const QString sql = QStringLiteral("select %1 as last_cena from (%2) JrnDateSortedQuery"
                                           " where reestr_number = ? and date_move <= ?"
                                           " order by date_move desc, jrn_number desc limit 1")
                                .arg(priceColumn(secondCurrency, retail), journalMovementsSql(ctx));
        RecordsetPtr rs = lookup::open(ctx, sql, {reestrNumber, onDate});
        if (!rs->eof())
            return NzValue(rs->value(QStringLiteral("last_cena")), 0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("LastCenaReestrOnDate"), -1, e);
        return 0;
    }
    return ree_cena_rozn(ctx, reestrNumber, 0);
}

double RestReestrOnDate(Context& ctx, int reestrNumber, const QDateTime& onDate)
{
    try {
        return lookup::firstValue(ctx,
                                  QStringLiteral("select sum(case when rash_prih <> 0 then kol else -kol end) as rest from jrn"
                                                 " where reestr_number = ? and date_move <= ?"),
                                  {reestrNumber, onDate}, QStringLiteral("rest"), 0.0)
            .toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("RestReestrOnDate"), -1, e);
        return 0;
    }
}

QDateTime DateFirstReePrih(Context& ctx, int reestrNumber)
{
    try {
        const QVariant first = lookup::firstValue(ctx,
                                                  QStringLiteral("select min(date_move) as min_date from jrn"
                                                                 " where reestr_number = ? and rash_prih <> 0 and nakl_type in (1, 3, 5, 16)"),
                                                  {reestrNumber}, QStringLiteral("min_date"), QVariant());
        if (isNullOrEmpty(first))
            return serialToDate(0);
        const QDateTime d = variantToDate(first);
        return d.isValid() ? d : serialToDate(0);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("DateFirstReePrih"), -1, e);
        return serialToDate(0);
    }
}

int GetPointOfReestr(Context& ctx, int reestrNumber)
{
    try {
        return lookup::firstValue(ctx, QStringLiteral("select point_number from reestr where reestr_number = ?"), {reestrNumber},
                                  QStringLiteral("point_number"), 0)
            .toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetPointOfReestr"), -1, e);
        return 0;
    }
}

int GetReestrOfTovarNumber(Context& ctx, const QString& tovarNumber, int pointNumber)
{
    try {
        bool ok = false;
        const int tovar = tovarNumber.trimmed().toInt(&ok);
        if (!ok)
            throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
        return lookup::firstValue(ctx,
                                  QStringLiteral("select reestr_number from reestr where tovar_number = ? and point_number = ?"
                                                 " order by kol desc, reestr_number"),
                                  {tovar, pointNumber}, QStringLiteral("reestr_number"), 0)
            .toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetReestrOfTovarNumber"), -1, e);
        return 0;
    }
}

} // namespace orv

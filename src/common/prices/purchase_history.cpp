#include "common/prices/purchase_history.h"

#include "common/lookup.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "db/value.h"

namespace orv {

namespace {

// The named column of the newest approved line of the goods item among documents of the types.
QVariant newestLine(Context& ctx, int tovar, const QString& types, const QString& column, const QVariant& missing)
{
    const QString sql = QStringLiteral("select %1 as found_value from list inner join nakl on list.nakl_number = nakl.nakl_number"
                                       " where list.tovar_number = ? and nakl.utv <> 0 and nakl.nakl_type in (%2)"
                                       " order by nakl.date_utv desc, nakl.nakl_number desc, list.list_number desc limit 1")
                            .arg(column, types);
    return lookup::firstValue(ctx, sql, {tovar}, QStringLiteral("found_value"), missing);
}

const QString kPurchase = QStringLiteral("1");

} // namespace

double LastCenaOpt(Context& ctx, int tovarNumber, int secondCurrency)
{
    try {
        const QString card = secondCurrency != 0 ? QStringLiteral("last_cena_opt_dol") : QStringLiteral("last_cena_opt");
        const double stored = lookup::firstValue(ctx, QStringLiteral("select %1 from tovar where tovar_number = ?").arg(card), {tovarNumber},
                                                 card, 0.0)
                                  .toDouble();
        if (stored != 0)
            return stored;
        const QString line = secondCurrency != 0 ? QStringLiteral("list.cena_opt_dol") : QStringLiteral("list.cena_opt");
        return newestLine(ctx, tovarNumber, QStringLiteral("1, 17, 20"), line, 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("LastCenaOpt"), -1, e);
        return 0;
    }
}

double LastCenaZak(Context& ctx, int tovarNumber, int secondCurrency)
{
    try {
        const QString line = secondCurrency != 0 ? QStringLiteral("list.cena_zak_dol") : QStringLiteral("list.cena_zak");
        return newestLine(ctx, tovarNumber, kPurchase, line, 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("LastCenaZak"), -1, e);
        return 0;
    }
}

QDateTime LastPurchaseDate(Context& ctx, int tovarNumber)
{
    const QDateTime never(QDate(1980, 1, 1), QTime(0, 0));
    try {
        const QDateTime d = variantToDate(newestLine(ctx, tovarNumber, kPurchase, QStringLiteral("nakl.date_utv"), QVariant()));
        return d.isValid() ? d : never;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("LastPurchaseDate"), -1, e);
        return never;
    }
}

double LastPurchaseKol(Context& ctx, int tovarNumber)
{
    try {
        return newestLine(ctx, tovarNumber, kPurchase, QStringLiteral("list.kol"), 0.0).toDouble();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("LastPurchaseKol"), -1, e);
        return 0;
    }
}

} // namespace orv

/*
 * Computes the cash balance by running the named query with the date and the filter put in, then
 * subtracting sum_rash from sum_prih in the first row.
 */
#include "reports/rest_kassa_sql.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/sql_dialect.h"
#include "platform/report/report_sql.h"
#include "session/guarded.h"
#include "session/named_sql.h"
#include "workstation/context.h"

namespace orv {

double RestKassaSQL(Context& ctx, const QDateTime& date, bool secondCurrency)
{
    return guarded(ctx, QStringLiteral("RestKassaSQL"), 0.0, [&] {
        Connection& main = ctx.mainConnection();
        const QString sql = report::InsertDateInQuery(GetSql(ctx, QStringLiteral("RestKassaQuery")), date, date);
        SqlStatement q = report::Insertfilterstring(ctx.local(LocalDatabase::Filter), sql, false);
        // The dialect is converted last, so that the inserted date and filter text are converted
        // along with the query.
        Cursor rows = main.query(ConvertSqlDialect(q.sql, main.engine()), q.params);
        if (!rows.next())
            return 0.0;
        // The second currency reads sum_prih_dol and sum_rash_dol; a Null sum counts as 0.
        const QString suffix = secondCurrency ? QStringLiteral("_dol") : QString();
        return rows.value(QStringLiteral("sum_prih") + suffix).toDouble() - rows.value(QStringLiteral("sum_rash") + suffix).toDouble();
    });
}

} // namespace orv

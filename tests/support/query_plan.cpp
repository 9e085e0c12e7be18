/*
 * Asks the engine to explain a statement and joins the plan's steps into one text.
 */
#include "support/query_plan.h"

#include <QStringList>

#include "db/connection.h"
#include "db/cursor.h"

namespace orv::test {

QString queryPlan(Connection& db, const QString& sql, const QVariantList& params)
{
    const bool server = db.isPostgres();
    Cursor c = db.query((server ? QStringLiteral("explain (costs off) ") : QStringLiteral("explain query plan ")) + sql, params);
    QStringList steps;
    // PostgreSQL returns each step as its only column; SQLite puts it fourth.
    while (c.next())
        steps << c.value(server ? 0 : 3).toString();
    return steps.join(QLatin1Char('\n'));
}

} // namespace orv::test

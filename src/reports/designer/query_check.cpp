#include "reports/designer/query_check.h"

#include "db/connection.h"
#include "db/sql_dialect.h"
#include "lang/message_ids.h"
#include "platform/report/report_connection.h"
#include "platform/report/report_error.h"
#include "platform/report/report_sql.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

QString queryLayoutText(const QString& sql)
{
    QString escaped = sql;
    // The ampersand first, so that a literal "&lt;" in the SQL comes back as itself.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return QStringLiteral("<ActiveQueryBuilderLayout><SQL>") + escaped + QStringLiteral("</SQL></ActiveQueryBuilderLayout>");
}

void checkReportQuery(Connection& reportConnection, const QString& sql, const QDateTime& now)
{
    QString text = report::InsertDateInQuery(ConvertSqlDialect(sql, reportConnection.engine()), now, now).trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    if (text.isEmpty())
        throw report::engineError(Msg::ReportSqlNotAQuery, {sql});
    // Taken as a sub-query, a text holding more than one statement no longer reads as one, and
    // the database checks names and syntax without reading a row.
    report::BoundSql probe;
    probe.sql = QStringLiteral("select * from (") + text + QStringLiteral("\n) probe where 1=0");
    Cursor q = report::runReportQuery(reportConnection, probe);
    q.next();
}

std::unique_ptr<Connection> openDesignerConnection(Context& ctx)
{
    if (!ReportIsAccess(ctx, ctx.activeUser()))
        throw report::engineError(Msg::NoReportRight, {});
    return report::openReportConnection(ctx.mainConnection());
}

} // namespace orv

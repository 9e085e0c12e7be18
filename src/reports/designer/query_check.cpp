#include "reports/designer/query_check.h"

#include "db/connection.h"
#include "db/sql_dialect.h"
#include "lang/message_ids.h"
#include "platform/report/report_connection.h"
#include "platform/report/report_error.h"
#include "platform/report/report_sql.h"
#include "reports/user_data.h"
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

QStringList checkReportQuery(Connection& reportConnection, const QString& sql, const QDateTime& now)
{
    QString text = report::InsertDateInQuery(ConvertSqlDialect(sql, reportConnection.engine()), now, now).trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    if (text.isEmpty())
        throw report::engineError(Msg::ReportSqlNotAQuery, {sql});
    // Taken as a sub-query, a text holding more than one statement no longer reads as one, and
    // the database checks names and syntax without reading a row.
    SqlStatement probe;
    probe.sql = QStringLiteral("select * from (") + text + QStringLiteral("\n) probe where 1=0");
    Cursor q = report::runReportQuery(reportConnection, probe);
    q.next();
    QStringList fields;
    for (int i = 0; i < q.columnCount(); ++i)
        fields << q.columnName(i);
    return fields;
}

std::unique_ptr<Connection> openDesignerConnection(Context& ctx)
{
    if (!ReportIsAccess(ctx, ctx.activeUser()))
        throw report::engineError(Msg::NoReportRight, {});
    return report::openReportConnection(ctx, report::SqlAuthor::User);
}

QStringList reportQueryFields(Context& ctx, const QString& stored)
{
    const std::unique_ptr<Connection> connection = openDesignerConnection(ctx);
    return checkReportQuery(*connection, GetSQLfromLayoutSQL(stored), ctx.now());
}

} // namespace orv

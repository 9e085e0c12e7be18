#include "platform/report/report_connection.h"

#include <QRegularExpression>

#include "db/connection.h"
#include "db/sql_dialect.h"
#include "platform/report/report_error.h"

namespace orv::report {

namespace {

// True for one statement that starts as a query: its code holds no ";" but a last one.
bool isOneQuery(const QString& sql)
{
    QString code;
    for (const SqlPiece& p : SplitSqlLiterals(sql))
        code += p.literal ? QStringLiteral("''") : p.text;
    code = code.trimmed();
    while (code.endsWith(QLatin1Char(';')))
        code = code.chopped(1).trimmed();
    if (code.contains(QLatin1Char(';')))
        return false;
    static const QRegularExpression start(QStringLiteral("^\\(*\\s*(select|with)\\b"), QRegularExpression::CaseInsensitiveOption);
    return start.match(code).hasMatch();
}

} // namespace

std::unique_ptr<Connection> openReportConnection(const Connection& main)
{
    auto c = std::make_unique<Connection>();
    if (!c->open(main.givenConnectionString()))
        throw Error(-1, c->lastErrorText(), QStringLiteral("Report"));
    if (c->isPostgres())
        c->execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    else
        c->execute(QStringLiteral("PRAGMA query_only = ON"));
    return c;
}

Cursor runReportQuery(Connection& reportConnection, const BoundSql& query)
{
    if (!isOneQuery(query.sql))
        throw engineError(Msg::ReportSqlNotAQuery, {query.sql});
    return reportConnection.query(query.sql, query.params);
}

} // namespace orv::report

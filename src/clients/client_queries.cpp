/*
 * Builds the SQL statements for the client list and the client selector from stored named queries,
 * binding the typed text as parameters.
 */
#include "clients/client_queries.h"

#include "common/text/like_pattern.h"
#include "db/error.h"
#include "session/named_sql.h"

namespace orv {

namespace {

QString namedText(Context& ctx, const QString& name)
{
    // A text of blanks alone counts as missing too.
    const QString text = GetSql(ctx, name);
    if (text.trimmed().isEmpty())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query %1 is missing.").arg(name));
    return text;
}

} // namespace

SqlStatement clientListQuery(Context& ctx)
{
    return inProcedure("DoMySelect", [&] { return SqlStatement{namedText(ctx, QStringLiteral("CliListQueryFull")), {}}; });
}

SqlStatement clientSelectorQuery(Context& ctx, const QString& typed)
{
    return inProcedure("DoMySelect", [&] {
        const QString pattern = QLatin1Char('%') + likeEscaped(typed) + QLatin1Char('%');
        // The condition is appended directly, so the named query must already end inside a where
        // clause. One pattern is bound three times, once per placeholder.
        return SqlStatement{namedText(ctx, QStringLiteral("CliListQueryNonClosed")) +
                            QStringLiteral("and((name_point like ? escape '\\')or(card_number like ? escape '\\')or(telefon like ? escape '\\'))"),
                        {pattern, pattern, pattern}};
    });
}

} // namespace orv

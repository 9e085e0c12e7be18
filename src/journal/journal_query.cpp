#include "journal/journal_query.h"

#include "db/error.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace orv {

namespace {
const QString kNamedQuery = QStringLiteral("NaklListQuery");
}

QString JournalQuery::countSql() const
{
    return QStringLiteral("select count(nakl_number) as count_nakl from (") + sql + QStringLiteral(") dd2");
}

std::optional<JournalQuery> JournalQuery::ordered(const QString& field, bool descending) const
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(field).hasMatch())
        return std::nullopt;
    const QString direction = descending ? QStringLiteral(" desc") : QString();
    JournalQuery out;
    out.sql = QStringLiteral("select * from (") + sql + QStringLiteral(") listed order by ") + field + direction + QStringLiteral(", nakl_number") + direction;
    out.params = params;
    return out;
}

std::optional<JournalQuery> JournalQuery::firstRows(const QString& field, bool descending, int rows) const
{
    std::optional<JournalQuery> first = ordered(field, descending);
    if (!first || rows <= 0)
        return std::nullopt;
    first->sql += QStringLiteral(" limit ?");
    first->params << rows;
    return first;
}

std::optional<JournalQuery> buildJournalQuery(Context& ctx, const JournalFilter& filter, const JournalScope& scope)
{
    if (!filter.startDate.isValid() || !filter.endDate.isValid())
        return std::nullopt;
    const QString listed = GetSql(ctx, kNamedQuery).trimmed();
    if (listed.isEmpty())
        throw errors::statementFailed(QStringLiteral("The named query %1 is missing.").arg(kNamedQuery));

    JournalQuery q;
    QStringList where{QStringLiteral("(date_utv>=? and date_utv<?)")};
    q.params << QDateTime(filter.startDate, QTime(0, 0)) << QDateTime(filter.endDate.addDays(1), QTime(0, 0));
    if (scope.point != 0) {
        where << QStringLiteral("(point1_number=?)");
        q.params << scope.point;
    } else if (scope.group != 0) {
        where << QStringLiteral("(cli_group_number=?)");
        q.params << scope.group;
    }
    const QList<int> types = admittedTypes(filter);
    if (!types.isEmpty()) {
        QStringList marks;
        for (const int type : types) {
            marks << QStringLiteral("?");
            q.params << type;
        }
        where << QStringLiteral("(nakl_type in (%1))").arg(marks.join(QLatin1Char(',')));
    }
    // A document counts once, whatever rights rows its department has for the user.
    q.sql = QStringLiteral("select main_query.* from (select union_query.* from (") + listed + QStringLiteral(") union_query where ") +
            where.join(QStringLiteral(" and ")) +
            QStringLiteral(") main_query where exists (select 1 from user_rights where user_rights.point_number=main_query.point1_number "
                           "and user_rights.user_number=?)");
    q.params << scope.user;
    return q;
}


QString documentPaymentsQuery(Context& ctx)
{
    return GetSql(ctx, QStringLiteral("UnionPaymentQuery")) + QStringLiteral(" where nakl1_number=?");
}

} // namespace orv

#include "journal/journal_query.h"

#include "journal/journal_view_rights.h"

#include "db/connection.h"
#include "db/error.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <QDateTime>
#include <QRegularExpression>
#include <limits>

namespace orv {

namespace {

const QString kNamedQuery = QStringLiteral("NaklListQuery");
// The department's name: the department order of the list.
const QString kDepartmentField = QStringLiteral("my_point");

// The conditions on a document's own columns, its period first, and their values.
std::pair<QStringList, QVariantList> documentWhere(const JournalQuery::Parts& parts)
{
    return {QStringList{parts.period} + parts.documentConditions, parts.periodParams + parts.documentParams};
}

// The statement over the named query, narrowed further by `narrowing` (a condition on the
// listed columns) when one is given. A document counts once, whatever rights rows its
// department has for the user.
JournalQuery statementOf(const JournalQuery::Parts& parts, const QString& narrowing = {})
{
    JournalQuery q;
    q.parts = parts;
    auto [where, params] = documentWhere(parts);
    q.params = params;
    if (parts.scope.point != 0) {
        where << QStringLiteral("(point1_number=?)");
        q.params << parts.scope.point;
    } else if (parts.scope.group != 0) {
        where << QStringLiteral("(cli_group_number=?)");
        q.params << parts.scope.group;
    }
    if (!narrowing.isEmpty())
        where << narrowing;
    q.sql = QStringLiteral("select main_query.* from (select union_query.* from (") + parts.listed + QStringLiteral(") union_query where ") +
            where.join(QStringLiteral(" and ")) +
            QStringLiteral(") main_query where exists (select 1 from user_rights where user_rights.point_number=main_query.point1_number "
                           "and user_rights.user_number=?)");
    q.params << parts.scope.user;
    return q;
}

// The departments whose documents the list may show: those of the scope the user has rights at.
std::pair<QString, QVariantList> departmentsOf(const JournalScope& scope)
{
    QString sql = QStringLiteral("select distinct user_rights.point_number from user_rights where user_rights.user_number=?");
    QVariantList params{scope.user};
    if (scope.point != 0) {
        sql += QStringLiteral(" and user_rights.point_number=?");
        params << scope.point;
    } else if (scope.group != 0) {
        sql += QStringLiteral(" and user_rights.point_number in (select point.point_number from point where point.cli_group_number=?)");
        params << scope.group;
    }
    return {sql, params};
}

// The first `rows` documents of every department of the list by number (`descending` from the
// highest), walked along the department's index one entry at a time: `walk` holds their numbers
// (and, taken 0, where each walk starts). A recursive query stands in for a lateral join, which
// the file database lacks. Each step is the next entry past the last, as a pair of department
// and number, that passes the document conditions (read from the index leaves), and stays in
// the department by a bound rather than an equality: so neither planner can take the
// documents' own key for the step, which would pass over the other departments' documents.
// A department that holds documents of kinds the list leaves out is walked kind by kind
// instead (the kind in the walk's row; none for a department walked whole), along the index of
// department, kind and number, a screen of each kind the conditions let through: its kinds are
// found by a skip from one to the next in that index, never by reading its documents.
std::pair<QString, QVariantList> departmentWalk(const JournalQuery::Parts& parts, bool descending, int rows)
{
    const QString start = descending ? QString::number(std::numeric_limits<int>::max()) : QStringLiteral("0");
    const QString past = descending ? QStringLiteral("<") : QStringLiteral(">");
    const QString within = descending ? QStringLiteral(">=") : QStringLiteral("<=");
    const QString direction = descending ? QStringLiteral(" desc") : QString();
    const auto [departments, departmentParams] = departmentsOf(parts.scope);
    const auto [conditions, conditionParams] = documentWhere(parts);
    const QString where = conditions.join(QStringLiteral(" and "));
    QVariantList params;

    // Which of the departments shown go kind by kind.
    QString narrowed;
    QVariantList narrowedParams;
    if (parts.kindsNarrowed) {
        narrowed = QStringLiteral("1=1");
    } else if (!parts.kindsHiddenAt.isEmpty()) {
        QStringList marks;
        for (const int point : parts.kindsHiddenAt) {
            marks << QStringLiteral("?");
            narrowedParams << point;
        }
        narrowed = QStringLiteral("shown.point_number in (%1)").arg(marks.join(QLatin1Char(',')));
    }

    QString sql = QStringLiteral("with recursive ");
    QString kindStarts;
    QString wholeOnly;
    if (!narrowed.isEmpty()) {
        // The kinds of each narrowed department, lowest first, one index entry each. A
        // department holding a kind the kind conditions (on the department and the kind alone)
        // leave out goes kind by kind, from each kind they let through; the others are walked
        // whole, as a walk passes over none of their documents for its kind.
        const QString kindConditions = parts.documentConditions.join(QStringLiteral(" and "));
        const QString kindsOf = QStringLiteral("(select walk_kinds.point_number as point1_number, walk_kinds.nakl_type as nakl_type from walk_kinds"
                                               " where walk_kinds.nakl_type is not null)");
        sql += QStringLiteral("walk_kinds(point_number, nakl_type) as ("
                              "select shown.point_number, (select v.nakl_type from nakl v where v.point1_number=shown.point_number"
                              " and v.nakl_type is not null order by v.point1_number, v.nakl_type limit 1) from (%1) shown where %2 "
                              "union all "
                              "select walk_kinds.point_number, (select v.nakl_type from nakl v where v.point1_number=walk_kinds.point_number"
                              " and v.nakl_type>walk_kinds.nakl_type order by v.point1_number, v.nakl_type limit 1) from walk_kinds where walk_kinds.nakl_type is not null), "
                              "kinds_left_out(point_number) as (select distinct left_out.point1_number from %3 left_out where not (%4)), ")
                   .arg(departments, narrowed, kindsOf, kindConditions);
        params << departmentParams << narrowedParams << parts.documentParams;
        kindStarts = QStringLiteral("union all select listed_kinds.point1_number, listed_kinds.nakl_type, %1, 0 from %2 listed_kinds"
                                    " where listed_kinds.point1_number in (select kinds_left_out.point_number from kinds_left_out) and %3 ")
                         .arg(start, kindsOf, kindConditions);
        wholeOnly = QStringLiteral(" where shown.point_number not in (select kinds_left_out.point_number from kinds_left_out)");
    }
    const QString wholeStarts = QStringLiteral("select shown.point_number, cast(null as integer), %1, 0 from (%2) shown%3 ").arg(start, departments, wholeOnly);
    params << departmentParams;
    if (!kindStarts.isEmpty())
        params << parts.documentParams;
    const QString wholeStep = QStringLiteral("(select v.nakl_number from nakl v where (v.point1_number, v.nakl_number)%1(walk.point_number, walk.nakl_number) "
                                             "and v.point1_number%2walk.point_number and %3 order by v.point1_number%4, v.nakl_number%4 limit 1)")
                                  .arg(past, within, where, direction);
    const QString kindStep = QStringLiteral("(select v.nakl_number from nakl v where v.point1_number=walk.point_number and v.nakl_type=walk.nakl_type "
                                            "and v.nakl_number%1walk.nakl_number and %2 order by v.point1_number%3, v.nakl_type%3, v.nakl_number%3 limit 1)")
                                 .arg(past, where, direction);
    sql += QStringLiteral("walk(point_number, nakl_type, nakl_number, taken) as (%1%2"
                          "union all "
                          "select walk.point_number, walk.nakl_type, %3, walk.taken+1 "
                          "from walk where walk.nakl_number is not null and walk.taken<?) ")
               .arg(wholeStarts, kindStarts,
                    narrowed.isEmpty() ? wholeStep : QStringLiteral("case when walk.nakl_type is null then %1 else %2 end").arg(wholeStep, kindStep));
    params << conditionParams;
    if (!narrowed.isEmpty())
        params << conditionParams;
    params << rows;
    return {sql, params};
}

} // namespace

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
    out.parts = parts;
    return out;
}

JournalQuery JournalQuery::periodProbe(int rows) const
{
    // Ordered by the date so that both planners take the date index, whose entries alone answer,
    // and stop one past the cap.
    JournalQuery probe;
    probe.sql = QStringLiteral("select count(*) from (select 1 from nakl where %1 order by date_utv limit ?) period_documents").arg(parts.period);
    probe.params = parts.periodParams;
    probe.params << kSortedPeriodScreens * rows + 1;
    probe.parts = parts;
    return probe;
}

JournalQuery::DepartmentRead JournalQuery::departmentRead(Connection& c, int rows) const
{
    const JournalQuery probe = periodProbe(rows);
    return c.scalar(probe.sql, probe.params).toInt() <= kSortedPeriodScreens * rows ? DepartmentRead::SortedPeriod : DepartmentRead::Walked;
}

std::optional<JournalQuery> JournalQuery::firstRows(const QString& field, bool descending, int rows, DepartmentRead read) const
{
    if (rows <= 0)
        return std::nullopt;
    std::optional<JournalQuery> first;
    if (field.compare(kDepartmentField, Qt::CaseInsensitive) == 0 && read == DepartmentRead::Walked) {
        const auto [walk, walkParams] = departmentWalk(parts, descending, rows);
        first = statementOf(parts, QStringLiteral("(nakl_number in (select walk.nakl_number from walk where walk.taken>0))")).ordered(field, descending);
        first->sql.prepend(walk);
        first->params = walkParams + first->params;
    } else {
        first = ordered(field, descending);
        if (!first)
            return std::nullopt;
    }
    first->sql += QStringLiteral(" limit ?");
    first->params << rows;
    return first;
}

std::optional<JournalQuery> JournalQuery::firstRows(Connection& c, const QString& field, bool descending, int rows) const
{
    if (rows <= 0)
        return std::nullopt;
    const bool byDepartment = field.compare(kDepartmentField, Qt::CaseInsensitive) == 0;
    return firstRows(field, descending, rows, byDepartment ? departmentRead(c, rows) : DepartmentRead::Walked);
}

std::optional<JournalQuery> buildJournalQuery(Context& ctx, const JournalFilter& filter, const JournalScope& scope)
{
    if (!filter.startDate.isValid() || !filter.endDate.isValid())
        return std::nullopt;
    JournalQuery::Parts parts;
    parts.listed = GetSql(ctx, kNamedQuery).trimmed();
    if (parts.listed.isEmpty())
        throw errors::statementFailed(QStringLiteral("The named query %1 is missing.").arg(kNamedQuery));
    parts.scope = scope;
    parts.period = QStringLiteral("(date_utv>=? and date_utv<?)");
    parts.periodParams << QDateTime(filter.startDate, QTime(0, 0)) << QDateTime(filter.endDate.addDays(1), QTime(0, 0));
    const QList<int> types = admittedTypes(filter);
    if (!types.isEmpty()) {
        QStringList marks;
        for (const int type : types) {
            marks << QStringLiteral("?");
            parts.documentParams << type;
        }
        parts.documentConditions << QStringLiteral("(nakl_type in (%1))").arg(marks.join(QLatin1Char(',')));
        parts.kindsNarrowed = true;
    }
    // The documents of kinds the user may not view at their department, on the document's own
    // columns: the first screen's walk goes kind by kind there, as it does under a kind filter.
    for (const HiddenDocumentKinds& hidden : documentKindsHiddenFrom(ctx, scope.user)) {
        QStringList points;
        for (const int point : hidden.points) {
            points << QStringLiteral("?");
            parts.documentParams << point;
        }
        QStringList types;
        for (const int type : hidden.types) {
            types << QStringLiteral("?");
            parts.documentParams << type;
        }
        parts.documentConditions << QStringLiteral("(not (point1_number in (%1) and nakl_type in (%2)))")
                                        .arg(points.join(QLatin1Char(',')), types.join(QLatin1Char(',')));
        parts.kindsHiddenAt << hidden.points;
    }
    return statementOf(parts);
}


QString documentPaymentsQuery(Context& ctx)
{
    return GetSql(ctx, QStringLiteral("UnionPaymentQuery")) + QStringLiteral(" where nakl1_number=?");
}

} // namespace orv

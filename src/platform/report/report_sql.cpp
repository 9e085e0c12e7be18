/*
 * Rewrites stored report SQL as text and builds the user's filter condition for it. The date and
 * currency functions are plain replacements that do not look at SQL structure, whereas the search
 * for WHERE skips literals and bracketed names. For the filter, filterKindsFromCondition yields
 * the kinds allowed, GetWhereInstruction turns the matching rows into terms with "?" marks, and
 * Insertfilterstring puts that condition behind the WHERE keywords found by whereEnds. Marks and
 * values are appended in step throughout, because they are matched by position alone.
 */
#include "platform/report/report_sql.h"

#include <QMap>
#include <QRegularExpression>

#include "db/connection.h"
#include "db/sql_dialect.h"
#include "platform/report/report_error.h"

namespace orv::report {

namespace {

// Replaces every occurrence of each column directly followed by each suffix character, in
// the order given (suffixes outer or inner as the caller's loops say).
QString replaceFollowed(QString s, const QString& column, const QString& twin, QChar suffix)
{
    // The suffix keeps longer names out: "cena_opt," matches but "cena_opt_dol," does not. What
    // stands before the column is not tested, so "t.cena_opt," becomes "t.cena_opt_dol,".
    return s.replace(column + suffix, twin + suffix, Qt::CaseInsensitive);
}

const QString kSuffixesMoney = QStringLiteral(",]) ;");
const QString kSuffixesPrice = QStringLiteral(" ,)];");

// The column that a filter row of each kind tests.
QString kindColumn(int kind)
{
    // Kinds 0, 2 and 6 test the same column under three table names, so the SQL being filtered
    // must use these very names. An unknown kind gives an empty text, which makes
    // GetWhereInstruction skip the row.
    static const char* const columns[] = {"point.Name_point", "cli_group_name", "point_1.Name_point", "ext_kat_name",
                                          "tovar_name",       "articl_name",    "point_2.Name_point"};
    return kind >= 0 && kind < 7 ? QLatin1String(columns[kind]) : QString();
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('$');
}

} // namespace

QList<KeywordPlace> keywordPlaces(const QString& sql, const QString& keyword)
{
    // Positions count from the start of the whole text and depth runs on across pieces. In "a
    // where (b where c)" the keyword "where" gives {2, 7, 0} and {11, 16, 1}.
    QList<KeywordPlace> places;
    const int length = int(keyword.size());
    int offset = 0;
    int depth = 0;
    for (const SqlPiece& piece : SplitSqlLiterals(sql)) {
        if (!piece.literal) {
            const QString& t = piece.text;
            bool bracketed = false;   // inside a [bracketed name]
            for (int i = 0; i < t.size(); ++i) {
                const QChar c = t.at(i);
                if (c == QLatin1Char('['))
                    bracketed = true;
                else if (c == QLatin1Char(']'))
                    bracketed = false;
                if (bracketed)
                    continue;
                if (c == QLatin1Char('('))
                    ++depth;
                else if (c == QLatin1Char(')'))
                    --depth;
                if (!QStringView(t).mid(i, length).startsWith(keyword, Qt::CaseInsensitive))
                    continue;
                const bool startOk = i == 0 || !isWordChar(t.at(i - 1));
                // Only neighbours within the same piece are tested, so a keyword that touches a
                // literal still counts as a whole word.
                const bool endOk = i + length >= t.size() || !isWordChar(t.at(i + length));
                if (startOk && endOk)
                    places.push_back({offset + i, offset + i + length, depth});
            }
        }
        // Literal pieces are not searched but must still be counted, or every later position would
        // be too small.
        offset += piece.text.size();
    }
    return places;
}

QList<int> whereEnds(const QString& sql)
{
    QList<int> ends;
    for (const KeywordPlace& p : keywordPlaces(sql, QStringLiteral("where")))
        if (p.start > 0)
            ends << p.end;
    return ends;
}

QString InsertDateInQuery(const QString& sql, const QDateTime& start, const QDateTime& end)
{
    QString s = sql;
    s.replace(QLatin1String("@start_date@"), Connection::sqlDateLiteral(start), Qt::CaseInsensitive);
    s.replace(QLatin1String("@end_date@"), Connection::sqlDateLiteral(end), Qt::CaseInsensitive);
    return s;
}

QString ChangeCurrencySql(const QString& sql, int currencyFlag)
{
    if (currencyFlag != -1)
        return sql;
    static const char* const twins[][2] = {{"cena_opt", "cena_opt_dol"}, {"cena_rozn", "cena_dol"},   {"cena_rozn_after", "cena_dol_after"},
                                           {"kredit", "kredit_dol"},     {"sum_rozn", "sum_dol"},     {"sum_opl", "sum_opl_dol"},
                                           {"sum_opt", "sum_opt_dol"},   {"nakl_rash", "nakl_rash_dol"}, {"sum_skid", "sum_skid_dol"}};
    QString s = sql;
    // No twin followed by a suffix is itself a column to replace, so the order of the loops does
    // not matter and a second pass changes nothing.
    for (QChar suffix : kSuffixesMoney)
        for (const auto& t : twins)
            s = replaceFollowed(s, QLatin1String(t[0]), QLatin1String(t[1]), suffix);
    return s;
}

QString ChangePriceCurrencySql(const QString& sql, int currencyFlag)
{
    if (currencyFlag != -1)
        return sql;
    static const char* const columns[] = {"cena_rozn_sprav", "cena_rozn2", "cena_rozn3", "cena_rozn4", "cena_rozn5"};
    QString s = sql;
    for (const char* column : columns)
        for (QChar suffix : kSuffixesPrice)
            s = replaceFollowed(s, QLatin1String(column), QLatin1String(column) + QLatin1String("_dol"), suffix);
    return s;
}

QString ChangeVzrCurrencySql(const QString& sql, int currencyFlag)
{
    if (currencyFlag != -1)
        return sql;
    QString s = sql;
    // The result contains the searched name again, so run this once per text: a second pass would
    // give "sum_vzr_dol_dol".
    return s.replace(QLatin1String("sum_vzr"), QLatin1String("sum_vzr_dol"), Qt::CaseInsensitive);
}

QString& AddNoLockHints(QString& sql)
{
    return sql;
}

FilterKinds filterKindsFromCondition(const QString& condition)
{
    QString c = condition;
    c.remove(QRegularExpression(QStringLiteral("[\\s()]")));
    c = c.toLower();
    if (c.isEmpty())
        return std::nullopt;
    static const QRegularExpression anyOf(QStringLiteral("^field_name=[0-6](orfield_name=[0-6])*$"));
    static const QRegularExpression noneOf(QStringLiteral("^field_name<>[0-6](andfield_name<>[0-6])*$"));
    static const QRegularExpression digit(QStringLiteral("[0-6]"));
    QSet<int> named;
    // The digits are gathered before the form is checked, but they are used only once a pattern
    // has matched the whole text, when each digit is a kind number. "(field_name = 1) or
    // (field_name = 4)" gives {1, 4}.
    for (auto it = digit.globalMatch(c); it.hasNext();)
        named.insert(it.next().captured().toInt());
    if (anyOf.match(c).hasMatch())
        return named;
    if (noneOf.match(c).hasMatch()) {
        // "field_name<>0 and field_name<>6" gives {1, 2, 3, 4, 5}. Excluding all seven kinds gives
        // an empty set, which admits no row, unlike nullopt, which admits all.
        QSet<int> rest;
        for (int k = 0; k < 7; ++k)
            if (!named.contains(k))
                rest.insert(k);
        return rest;
    }
    throw engineError(Msg::ReportFilterKindsRefused, {condition});
}

SqlStatement GetWhereInstruction(Connection& filter, const QString& prefix, const QString& suffix, const FilterKinds& kinds)
{
    // One read of the whole filter; the groups (kind, include or exclude) come in key order and
    // the rows of a group in the order they were entered.
    struct Group {
        QStringList terms;
        QVariantList values;
    };
    QMap<QPair<int, int>, Group> groups;
    Cursor rows = filter.query(QStringLiteral("select field_name, incl_excl, field_value from current_filter"
                                              " order by field_name, incl_excl, report_filter_number"));
    while (rows.next()) {
        const int kind = rows.value(0).toInt();
        const int inclExcl = rows.value(1).toInt();
        const QString value = rows.value(2).toString();
        const QString column = kindColumn(kind);
        if (value.isEmpty() || column.isEmpty() || (kinds && !kinds->contains(kind)))
            continue;
        // The group is created only after the row has passed the tests, so no group is ever
        // without terms and no empty parentheses reach the SQL.
        Group& g = groups[{kind, inclExcl}];
        // The pattern is taken as typed, with % and _ as its only wildcards: a backslash is
        // a plain character on both engines.
        const QString test = column + QStringLiteral(" like ? escape '\\'");
        g.terms << (inclExcl == 0 ? QStringLiteral("(%1)").arg(test) : QStringLiteral("(not (%1))").arg(test));
        // Doubled because the test names the backslash as its escape character: a single typed one
        // is sent as two and matches one.
        g.values << QString(value).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    }
    SqlStatement out;
    QString conditions;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (!conditions.isEmpty())
            conditions += QLatin1String(" and ");
        // A row needs to match just one include pattern but must miss every exclude pattern;
        // joined by "or", two different excludes would let nearly everything through.
        const QString joint = it.key().second == 0 ? QStringLiteral(" or ") : QStringLiteral(" and ");
        conditions += QLatin1String(" (") + it->terms.join(joint) + QLatin1String(") ");
        out.params += it->values;
    }
    // Without conditions the prefix and suffix are left out too, and the empty text tells
    // Insertfilterstring that there is nothing to insert.
    if (!conditions.isEmpty())
        out.sql = QLatin1Char(' ') + prefix + QLatin1Char('(') + conditions + QLatin1Char(')') + suffix + QLatin1Char(' ');
    return out;
}

SqlStatement Insertfilterstring(Connection& filter, const QString& sql, bool lastWhereOnly, const FilterKinds& kinds)
{
    if (sql.isEmpty())
        return {sql, {}};
    const SqlStatement condition = GetWhereInstruction(filter, QString(), QStringLiteral("and"), kinds);
    if (condition.sql.isEmpty())
        return {sql, {}};
    // These positions refer to the original text, so the loop copies from sql into out rather than
    // inserting in place, which would shift the later ones.
    QList<int> ends = whereEnds(sql);
    if (lastWhereOnly && !ends.isEmpty())
        ends = {ends.last()};
    SqlStatement out;
    int from = 0;
    for (int end : ends) {
        out.sql += sql.mid(from, end - from) + condition.sql;
        // Each inserted copy brings its own marks, so the values are repeated: two WHEREs and
        // three filter values make six parameters.
        out.params += condition.params;
        from = end;
    }
    out.sql += sql.mid(from);
    return out;
}

} // namespace orv::report

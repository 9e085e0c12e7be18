/*
 * Builds the SQL for the goods windows around the stored catalogue query, with parameters kept in
 * the same order as their placeholders. For the selector, selectorWhere makes the condition,
 * selectorList wraps the catalogue with stock sums and appends that condition, and rowCountOf can
 * wrap the result to count it. goodsListQuery takes a shorter way and adds its condition straight
 * to the catalogue text.
 */
#include "catalog/goods_query.h"

#include "common/goods/categories.h"
#include "common/text/like_pattern.h"
#include "db/error.h"
#include "session/named_sql.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kQueryName = QStringLiteral("TovarListQuery");
constexpr int kProductionItem = 1;

// A blank text is refused here, since embedding it would only show up later as a syntax error in
// the finished statement.
QString catalogueText(Context& ctx)
{
    const QString text = GetSql(ctx, kQueryName);
    if (text.trimmed().isEmpty())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query %1 is missing.").arg(kQueryName));
    return text;
}

// The first condition opens the clause and later ones are joined with "and", so callers can add
// theirs without knowing what came before. A condition containing "or" needs its own parentheses.
void addCondition(SqlStatement& where, const QString& condition)
{
    where.sql += where.sql.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    where.sql += condition;
}

} // namespace

SqlStatement selectorWhere(Context& ctx, const SelectorFilter& filter)
{
    return inProcedure("DoMySelect", [&] {
        SqlStatement where;
        if (!filter.text.isEmpty()) {
            // The category's own path, or a path below it: a sibling whose name merely begins
            // with the same letters ("\Tea" and "\Tea bags") is not below it.
            const QString path = filter.category > 0 ? GetExtKatName(ctx, filter.category) : QString();
            // An empty path adds no category condition, so the text is then searched for in the
            // whole catalogue.
            if (!path.isEmpty()) {
                addCondition(where, QStringLiteral("((e_kat_name = ?) or (e_kat_name like ? escape '\\'))"));
                where.params << path << likeEscaped(path + QLatin1Char('\\')) + QLatin1Char('%');
            }
            // The same pattern is bound twice, once for the name and once for the article.
            const QString pattern = QLatin1Char('%') + likeEscaped(filter.text) + QLatin1Char('%');
            addCondition(where, QStringLiteral("((tovar_name like ? escape '\\') or (articul like ? escape '\\'))"));
            where.params << pattern << pattern;
        } else if (filter.category != 0) {
            addCondition(where, QStringLiteral("(kat_number = ?)"));
            where.params << filter.category;
        }
        if (filter.productionOnly) {
            addCondition(where, QStringLiteral("(tovar_type = ?)"));
            where.params << kProductionItem;
        }
        return where;
    });
}

SqlStatement selectorList(Context& ctx, int pointNumber, const SqlStatement& where)
{
    return inProcedure("tovar_list_reqv", [&] {
        SqlStatement list;
        // The catalogue becomes the subquery tsq, so the where clause must use the column names it
        // outputs, not those of its inner tables.
        list.sql = QStringLiteral("select tsq.*, reestr_sum.sum_kol from (") + catalogueText(ctx) +
                   QStringLiteral(") tsq left join (select reestr.tovar_number, sum(reestr.kol) as sum_kol from reestr");
        if (pointNumber > 0) {
            // This placeholder stands before those of the where clause, so its value must be bound
            // first; where.params are appended at the end.
            list.sql += QStringLiteral(" where reestr.point_number = ?");
            list.params << pointNumber;
        }
        // Zero sums are dropped inside the subquery, and the left join turns them into Null. The
        // same test in the outer where clause would remove the items themselves.
        list.sql += QStringLiteral(" group by reestr.tovar_number having sum(reestr.kol) <> 0) reestr_sum"
                                   " on tsq.tovar_number = reestr_sum.tovar_number") +
                    where.sql;
        list.params += where.params;
        return list;
    });
}

SqlStatement rowCountOf(const SqlStatement& list)
{
    // The list's parameters are passed on unchanged because the wrapping adds no placeholder.
    return {QStringLiteral("select count(tovar_number) as tovar_count from (") + list.sql + QStringLiteral(") dd"), list.params};
}

SqlStatement goodsListQuery(Context& ctx, int category)
{
    return inProcedure("DoMySelect", [&] {
        SqlStatement list{catalogueText(ctx), {}};
        if (category != 0) {
            // Appended to the catalogue text itself, so that text must have the table tovar in
            // scope and end where a where clause can follow.
            list.sql += QStringLiteral(" where (tovar.kat_number = ?)");
            list.params << category;
        }
        return list;
    });
}

} // namespace orv

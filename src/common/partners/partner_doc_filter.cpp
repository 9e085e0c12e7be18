/*
 * Turns filter entries into two pieces of SQL for a query over nakl: the joins and the condition
 * that reads them. Both have to go into the same statement, since the condition names the aliases
 * point, point_2 and articl. Column texts come from a fixed table; the entries' values travel
 * separately as bound parameters.
 */
#include "common/partners/partner_doc_filter.h"

#include <QStringList>

namespace orv {

namespace {

struct FieldSql {
    PartnerDocFilter::Field field;
    const char* column;
    bool pattern;   // compared by LIKE, else by equality
};

// The row order here is the order of the groups in the condition. A name column must use an alias
// that joins() declares.
constexpr FieldSql kFields[] = {
    {PartnerDocFilter::Field::DepartmentName, "point.name_point", true},
    {PartnerDocFilter::Field::AgentName, "point_2.name_point", true},
    {PartnerDocFilter::Field::ArticleName, "articl.articl_name", true},
    {PartnerDocFilter::Field::DepartmentNumber, "nakl.point1_number", false},
    {PartnerDocFilter::Field::AgentNumber, "nakl.agent_number", false},
    {PartnerDocFilter::Field::ArticleNumber, "nakl.articl_number", false},
};

} // namespace

QString PartnerDocFilter::joins() const
{
    if (isEmpty())
        return {};
    // The left joins keep a document that has no agent or article, which an exclusion must let
    // through; the inner join drops one whose department has no point row.
    return QStringLiteral(" inner join point on point.point_number = nakl.point1_number"
                          " left join point point_2 on point_2.point_number = nakl.agent_number"
                          " left join articl on articl.articl_number = nakl.articl_number");
}

QString PartnerDocFilter::condition(QVariantList& params) const
{
    QStringList groups;
    for (const FieldSql& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        QStringList included;
        QStringList excluded;
        for (const Entry& e : entries) {
            if (e.field != f.field)
                continue;
            // coalesce keeps an exclusion from turning null: with no agent_number and 7 excluded,
            // coalesce(null, 0) = 7 is false, so not (...) is true and the document stays. A plain
            // null = 7 would drop it.
            const QString test = f.pattern ? QStringLiteral("coalesce(%1, '') like ?").arg(column)
                                           : QStringLiteral("coalesce(%1, 0) = ?").arg(column);
            if (e.exclude) {
                excluded << QStringLiteral("not (") + test + QLatin1Char(')');
            } else {
                // A missing agent or article never matches an included value.
                included << QStringLiteral("(%1 is not null and %2)").arg(column, test);
            }
        }
        // Marks are numbered by position, so the values go in the order the text names them.
        for (const Entry& e : entries)
            if (e.field == f.field && !e.exclude)
                params << (f.pattern ? QVariant(e.value.toString()) : QVariant(e.value.toInt()));
        for (const Entry& e : entries)
            if (e.field == f.field && e.exclude)
                params << (f.pattern ? QVariant(e.value.toString()) : QVariant(e.value.toInt()));
        if (!included.isEmpty())
            groups << QLatin1Char('(') + included.join(QStringLiteral(" or ")) + QLatin1Char(')');
        if (!excluded.isEmpty())
            groups << QLatin1Char('(') + excluded.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    if (groups.isEmpty())
        return {};
    return QStringLiteral(" and ") + groups.join(QStringLiteral(" and "));
}

} // namespace orv

/*
 * Moves filter conditions between the working filter (current_filter) and the saved templates, and
 * supplies the query texts for the screens that edit them. Saving copies the working rows into
 * report_filter_list, and makeCurrent copies them back, both in row order. Public methods that run
 * several changes hold one transaction, while the private copy relies on its caller's. The free
 * functions at the end run nothing; they hand back SQL for others to bind and run.
 */
#include "reports/report_filter_store.h"

#include "common/row_insert.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "db/transaction.h"

namespace orv {

// No levels give just "%", which matches any text.
QString categoryPathPattern(const QStringList& levels)
{
    QString pattern;
    for (const QString& level : levels)
        pattern += QLatin1Char('\\') + level;
    return pattern + QLatin1Char('%');
}

namespace {

// Reads by position, so the select must name the kind, the value and the exclusion mark in that
// order. A null mark reads as 0, which keeps the matching rows.
QList<FilterRow> readRows(Connection& c, const QString& sql, const QVariantList& params)
{
    QList<FilterRow> rows;
    Cursor q = c.query(sql, params);
    while (q.next())
        rows << FilterRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
    return rows;
}

} // namespace

QList<FilterRow> ReportFilterStore::currentRows()
{
    // In current_filter the column report_filter_number is the key of the row itself, not the
    // number of a template; deleteCurrent takes these keys.
    return readRows(m_filter, QStringLiteral("select field_name, field_value, incl_excl from current_filter order by report_filter_number"), {});
}

QList<FilterRow> ReportFilterStore::templateRows(int templateNumber)
{
    // Here report_filter_number is the template the row belongs to, and filter_list_id gives the
    // order.
    return readRows(m_filter,
                    QStringLiteral("select field_name, field_value, incl_excl from report_filter_list where report_filter_number=? order by filter_list_id"),
                    {templateNumber});
}

QList<FilterTemplate> ReportFilterStore::templates(int report)
{
    QList<FilterTemplate> out;
    Cursor q = m_filter.query(QStringLiteral("select report_filter_number, report_filter_name from report_filter where report_number=?"
                                             " order by report_filter_number"),
                              {report});
    while (q.next())
        out << FilterTemplate{q.value(0).toInt(), q.value(1).toString(), report};
    return out;
}

bool ReportFilterStore::currentIsEmpty()
{
    return m_filter.scalar(QStringLiteral("select count(*) from current_filter")).toInt() == 0;
}

// Replaces rather than adds: the old rows go first, so saving twice leaves no duplicates. It opens
// no transaction, so a caller must hold one or a failed insert would lose the old rows.
void ReportFilterStore::copyCurrentInto(int templateNumber)
{
    m_filter.execute(QStringLiteral("delete from report_filter_list where report_filter_number=?"), {templateNumber});
    // A null mark is stored as 0. The order by feeds the rows in working order, which templateRows
    // reads back through filter_list_id.
    m_filter.execute(QStringLiteral("insert into report_filter_list (report_filter_number, field_name, field_value, incl_excl)"
                                    " select ?, field_name, field_value, coalesce(incl_excl, 0) from current_filter order by report_filter_number"),
                     {templateNumber});
}

int ReportFilterStore::newTemplate(int report, const QString& name)
{
    Transaction t(m_filter);
    const int number = insertRow(m_filter, QStringLiteral("report_filter"), QStringLiteral("report_filter_number"),
                                 {{QStringLiteral("report_filter_name"), name}, {QStringLiteral("report_number"), report}});
    // Shares the transaction with the insert, so a failure cannot empty the working filter without
    // leaving the new template.
    m_filter.execute(QStringLiteral("delete from current_filter"));
    t.commit();
    return number;
}

bool ReportFilterStore::saveTemplate(int templateNumber)
{
    Transaction t(m_filter);
    // Tested before the copy, whose delete would otherwise wipe the template's rows. Leaving here
    // commits nothing, and nothing has been written.
    if (currentIsEmpty())
        return false;
    copyCurrentInto(templateNumber);
    t.commit();
    return true;
}

int ReportFilterStore::saveTemplateAs(int report, const QString& name)
{
    Transaction t(m_filter);
    // Tested before the insert, so no template without rows is left behind.
    if (currentIsEmpty())
        return 0;
    const int number = insertRow(m_filter, QStringLiteral("report_filter"), QStringLiteral("report_filter_number"),
                                 {{QStringLiteral("report_filter_name"), name}, {QStringLiteral("report_number"), report}});
    copyCurrentInto(number);
    t.commit();
    return number;
}

void ReportFilterStore::deleteTemplate(int templateNumber)
{
    Transaction t(m_filter);
    // The rows go before the template they refer to, an order that also suits a foreign key
    // between the tables.
    m_filter.execute(QStringLiteral("delete from report_filter_list where report_filter_number=?"), {templateNumber});
    m_filter.execute(QStringLiteral("delete from report_filter where report_filter_number=?"), {templateNumber});
    t.commit();
}

void ReportFilterStore::makeCurrent(int templateNumber)
{
    Transaction t(m_filter);
    m_filter.execute(QStringLiteral("delete from current_filter"));
    // A number that matches no rows inserts nothing, which leaves the filter emptied by the delete
    // above.
    m_filter.execute(QStringLiteral("insert into current_filter (field_name, field_value, incl_excl)"
                                    " select field_name, field_value, incl_excl from report_filter_list where report_filter_number=?"
                                    " order by filter_list_id"),
                     {templateNumber});
    t.commit();
}

void ReportFilterStore::emptyCurrent()
{
    m_filter.execute(QStringLiteral("delete from current_filter"));
}

void ReportFilterStore::addCurrent(const FilterRow& row)
{
    m_filter.execute(QStringLiteral("insert into current_filter (field_name, field_value, incl_excl) values (?, ?, ?)"),
                     {row.kind, row.value, row.inclExcl});
}

void ReportFilterStore::deleteCurrent(const QList<int>& keys)
{
    // One transaction for the whole list, so the chosen rows go together or not at all. A key that
    // matches no row deletes nothing.
    Transaction t(m_filter);
    for (int key : keys)
        m_filter.execute(QStringLiteral("delete from current_filter where report_filter_number=?"), {key});
    t.commit();
}


// The number is cast unchecked; a value outside the enum reaches the default and gives the empty
// statement. Locations and agents share the point table and are told apart by post.
SqlStatement filterValueListQuery(int kind, int user)
{
    switch (FilterKind(kind)) {
    case FilterKind::Location:
        return {QStringLiteral("select point.name_point from point inner join user_rights on point.point_number=user_rights.point_number"
                               " where point.post=0 and user_rights.user_number=? order by point.name_point"),
                {user}};
    case FilterKind::CommercialAgent: return {QStringLiteral("select name_point from point where post<>0 and comm_agent<>0 order by name_point"), {}};
    case FilterKind::Article: return {QStringLiteral("select articl_name from articl where closed=0 order by articl_name"), {}};
    case FilterKind::ClientGroup: return {QStringLiteral("select cli_group_name from cli_group order by cli_group_name"), {}};
    default: return {};
    }
}

QString filterTemplatesQuery()
{
    // The report number is left as a placeholder for the caller to bind.
    return QStringLiteral("select report_filter_number, report_filter_name, report_number from report_filter where report_number=? order by report_filter_number");
}

QString currentFilterQuery()
{
    // Unlike currentRows this also selects the key, which deleteCurrent needs to name a row.
    return QStringLiteral("select report_filter_number, field_name, field_value, incl_excl from current_filter order by report_filter_number");
}

} // namespace orv

#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "db/statement.h"

namespace orv {

class Connection;

// The kinds of a report filter row, as stored in field_name.
enum class FilterKind { Location = 0, ClientGroup, Client, Category, GoodsItem, Article, CommercialAgent };
constexpr int kFilterKindCount = 7;

// One condition of the working filter or of a template: the kind, the LIKE pattern and whether
// the matching rows are left out (any value but 0 leaves them out).
struct FilterRow {
    int kind = 0;
    QString value;
    int inclExcl = 0;
    bool operator==(const FilterRow&) const = default;
};

// The pattern of a category and every category below it, from the names of its levels, top
// first: "\Food\Dairy%", as the categories' full names (ext_kat_name) begin.
QString categoryPathPattern(const QStringList& levels);

// The values a filter row of that kind offers in its drop-down, one column of names; an empty
// statement for the kinds picked from a window (clients, categories, goods). Locations are the
// user's departments.
SqlStatement filterValueListQuery(int kind, int user);

// The report's templates (report_number bound), in the order they were made.
QString filterTemplatesQuery();
// The working filter as its grid edits it, in the order the rows were added.
QString currentFilterQuery();

// A saved filter of one report.
struct FilterTemplate {
    int number = 0;
    QString name;
    int report = 0;
};

// The workstation's report filter database: the working filter the report engine reads at
// every run (current_filter) and the named templates of each report (report_filter with its
// rows in report_filter_list). Every change that copies rows is one transaction, so a failure
// leaves the tables as they were before it.
class ReportFilterStore {
public:
    explicit ReportFilterStore(Connection& filter) : m_filter(filter) {}

    QList<FilterRow> currentRows();
    QList<FilterRow> templateRows(int templateNumber);
    // The report's templates in the order they were made.
    QList<FilterTemplate> templates(int report);

    // A new empty template of the report; the working filter is emptied. Answers its number.
    int newTemplate(int report, const QString& name);
    // The template's rows become a copy of the working filter. False (nothing changed) when the
    // working filter is empty.
    bool saveTemplate(int templateNumber);
    // A new template of the report holding a copy of the working filter; none (0) when the
    // working filter is empty.
    int saveTemplateAs(int report, const QString& name);
    // The template and its rows go; the working filter stays.
    void deleteTemplate(int templateNumber);
    // The working filter becomes a copy of the template's rows (emptied when it has none or
    // when the number is 0).
    void makeCurrent(int templateNumber);
    void emptyCurrent();
    void addCurrent(const FilterRow& row);
    // The working filter's rows of these keys go.
    void deleteCurrent(const QList<int>& keys);

private:
    bool currentIsEmpty();
    void copyCurrentInto(int templateNumber);

    Connection& m_filter;
};

} // namespace orv

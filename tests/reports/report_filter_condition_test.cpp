// The working filter as the report runs it: the condition the engine puts into a report's SQL
// selects exactly the rows a user means, on both engines, whatever the values hold.
#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/cursor.h"
#include "db/sql_dialect.h"
#include "platform/report/report_sql.h"
#include "reports/report_filter_store.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"

namespace orv::test {
namespace {

// Fixture that takes a filter the whole way: it stores the rows, lets the engine turn them into
// SQL and hands back the tags of the rows that pass.
class FilterConditionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked about here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The columns the kinds test, typed as the books type them.
        TableDef t{QStringLiteral("fx"),
                   {{QStringLiteral("tag"), ColumnType::Integer},
                    {QStringLiteral("name_point"), ColumnType::Text, 255},
                    {QStringLiteral("cli_group_name"), ColumnType::Text, 255},
                    {QStringLiteral("ext_kat_name"), ColumnType::Memo},
                    {QStringLiteral("tovar_name"), ColumnType::Text, 255},
                    {QStringLiteral("articl_name"), ColumnType::Text, 255}},
                   {},
                   {}};
        db().execute(createTableSql(t, engine()));
        // Tags 4 and 5 are near misses: \Foodstuff and \Food_Dairy match \Food% but must stay out
        // of \Food\Dairy%. The mixed case of the Cyrillic names serves the comparisons that ignore
        // case.
        const QList<QVariantList> rows{
            {1, "Main store", "Wholesale", "\\Food\\Dairy", QString::fromUtf8("Молоко"), "Rent"},
            {2, "Shop 2", "Retail", "\\Food\\Dairy\\Cheese", QString::fromUtf8("СЫР твёрдый"), "Salary"},
            {3, "Shop 2", "Retail", "\\Food\\Drinks", "Baker's bread", "Rent"},
            {4, "Main store", "Wholesale", "\\Foodstuff", "water", "Rent"},
            {5, "Main store", "Wholesale", "\\Food_Dairy", "Ice", "Salary"},
        };
        for (const QVariantList& r : rows)
            db().execute(QStringLiteral("insert into fx values (?, ?, ?, ?, ?, ?)"), r);
    }
    // The tags the report's SQL gives under the working filter.
    QList<int> selected(const QList<FilterRow>& filter)
    {
        ReportFilterStore store(ctx().local(LocalDatabase::Filter));
        // The cases run one after another on the same filter database and addCurrent adds to what
        // is there, so the rows of the previous case must go first.
        store.emptyCurrent();
        for (const FilterRow& r : filter)
            store.addCurrent(r);
        // The client's and the agent's names are those of the row's own department here.
        const QString sql = QStringLiteral("select point.tag from fx point"
                                           " inner join (select tag as t1, name_point from fx) point_1 on point_1.t1=point.tag"
                                           " inner join (select tag as t2, name_point from fx) point_2 on point_2.t2=point.tag"
                                           " where 1=1 order by point.tag");
        // The select above joins fx to itself one to one by tag, so the joins neither drop nor
        // repeat a row and only the filter can shorten the result. The sort lets the lists be
        // compared element by element.
        const SqlStatement b = report::Insertfilterstring(ctx().local(LocalDatabase::Filter), sql, true);
        QList<int> tags;
        // Only the SQL text goes through the dialect conversion; b.params is bound beside it.
        Cursor c = db().query(ConvertSqlDialect(b.sql, engine()), b.params);
        while (c.next())
            tags << c.value(0).toInt();
        return tags;
    }
};

TEST_P(FilterConditionTest, TheWorkingFilterSelectsWhatTheUserMeans)
{
    const int in = 0;
    const int out = -1;
    struct Case {
        const char* name;
        QList<FilterRow> filter;
        QList<int> tags;
    };
    // Traced for the two excludes: Rent takes out 1, 3 and 4, Salary takes out 2 and 5, so nothing
    // is left; joined by "or" they would let every row pass. For the different kinds, Shop 2 gives
    // 2 and 3, and Rent then keeps 3.
    const std::vector<Case> cases{
        {"empty filter", {}, {1, 2, 3, 4, 5}},
        {"category path with its subcategories, backslash literal", {{3, "\\Food\\Dairy%", in}}, {1, 2}},
        {"category path left out", {{3, "\\Food\\Dairy%", out}}, {3, 4, 5}},
        {"include and exclude of one kind", {{3, "\\Food%", in}, {3, "\\Food\\Drinks%", out}}, {1, 2, 4, 5}},
        {"includes of one kind are alternatives", {{0, "Main store", in}, {0, "shop 2", in}}, {1, 2, 3, 4, 5}},
        {"excludes of one kind must all fail", {{5, "Rent", out}, {5, "salary", out}}, {}},
        {"different kinds must all hold", {{0, "Shop 2", in}, {5, "Rent", in}}, {3}},
        {"lower case Cyrillic finds upper case", {{4, QString::fromUtf8("сыр%"), in}}, {2}},
        {"upper case Cyrillic finds lower case", {{4, QString::fromUtf8("МОЛОКО"), in}}, {1}},
        {"an empty value adds no test", {{4, "", in}, {4, "water", in}, {4, QString(), in}}, {4}},
        {"apostrophe as typed", {{4, "Baker's%", in}}, {3}},
        {"client group and agent kinds", {{1, "retail", in}, {6, "Shop%", in}}, {2, 3}},
        {"a value that looks like SQL is a pattern", {{4, "x' or '1'='1", in}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selected(c.filter), c.tags) << c.name;
}

ORV_ON_BOTH_ENGINES(FilterConditionTest);

} // namespace
} // namespace orv::test

/*
 * Checks how a report's SQL text is adapted before it runs. The rewrite tests compare plain
 * strings: period dates, currency column names and kind conditions. The filter tests first store
 * rows in current_filter of the local Filter database, then have them turned into a condition with
 * ? marks plus a list of values in the same order. The last of them also runs the finished
 * statement on the main database, to show which names it really selects.
 */
#include <gtest/gtest.h>

#include "db/sql_dialect.h"
#include "platform/report/report_sql.h"
#include "goods_table.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

namespace orv::report::test {
namespace {

using orv::test::DbTest;

struct Rewrite {
    const char* name;
    QString in;
    QString out;
};

// Compares with EXPECT rather than ASSERT, so one mismatch doesn't hide the later cases; the case
// name tells which one failed. Taking op as a function lets the callers' lambdas fix the extra
// arguments, such as the dates or the currency flag.
void expectAll(const std::vector<Rewrite>& cases, const std::function<QString(const QString&)>& op)
{
    for (const Rewrite& c : cases)
        EXPECT_EQ(op(c.in), c.out) << c.name;
}

TEST(ReportSqlRewrite, PeriodPlaceholdersBecomeDateLiterals)
{
    // The end carries 23:59:59 so that d <= @end_date@ takes in the whole last day. The
    // placeholders stand bare in the query, and the rewrite supplies the quotes.
    const QDateTime start(QDate(2026, 1, 31), QTime(0, 0));
    const QDateTime end(QDate(2026, 2, 28), QTime(23, 59, 59));
    expectAll({{"both", "where d >= @start_date@ and d <= @end_date@", "where d >= '2026-01-31 00:00:00' and d <= '2026-02-28 23:59:59'"},
               {"capitals", "d=@START_DATE@", "d='2026-01-31 00:00:00'"},
               {"end only", "d<@end_date@", "d<'2026-02-28 23:59:59'"},
               {"none", "select 1", "select 1"}},
              [&](const QString& s) { return InsertDateInQuery(s, start, end); });
}

TEST(ReportSqlRewrite, CurrencyTwinsFollowTheirSuffixes)
{
    // Whether a name changes depends on the character after it. Here a comma, ], ), ; or space
    // lets it change, while >, a line break or the end of the text leaves it alone. Some names
    // swap their ending (sum_rozn to sum_dol), others gain one (kredit to kredit_dol). Nothing is
    // required in front, so itog_sum_rozn, changes too.
    expectAll({{"worked example", "select [sum_rozn], sum(cena_rozn) as c, kredit from point where sum_opl>0 order by sum_skid;",
                "select [sum_dol], sum(cena_dol) as c, kredit_dol from point where sum_opl>0 order by sum_skid_dol;"},
               {"capitals", "SUM_ROZN, x", "sum_dol, x"},
               {"no suffix keeps the name", "a=sum_rozn\nb>sum_rozn", "a=sum_rozn\nb>sum_rozn"},
               {"end of text", "order by sum_rozn", "order by sum_rozn"},
               {"qualified and longer names", "n.sum_rozn, itog_sum_rozn,", "n.sum_dol, itog_sum_dol,"},
               {"after", "cena_rozn_after,", "cena_dol_after,"},
               {"price list left alone", "cena_rozn_sprav, cena_rozn2)", "cena_rozn_sprav, cena_rozn2)"}},
              [](const QString& s) { return ChangeCurrencySql(s, -1); });
    // The counterpart of the case above: the price list names gain _dol here, while plain
    // cena_rozn is left to ChangeCurrencySql.
    expectAll({{"price list", "cena_rozn_sprav, cena_rozn2) [cena_rozn5] cena_rozn;", "cena_rozn_sprav_dol, cena_rozn2_dol) [cena_rozn5_dol] cena_rozn;"}},
              [](const QString& s) { return ChangePriceCurrencySql(s, -1); });
    // This rewrite doesn't look at the next character: the second name ends the text and still
    // changes.
    expectAll({{"sum_vzr anywhere", "sum(sum_vzr)+SUM_VZR", "sum(sum_vzr_dol)+sum_vzr_dol"}},
              [](const QString& s) { return ChangeVzrCurrencySql(s, -1); });
    // Flags 0 and 1 must return the text untouched; the conversions above all pass -1.
    for (int flag : {0, 1}) {
        const QString s = QStringLiteral("sum_rozn, cena_rozn2, sum_vzr");
        EXPECT_EQ(ChangeCurrencySql(s, flag), s);
        EXPECT_EQ(ChangePriceCurrencySql(s, flag), s);
        EXPECT_EQ(ChangeVzrCurrencySql(s, flag), s);
    }
    // The price rewrite runs first on one side and last on the other. Equal results mean that no
    // rewrite spoils a name another one still has to find.
    const QString s = QStringLiteral("select sum_rozn, cena_rozn_sprav, sum_vzr from t");
    EXPECT_EQ(ChangeVzrCurrencySql(ChangeCurrencySql(ChangePriceCurrencySql(s, -1), -1), -1),
              ChangePriceCurrencySql(ChangeVzrCurrencySql(ChangeCurrencySql(s, -1), -1), -1));
}

TEST(ReportSqlRewrite, KindConditionsAreReadAsDataOrRefused)
{
    EXPECT_FALSE(filterKindsFromCondition(QString()).has_value());
    // Equalities joined by or list the kinds to keep. Inequalities joined by and remove kinds from
    // the full range 0 to 6: without 6, 0 and 5, the kinds 1, 2, 3 and 4 remain.
    EXPECT_EQ(*filterKindsFromCondition(QStringLiteral("((field_name=6)or(field_name=0)or(field_name=5))")), (QSet<int>{0, 5, 6}));
    EXPECT_EQ(*filterKindsFromCondition(QStringLiteral("(field_name<>6)and(field_name<>0)and(field_name<>5)")), (QSet<int>{1, 2, 3, 4}));
    // The whole text has to fit the expected form: a valid first term doesn't save the second and
    // fourth inputs, and 7 lies just past the last kind.
    for (const char* bad : {"1=1) or (1=1", "field_name=6; delete from current_filter", "field_name=7", "field_name=1 or 1=1"})
        EXPECT_THROW(filterKindsFromCondition(QLatin1String(bad)), Error) << bad;
}

class ReportFilterTest : public DbTest {
protected:
    Connection& filter() { return ctx().local(LocalDatabase::Filter); }
    // An inclExcl of 0 makes the row an include, 1 an exclude.
    void addFilter(int kind, const QVariant& value, int inclExcl = 0)
    {
        filter().execute(QStringLiteral("insert into current_filter(field_name, field_value, incl_excl) values (?, ?, ?)"), {kind, value, inclExcl});
    }
    // Runs the statement on the main database and returns its first column, row by row.
    QStringList run(const SqlStatement& b)
    {
        QStringList out;
        Cursor c = db().query(ConvertSqlDialect(b.sql, engine()), b.params);
        while (c.next())
            out << c.value(0).toString();
        // Sorted by QString's own order, so that an engine's collation can't affect the
        // comparison. Expected lists need the same sort.
        out.sort();
        return out;
    }
};

TEST_P(ReportFilterTest, GroupsJoinIncludesByOrAndExcludesByAnd)
{
    EXPECT_TRUE(GetWhereInstruction(filter(), {}, QStringLiteral("and")).sql.isEmpty()) << "empty filter";
    addFilter(4, QVariant(), 0);
    addFilter(4, QString(), 0);
    EXPECT_TRUE(GetWhereInstruction(filter(), {}, QStringLiteral("and")).sql.isEmpty()) << "empty values";

    // The group of kind 0 comes first in the SQL although its row was added last of the known
    // kinds, and the values follow the marks: Shop 2, Milk%, Baker's%. The empty value and the
    // unknown kind 9 add neither a mark nor a value.
    addFilter(4, QStringLiteral("Milk%"));
    addFilter(4, QString());
    addFilter(4, QStringLiteral("Baker's%"));
    addFilter(0, QStringLiteral("Shop 2"), 1);
    addFilter(9, QStringLiteral("unknown kind"));
    const SqlStatement all = GetWhereInstruction(filter(), {}, QStringLiteral("and"));
    EXPECT_EQ(all.sql, QStringLiteral(" ( ((not (point.Name_point like ? escape '\\')))  and  ((tovar_name like ? escape '\\') or (tovar_name like ? escape '\\')) )and "));
    EXPECT_EQ(all.params, (QVariantList{QStringLiteral("Shop 2"), QStringLiteral("Milk%"), QStringLiteral("Baker's%")}));

    // The set lets only kinds 0, 5 and 6 through, so both kind 4 patterns and their values drop
    // out. The two texts go directly before and after the bracketed condition.
    const SqlStatement some = GetWhereInstruction(filter(), QStringLiteral("p"), QStringLiteral("s"), QSet<int>{0, 5, 6});
    EXPECT_EQ(some.sql, QStringLiteral(" p( ((not (point.Name_point like ? escape '\\'))) )s "));
    EXPECT_EQ(some.params, QVariantList{QStringLiteral("Shop 2")});
}

TEST_P(ReportFilterTest, FilterGoesAfterTheLastOrEveryWhereAndItsValuesAreBound)
{
    addFilter(4, QStringLiteral("Milk%"));
    // Ends in "and " because it is inserted right behind the word where, ahead of the condition
    // already there.
    const QString cond = QStringLiteral(" ( ((tovar_name like ? escape '\\')) )and ");
    struct Case {
        const char* name;
        QString in;
        bool lastOnly;
        QString out;
        int marks;
    };
    const QString nested = QStringLiteral("select a from (select * from nakl where nakl_type=0) t WHERE t.utv<>0");
    // The word is found in any letter case, but not inside a longer name, quotes or brackets, nor
    // at the very start of the text. With two insertions the single filter value has to be bound
    // twice, hence 2 marks.
    const std::vector<Case> cases{
        {"last", "select * from nakl where nakl_type=0", true, "select * from nakl where" + cond + " nakl_type=0", 1},
        {"nested, last", nested, true, "select a from (select * from nakl where nakl_type=0) t WHERE" + cond + " t.utv<>0", 1},
        {"nested, every", nested, false, "select a from (select * from nakl where" + cond + " nakl_type=0) t WHERE" + cond + " t.utv<>0", 2},
        {"no where", "select * from nakl", false, "select * from nakl", 0},
        {"first character", "where x=1", false, "where x=1", 0},
        {"inside names and literals", "select nowhere, \"where\", [where x] from t where a='where' and b=1", false,
         "select nowhere, \"where\", [where x] from t where" + cond + " a='where' and b=1", 1},
        {"empty", "", false, "", 0},
    };
    for (const Case& c : cases) {
        const SqlStatement b = Insertfilterstring(filter(), c.in, c.lastOnly);
        EXPECT_EQ(b.sql, c.out) << c.name;
        EXPECT_EQ(b.params.size(), c.marks) << c.name;
    }
}

TEST_P(ReportFilterTest, HostileAndForeignPatternsOnlyMatchNames)
{
    createGoods(db());
    for (const char* name : {"Молоко свежее", "молоко топлёное", "O'Brien's", "Back\\slash", "Nowhere where", "Bread"})
        db().execute(QStringLiteral("insert into tovar(tovar_name) values (?)"), {QString::fromUtf8(name)});
    // The literal 'where' comes after the real keyword, so a plain search for the last occurrence
    // would insert the filter inside the quotes.
    const QString sql = QStringLiteral("select tovar_name from tovar where tovar_name <> 'where' order by tovar_name");
    struct Case {
        const char* pattern;
        int inclExcl;
        QStringList names;
    };
    // Matching ignores case, for Cyrillic as well. The backslash is also the escape character of
    // the like, so it has to be escaped before binding to match itself. Excluding %o% drops
    // O'Brien's and Nowhere where, but keeps the Cyrillic names, whose о is a different letter.
    const std::vector<Case> cases{
        {"МОЛОКО%", 0, {QString::fromUtf8("Молоко свежее"), QString::fromUtf8("молоко топлёное")}},
        {"O'Brien's", 0, {QStringLiteral("O'Brien's")}},
        {"Back\\slash", 0, {QStringLiteral("Back\\slash")}},
        {"%where%", 0, {QStringLiteral("Nowhere where")}},
        {"x') or (1=1", 0, {}},
        {"%o%", 1, {QStringLiteral("Back\\slash"), QStringLiteral("Bread"), QString::fromUtf8("Молоко свежее"), QString::fromUtf8("молоко топлёное")}},
    };
    for (const Case& c : cases) {
        // Filter rows add up in the table, so each case has to start by clearing those of the one
        // before.
        filter().execute(QStringLiteral("delete from current_filter"));
        addFilter(4, QString::fromUtf8(c.pattern), c.inclExcl);
        const SqlStatement b = Insertfilterstring(filter(), sql, true);
        QStringList expected = c.names;
        expected.sort();
        EXPECT_EQ(run(b), expected) << c.pattern;
    }
    // All six goods are still there after every pattern has run.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar")).toInt(), 6);
}

ORV_ON_BOTH_ENGINES(ReportFilterTest);

} // namespace
} // namespace orv::report::test

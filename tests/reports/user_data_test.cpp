/*
 * Checks the Key=value text kept as a report's user data, read and written, the SQL taken out of a
 * query designer's layout, and a report condition turned into SQL with parameters. A pair has a
 * short form, Key=value;, and a closed one, Key=value Key;. The reader takes both, and the writer
 * puts a changed pair in the closed form. Most cases stand in tables whose name or text is printed
 * on failure.
 */
#include <gtest/gtest.h>

#include "platform/report/report_error.h"
#include "reports/report_on_air.h"
#include "reports/user_data.h"

namespace orv::test {
namespace {

using K = UserDataKey;

// The closed form ends at the repeated key, which is why SQL with ; and = inside survives. Empty
// text and a missing key differ: the first reads as 0, the second as an invalid QVariant. The word
// true turns into 1 even under a text key, so ReportName=true; reads as "1".
TEST(UserData, ReadsEitherFormInAnyCase)
{
    const struct {
        const char* name;
        QString text;
        K key;
        QVariant expected;   // invalid: no value
    } cases[] = {
        {"empty text is the number 0", QString(), K::SortBy, 0},
        {"missing key", QStringLiteral("ReportName=A ReportName;"), K::SortBy, QVariant()},
        {"closed form keeps ; and =", QStringLiteral("SQLString=select * from t where c=';x' SQLString;"), K::SQLString,
         QStringLiteral("select * from t where c=';x'")},
        {"short form Boolean", QStringLiteral("KatSelect=true;"), K::KatSelect, true},
        {"key in another case", QStringLiteral("sort by=name;"), K::SortBy, QStringLiteral("name")},
        {"-1 is true", QStringLiteral("AgentSelect=-1;"), K::AgentSelect, true},
        {"TRUE is true", QStringLiteral("AgentSelect=TRUE;"), K::AgentSelect, true},
        {"false", QStringLiteral("AgentSelect=false AgentSelect;"), K::AgentSelect, false},
        {"0", QStringLiteral("AgentSelect=0;"), K::AgentSelect, false},
        {"a text key reads true as 1", QStringLiteral("ReportName=true;"), K::ReportName, QStringLiteral("1")},
        {"empty value", QStringLiteral("ReportName= ReportName;"), K::ReportName, QVariant()},
        {"no closing ;", QStringLiteral("ReportName=Sales"), K::ReportName, QStringLiteral("Sales")},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        EXPECT_EQ(readReportUserData(text, c.key), c.expected) << c.name;
    }
    // A Boolean key that holds a word which is neither a number nor true or false is refused.
    QString odd = QStringLiteral("KatSelect=maybe;");
    EXPECT_THROW(readReportUserData(odd, K::KatSelect), Error);
}

TEST(UserData, WritesTheClosedForm)
{
    // The same text goes through all three calls: the first adds the pair, the second must not add
    // it twice, and the third replaces Sales with Stock.
    QString text;
    EXPECT_EQ(SetOriginalSQL(text, K::ReportName, QStringLiteral("Sales")), QStringLiteral("ReportName=Sales ReportName;"));
    EXPECT_EQ(SetOriginalSQL(text, K::ReportName, QStringLiteral("Sales")), QStringLiteral("ReportName=Sales ReportName;"));
    EXPECT_EQ(SetOriginalSQL(text, K::ReportName, QStringLiteral("Stock")), QStringLiteral("ReportName=Stock ReportName;"));

    // The key itself holds a space. The short pair is rewritten closed in its own place, and the
    // pair after it stays untouched.
    QString shortForm = QStringLiteral("Sort By=a;Other=x;");
    EXPECT_EQ(SetOriginalSQL(shortForm, K::SortBy, QStringLiteral("b")), QStringLiteral("Sort By=b Sort By;Other=x;"));

    // Whatever type the value has, a Boolean key stores a word: zero becomes false and a nonzero
    // number, -1 included, becomes true.
    const struct {
        QVariant value;
        const char* stored;
    } booleans[] = {{0, "false"}, {false, "false"}, {1, "true"}, {-1, "true"}, {true, "true"}};
    for (const auto& b : booleans) {
        QString t;
        EXPECT_EQ(SetOriginalSQL(t, K::KatSelect, b.value), QStringLiteral("KatSelect=%1 KatSelect;").arg(QLatin1String(b.stored)));
    }
    QString flag = QStringLiteral("KatSelect=true KatSelect;");
    EXPECT_EQ(SetOriginalSQL(flag, K::KatSelect, false), QStringLiteral("KatSelect=false KatSelect;"));

    // A value that differs from the stored one only in letter case leaves the text as it was;
    // a pair is found by its value as written.
    const struct {
        const char* name;
        QString text;
        K key;
        QVariant value;
        QString expected;
    } rewrites[] = {
        {"letter case only", QStringLiteral("ReportName=Sales ReportName;Sort By=a Sort By;"), K::ReportName, QStringLiteral("SALES"),
         QStringLiteral("ReportName=Sales ReportName;Sort By=a Sort By;")},
        {"letter case of a short pair", QStringLiteral("ReportName=Sales;"), K::ReportName, QStringLiteral("sales"), QStringLiteral("ReportName=Sales;")},
        {"TRUE written true", QStringLiteral("KatSelect=TRUE KatSelect;"), K::KatSelect, true, QStringLiteral("KatSelect=TRUE KatSelect;")},
        {"-1 written false", QStringLiteral("KatSelect=-1 KatSelect;"), K::KatSelect, false, QStringLiteral("KatSelect=false KatSelect;")},
        {"-1 short written false", QStringLiteral("A=1;KatSelect=-1;"), K::KatSelect, 0, QStringLiteral("A=1;KatSelect=false KatSelect;")},
        {"a word that is no Boolean", QStringLiteral("KatSelect=maybe KatSelect;"), K::KatSelect, true, QStringLiteral("KatSelect=true KatSelect;")},
        {"a value with ;", QStringLiteral("SQLString=select 1; SQLString;"), K::SQLString, QStringLiteral("select 2;"),
         QStringLiteral("SQLString=select 2; SQLString;")},
    };
    // Writing true over TRUE changes nothing, but writing false over -1 must find the pair by the
    // text -1 and replace it whole. The word maybe, which the reader refuses, can still be
    // overwritten. In the last case the ; inside the old SQL must not end the pair early, or a
    // remnant of it would stay behind.
    for (const auto& r : rewrites) {
        QString text = r.text;
        EXPECT_EQ(SetOriginalSQL(text, r.key, r.value), r.expected) << r.name;
        // The function answers the new text and also changes its argument, so both are compared.
        EXPECT_EQ(text, r.expected) << r.name;
    }
}

TEST(UserData, SqlOfAQueryDesignerLayout)
{
    // Text without the tags is taken to be plain SQL and comes back as it is.
    EXPECT_EQ(GetSQLfromLayoutSQL(QStringLiteral("select 1")), QStringLiteral("select 1"));
    // The tags are found in any letter case, here <sql> closed by </SQL>, and the XML entities
    // between them become <, > and & again.
    EXPECT_EQ(GetSQLfromLayoutSQL(QStringLiteral("<Q><sql>select a from t where a&lt;&gt;1 and b&amp;c</SQL></Q>")),
              QStringLiteral("select a from t where a<>1 and b&c"));
    // A closing tag that stands before the opening one encloses nothing, so the text is left
    // alone.
    EXPECT_EQ(GetSQLfromLayoutSQL(QStringLiteral("</SQL>x<SQL>")), QStringLiteral("</SQL>x<SQL>"));
}

TEST(ReportCondition, NumbersBecomeValuesAndAnythingElseIsRefused)
{
    // The number leaves the text and becomes a 64-bit parameter. The spaces around = show that the
    // condition is put together anew and not copied.
    const SqlStatement one = boundCondition(QStringLiteral("nakl_number=12"));
    EXPECT_EQ(one.sql, QStringLiteral("nakl_number = ?"));
    EXPECT_EQ(one.params, QVariantList{12LL});
    // Spacing is evened out, even where "or" touches a parenthesis, and the parameters keep the
    // order of their question marks.
    const SqlStatement several = boundCondition(QStringLiteral(" (tovar_number=3)or (tovar_number=4)"));
    EXPECT_EQ(several.sql, QStringLiteral("( tovar_number = ? ) or ( tovar_number = ? )"));
    EXPECT_EQ(several.params, (QVariantList{3LL, 4LL}));
    // A fraction is bound as a double with a cast around its question mark; the whole number
    // beside it needs none.
    const SqlStatement fraction = boundCondition(QStringLiteral("a>1.5 and a<2"));
    EXPECT_EQ(fraction.sql, QStringLiteral("a > cast(? as double precision) and a < ?"));
    EXPECT_EQ(fraction.params, (QVariantList{1.5, 2LL}));
    // An empty condition is allowed and gives empty SQL.
    EXPECT_TRUE(boundCondition(QString()).sql.isEmpty());
    // The accepted conditions compare a column with a number and join such comparisons with "and"
    // or "or". Each of these departs from that: a quoted string, a second statement, a subquery, a
    // number on the left, a missing value, "like", and a trailing comment.
    for (const char* refused : {"nakl_number='1'", "nakl_number=1; delete from tovar", "nakl_number in (select nakl_number from nakl)",
                                "1=1", "nakl_number=", "tovar_name like 'a%'", "nakl_number=1 -- x"})
        EXPECT_THROW(boundCondition(QLatin1String(refused)), Error) << refused;
}

} // namespace
} // namespace orv::test

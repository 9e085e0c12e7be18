/*
 * Checks GetSql, which finds a statement by name in the QueryList table of the local Lp database
 * and returns it converted for the current engine. The first fixture writes its own rows and reads
 * them back, so lookup, conversion and failure run on text the test controls. The second takes two
 * shipped texts, completes one as a subquery and the other with a HAVING clause, and runs them on
 * rows it adds to the main database. Both suites are parameterised by engine.
 */
#include "db/connection.h"
#include "session/named_sql.h"
#include "db/query_runner.h"
#include "db/sql_dialect.h"
#include "db/value.h"
#include "support/raises.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class NamedSqlTest : public DbTest {
protected:
    // The text is a QVariant so that a test can store a database null as well as a string.
    void store(const QString& name, const QVariant& text)
    {
        ctx().local(LocalDatabase::Lp).execute(QStringLiteral("insert into QueryList (query_name, query_text) values (?, ?)"), {name, text});
    }
};

TEST_P(NamedSqlTest, FindsTheNameInAnyLetterCaseAndConvertsTheText)
{
    // The bracketed name stands both as an identifier and inside a string literal with a doubled
    // quote, so the conversion meets both cases.
    const QString text = QStringLiteral("select [user].user_name from [user] where user_name='[user] it''s'");
    store(QStringLiteral("UserNamesQuery"), text);
    const QString expected = ConvertSqlDialect(text, engine());
    // If conversion left this text unchanged, the loop below would also pass for a GetSql that
    // skipped it.
    EXPECT_NE(expected, text);
    for (const char* name : {"UserNamesQuery", "usernamesquery", "USERNAMESQUERY"})
        EXPECT_EQ(GetSql(ctx(), QString::fromLatin1(name)), expected) << name;
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(NamedSqlTest, NullTextAndMissingNameGiveEmptyWithoutAMessage)
{
    store(QStringLiteral("EmptyQuery"), nullValue());
    // QString compares null and empty as equal, so these checks accept either.
    EXPECT_EQ(GetSql(ctx(), QStringLiteral("EmptyQuery")), QString());
    EXPECT_EQ(GetSql(ctx(), QStringLiteral("NoSuchQuery")), QString());
    // A name is a value, never a part of the statement.
    EXPECT_EQ(GetSql(ctx(), QStringLiteral("x' or '1'='1")), QString());
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(NamedSqlTest, AVariantWithoutItsColumnRaises)
{
    store(QStringLiteral("OneTextQuery"), QStringLiteral("select 1"));
    // The name exists here, so the error comes from the variant and not from a failed lookup.
    EXPECT_TRUE(raisesIn(QStringLiteral("GetSql"), [&] { GetSql(ctx(), QStringLiteral("OneTextQuery"), 1); }));
}

TEST_P(NamedSqlTest, ShippedTextsAreAddedWhenMissingAndEditsAreKept)
{
    Connection& lp = ctx().local(LocalDatabase::Lp);
    ASSERT_FALSE(GetSql(ctx(), QStringLiteral("JrnDateSortedQuery")).isEmpty());
    // The text gets embedded in a larger statement, where a line comment could swallow what
    // follows it.
    EXPECT_FALSE(GetSql(ctx(), QStringLiteral("JrnDateSortedQuery")).contains(QStringLiteral("--")));
    lp.execute(QStringLiteral("update QueryList set query_text='select 2' where query_name='jrndatesortedquery'"));
    lp.execute(QStringLiteral("delete from QueryList where query_name='LastDelivePointOnRouteQuery'"));
    installShippedQueries(lp);
    EXPECT_EQ(GetSql(ctx(), QStringLiteral("JrnDateSortedQuery")), QStringLiteral("select 2"));
    EXPECT_FALSE(GetSql(ctx(), QStringLiteral("LastDelivePointOnRouteQuery")).isEmpty());
    // A duplicate row could go unnoticed above if the edited one were found first, so the rows are
    // counted too.
    EXPECT_EQ(lp.scalar(QStringLiteral("select count(*) from QueryList where query_name='JrnDateSortedQuery'")).toInt(), 1);
}

ORV_ON_BOTH_ENGINES(NamedSqlTest);

// The shipped texts, completed the way their callers complete them, on the full schema.
class ShippedQueriesTest : public MainSchemaTest {
protected:
    QDateTime at(int day, int hour = 0) { return QDateTime(QDate(2024, 5, day), QTime(hour, 0)); }
};

TEST_P(ShippedQueriesTest, JrnDateSortedQueryGivesTheBatchPriceAsOfADate)
{
    // The two _dol columns get a fortieth of the price beside them, so an opt of 10 is stored with
    // 0.25.
    const auto move = [&](int reestr, const QDateTime& when, double opt, double rozn) {
        addRow(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
               {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("date_move"), when}, {QStringLiteral("cena_opt"), opt},
                {QStringLiteral("cena_opt_dol"), opt / 40}, {QStringLiteral("cena_rozn"), rozn}, {QStringLiteral("cena_dol"), rozn / 40}});
    };
    move(7, at(1), 10, 15);
    move(7, at(3, 12), 11, 16);
    move(7, at(3, 12), 12, 17);   // same moment: the later journal row counts
    // Another reestr_number, dated exactly at(2): without the filter on 7, the check for that
    // moment would read 99 / 40 instead of 0.25.
    move(8, at(2), 99, 99);
    move(7, at(9), 13, 18);

    const QString s = GetSql(ctx(), QStringLiteral("JrnDateSortedQuery"));
    ASSERT_FALSE(s.isEmpty());
    // Rows come oldest first, so the last one holds the price in force; -1 means no row qualified.
    // The column name has to be spliced into the text, while the values are bound.
    const auto lastPrice = [&](const char* column, const QDateTime& onDate) {
        auto rs = OpenRecordset(db(), QStringLiteral("select %1 as last_cena from (%2) JrnDateSortedQuery where (reestr_number=?)and(date_move<=?) "
                                               "order by date_move, jrn_number")
                                    .arg(QLatin1String(column), s), {7, onDate});
        EXPECT_TRUE(rs->isOpen());
        if (!rs->isOpen() || rs->isEmpty())
            return -1.0;
        rs->moveLast();
        return rs->value(0).toDouble();
    };
    EXPECT_EQ(lastPrice("cena_rozn", at(5)), 17);
    EXPECT_EQ(lastPrice("cena_opt", at(5)), 12);
    EXPECT_DOUBLE_EQ(lastPrice("cena_opt_dol", at(2)), 0.25);
    // Day 30 takes in the move of day 9, which the checks for day 5 must leave out.
    EXPECT_EQ(lastPrice("cena_dol", at(30)), 18.0 / 40);
    EXPECT_EQ(lastPrice("cena_rozn", QDateTime(QDate(2024, 4, 30), QTime(0, 0))), -1);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ShippedQueriesTest, LastDelivePointOnRouteQueryGivesTheFarthestPointServed)
{
    const int route = addRow(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QStringLiteral("North")}});
    QList<int> delivePoints;
    for (int sort = 1; sort <= 5; ++sort) {
        const int dp = addRow(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{QStringLiteral("delive_address"), QString::number(sort)}});
        delivePoints << dp;
        addRow(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
               {{QStringLiteral("route_number"), route}, {QStringLiteral("delive_point_number"), dp}, {QStringLiteral("sort_number"), sort}});
    }
    const int list = addRow(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("route_number"), route}});
    const int other = addRow(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("route_number"), route}});
    // These indexes give sort numbers 2, 3 and 1, so the farthest point is neither the first nor
    // the last one added.
    for (int i : {1, 2, 0})
        addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
               {{QStringLiteral("route_list_number"), list}, {QStringLiteral("delive_point_number"), delivePoints[i]}});
    // Same route, other list: if the lists were mixed, the first would answer 5 instead of 3.
    addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
           {{QStringLiteral("route_list_number"), other}, {QStringLiteral("delive_point_number"), delivePoints[4]}});

    const QString q = GetSql(ctx(), QStringLiteral("LastDelivePointOnRouteQuery"));
    ASSERT_FALSE(q.isEmpty());
    // The shipped text must end where a HAVING clause can follow. No row gives 0, below the lowest
    // sort number of 1, and leaves routeNumber untouched.
    const auto farthest = [&](int routeList, int* routeNumber) {
        auto rs = OpenRecordset(db(), q + QStringLiteral(" having route_list.route_list_number=") + QString::number(routeList));
        EXPECT_TRUE(rs->isOpen());
        if (!rs->isOpen() || rs->isEmpty())
            return 0;
        EXPECT_EQ(rs->recordCount(), 1);
        *routeNumber = rs->value(QStringLiteral("route_number")).toInt();
        return rs->value(QStringLiteral("max-sort_number")).toInt();
    };
    int r = 0;
    EXPECT_EQ(farthest(list, &r), 3);
    EXPECT_EQ(r, route);
    EXPECT_EQ(farthest(other, &r), 5);
    EXPECT_EQ(farthest(other + 100, &r), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(ShippedQueriesTest);

} // namespace

/*
 * Translates queries from a portable SQL form with ConvertSqlDialect and runs them on a real
 * database of each engine, comparing what they return and not the SQL they became. The fixture
 * stores two rows in a table whose names need quoting: user is a reserved word in PostgreSQL, and
 * 07approve begins with a digit. One further test needs no database and compares the translated
 * text itself.
 */
#include "db/query_runner.h"
#include "db/sql_dialect.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class SqlDialectTest : public DbTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base only returns from the base's SetUp, so this one has
        // to check for it and return before it touches db().
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ensureTables(db(), {TableDef{QStringLiteral("user"),
                                     {{QStringLiteral("user_number"), ColumnType::Identity},
                                      {QStringLiteral("user_name"), ColumnType::Text, 50},
                                      {QStringLiteral("07approve"), ColumnType::Flag},
                                      {QStringLiteral("date_reg"), ColumnType::DateTime}},
                                     {},
                                     {}}});
        // These inserts bypass ConvertSqlDialect, hence the double quotes, which both engines
        // accept. The order matters: the queries below count on user_number 1 for this row and 2
        // for the next.
        db().execute(QStringLiteral("insert into \"user\" (user_name, \"07approve\", date_reg) values (?, ?, ?)"),
                     {QStringLiteral("Иван"), 1, QDateTime(QDate(2015, 3, 22), QTime(10, 0))});   // a Sunday
        db().execute(QStringLiteral("insert into \"user\" (user_name, \"07approve\", date_reg) values (?, ?, ?)"),
                     {QStringLiteral("it's [user] { fn NOW() }"), 0, QDateTime(QDate(2015, 3, 25), QTime(12, 30))});
    }
    // Gives the first column of the first row. An invalid QVariant stands both for a query that
    // did not open and for one without rows; the first case also fails the test and prints both
    // texts.
    QVariant first(const QString& portable)
    {
        auto rs = OpenRecordset(db(), ConvertSqlDialect(portable, db().engine()));
        EXPECT_TRUE(rs->isOpen()) << portable.toStdString() << " -> " << ConvertSqlDialect(portable, db().engine()).toStdString();
        return rs->isOpen() && !rs->eof() ? rs->value(0) : QVariant();
    }
};

TEST_P(SqlDialectTest, PortableTextsRunOnEachEngine)
{
    // The expected values follow from the two rows. DAYOFWEEK counts Sunday as 1, and year 2015
    // with month 3 gives 2015 * 100 + 3 = 201503. The ts bound of 12:30:00 equals the second row's
    // time, so the strict comparison counts the first row alone.
    struct Case {
        const char* sql;
        QVariant expected;
    } cases[] = {
        {"select count(*) from user where user_name like 'ив%'", 1},
        {"select count(*) from [user] u where u.[07approve] <> 0", 1},
        {"select user.user_name from user where user.user_number = 1", QStringLiteral("Иван")},
        {"select top 1 user_name from [user] order by user_number desc", QStringLiteral("it's [user] { fn NOW() }")},
        {"select count(*) from [user] where user_number in (select top 1 user_number from [user] order by user_number)", 1},
        {"select { fn DAYOFWEEK(date_reg) } from [user] where user_number = 1", 1},
        {"select { fn YEAR(date_reg) } * 100 + { fn MONTH(date_reg) } from [user] where user_number = 1", 201503},
        {"select { fn DAYOFMONTH(date_reg) } from [user] where user_number = 2", 25},
        {"select count(*) from [user] where date_reg >= { d '2015-03-23' }", 1},
        {"select count(*) from [user] where date_reg < { ts '2015-03-25 12:30:00' }", 1},
        {"select count(*) from [user] where date_reg < { fn NOW() }", 2},
        {"select count(*) from [user] where user_name = 'it''s [user] { fn NOW() }'", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(first(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST(SqlDialect, LeavesStringLiteralsAlone)
{
    // Inside the quotes even the doubled apostrophes must come through unchanged; only the [user]
    // after the closing quote becomes a quoted name, the same on both engines.
    for (Engine e : {Engine::SQLite, Engine::PostgreSQL}) {
        const QString out = ConvertSqlDialect(QStringLiteral("select 'select top 5 [user] { fn NOW() } { d ''2015-01-01'' }' from [user]"), e);
        EXPECT_EQ(out, QStringLiteral("select 'select top 5 [user] { fn NOW() } { d ''2015-01-01'' }' from \"user\""));
    }
}

ORV_ON_BOTH_ENGINES(SqlDialectTest);

} // namespace

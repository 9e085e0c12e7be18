/*
 * Checks a database connection against a real table t on PostgreSQL and on an SQLite file: values,
 * cursors, prepared statements, error texts, a lost link, the change stamp, and statements sent
 * together inside a transaction. The tests are parameterized by engine; isPostgres() picks the
 * expected result or skips a test that concerns one engine only. db() is the main connection, and
 * database().connect() gives another session where one is needed. The last tests compare statement
 * counts before and after an action, so an extra query in between changes the result.
 */
#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/round_trips.h"
#include "db/transaction.h"
#include "db/value.h"
#include "support/db_fixture.h"

#include <QDateTime>

using namespace orv;
using namespace orv::test;

namespace {

class ConnectionTest : public DbTest {
protected:
    // The base SetUp may skip or fail, and both only return from that function, so the state is
    // checked before db() is used. The two create statements differ because each engine has its
    // own names for date, floating and binary columns.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(isPostgres() ? QStringLiteral("create table t (n integer primary key, s text, d timestamp(0), x double precision, b bytea)")
                                  : QStringLiteral("create table t (n integer primary key, s text, d datetime, x real, b blob)"));
    }
    QVariant read(const QString& column, int n)
    {
        return db().scalar(QStringLiteral("select %1 from t where n = ?").arg(column), {n});
    }
};

TEST_P(ConnectionTest, ValuesKeepTheirKindThroughAWriteAndARead)
{
    const QDateTime when(QDate(2016, 2, 29), QTime(23, 59, 58));
    // The length is given because the first byte is zero: without it the array would end there and
    // be empty. The four bytes are 00, 01, FF and the letter z.
    const QByteArray bytes("\x00\x01\xffz", 4);
    struct Case {
        int n;
        QVariant s, d, x, b;
    } cases[] = {
        {1, QStringLiteral("Ёлка 'x' ?"), when, 0.1, bytes},
        {2, QString(), QDateTime(), QVariant(), QByteArray()},   // null text, date and bytes store Null
        {3, QStringLiteral(""), QDate(2015, 1, 2), 1e300, QByteArray("")},
    };
    for (const Case& c : cases)
        db().execute(QStringLiteral("insert into t (n, s, d, x, b) values (?, ?, ?, ?, ?)"), {c.n, c.s, c.d, c.x, c.b});

    EXPECT_EQ(read("s", 1).toString(), QStringLiteral("Ёлка 'x' ?"));
    EXPECT_EQ(read("d", 1).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(read("d", 1).toDateTime(), when);
    EXPECT_DOUBLE_EQ(read("x", 1).toDouble(), 0.1);
    EXPECT_EQ(read("b", 1).toByteArray(), bytes);
    for (const char* column : {"s", "d", "x", "b"})
        EXPECT_TRUE(isNullValue(read(QString::fromLatin1(column), 2))) << column;
    // An empty text is a value, distinct from Null, and reads back as a text that is not null.
    EXPECT_FALSE(isNullValue(read("s", 3)));
    EXPECT_FALSE(read("s", 3).toString().isNull());
    EXPECT_EQ(read("d", 3).toDateTime(), QDateTime(QDate(2015, 1, 2), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(read("x", 3).toDouble(), 1e300);
    // Rows 1 and 3 count. The empty byte array of row 3 is stored as a value, while the null one
    // of row 2 becomes Null.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from t where b is not null")).toInt(), 2);
}

TEST_P(ConnectionTest, ACursorWalksTheRowsAndNamesItsColumns)
{
    for (int n = 1; n <= 3; ++n)
        db().execute(QStringLiteral("insert into t (n, s) values (?, ?)"), {n, QStringLiteral("r%1").arg(n)});
    Cursor q = db().query(QStringLiteral("select n, s as Label from t where n >= ? order by n"), {2});
    ASSERT_EQ(q.columnCount(), 2);
    EXPECT_EQ(q.columnName(1).toLower(), QStringLiteral("label"));
    EXPECT_EQ(q.columnIndex(QStringLiteral("LABEL")), 1);
    QStringList seen;
    // Only rows 2 and 3 pass n >= 2. The loop joins text and number, so row 2 gives "r2" + "2" =
    // "r22"; columns are reached both by name and by position.
    while (q.next())
        seen << q.value(QStringLiteral("label")).toString() + QString::number(q.value(0).toInt());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("r22"), QStringLiteral("r33")}));
    EXPECT_FALSE(q.next());
    EXPECT_THROW(q.value(0), Error);
    // The same statement runs again, also while a cursor over it is still open.
    Cursor first = db().query(QStringLiteral("select n from t where n >= ? order by n"), {1});
    ASSERT_TRUE(first.next());
    // Opened while first stands on row 1, with another parameter value. The two must not share a
    // position: second reads 3, and first then goes on to 2.
    Cursor second = db().query(QStringLiteral("select n from t where n >= ? order by n"), {3});
    ASSERT_TRUE(second.next());
    EXPECT_EQ(second.value(0).toInt(), 3);
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0).toInt(), 2);
    EXPECT_EQ(db().execute(QStringLiteral("update t set s = ? where n > ?"), {QStringLiteral("z"), 1}), 2);
}

TEST_P(ConnectionTest, AStatementWithParametersIsPreparedOncePerConnection)
{
    if (!isPostgres())
        GTEST_SKIP() << "the server lists its prepared statements; the file database keeps them in the client";
    const QString sql = QStringLiteral("select s from t where n = ?");
    for (int n = 0; n < 5; ++n)
        db().scalar(sql, {n});
    // pg_prepared_statements shows the current session only, so the query must run on db() itself.
    // The ? is searched for as $1, the server's form. This query's own text fits the pattern too,
    // so a count of 1 also means that it was not listed itself.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from pg_prepared_statements where statement like '%from t where n = $1%'")).toInt(), 1);
}

// A statement the server's planner costs high is still run as it is planned, never first
// compiled to machine code: a short read the planner overestimates would wait for that.
TEST_P(ConnectionTest, TheServerCompilesNoStatementHoweverHighItsCost)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database compiles nothing";
    // EXPLAIN only plans, so the billion rows are never produced. The estimate is far above
    // PostgreSQL's default cost limit for JIT, and a plan that would use it has a JIT section in
    // its output.
    Cursor plan = db().query(QStringLiteral("explain select count(*) from generate_series(1, 1000000000) g where g % 7 = 3"));
    QStringList lines;
    while (plan.next())
        lines << plan.value(0).toString();
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("JIT"))) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ConnectionTest, EngineErrorsReadAsOneLineWithTheStatementAndStateKept)
{
    struct Case {
        const char* sql;
        const char* state;   // PostgreSQL's SQLSTATE
    } cases[] = {
        {"select * from no_such_table where n = ?", "42P01"},
        {"insert into t (n) values (?)", "23505"},
        {"select n from t where n = ? and", "42601"},
    };
    // Row 1 makes the second case fail on its key. All three statements get the single parameter
    // 1.
    db().execute(QStringLiteral("insert into t (n) values (1)"));
    for (const Case& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        try {
            db().execute(sql, {1});
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_FALSE(e.description().isEmpty()) << c.sql;
            EXPECT_FALSE(e.description().contains(QLatin1Char('\n'))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QLatin1Char('\t'))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QStringLiteral("()"))) << e.description().toStdString();
            EXPECT_FALSE(e.description().startsWith(QStringLiteral("ERROR"))) << e.description().toStdString();
            EXPECT_EQ(e.statement(), sql);
            EXPECT_FALSE(e.lostLink());
            if (isPostgres()) {
                EXPECT_EQ(e.sqlState(), QString::fromLatin1(c.state)) << c.sql;
            }
        }
    }
    // The connection stays usable after each failure.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
}

TEST_P(ConnectionTest, ALostServerLinkIsMarkedAndReadsAsOneLine)
{
    if (!isPostgres())
        GTEST_SKIP() << "a file database has no link to lose";
    auto victim = database().connect();
    const int pid = victim->scalar(QStringLiteral("select pg_backend_pid()")).toInt();
    db().scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid});
    try {
        victim->scalar(QStringLiteral("select 1"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.lostLink());
        EXPECT_EQ(e.number(), ErrorNumber::Unspecified);
        EXPECT_FALSE(e.description().isEmpty());
        EXPECT_FALSE(e.description().contains(QLatin1Char('\n'))) << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(QLatin1Char('\t'))) << e.description().toStdString();
    }
    // The failed call leaves the connection marked as down; reopen() brings the same object back
    // into use, so holders of the pointer need no new one.
    EXPECT_TRUE(victim->linkIsDown());
    EXPECT_TRUE(victim->reopen());
    EXPECT_EQ(victim->scalar(QStringLiteral("select 1")).toInt(), 1);
}

TEST_P(ConnectionTest, AFailedOpenSaysWhyInOneLine)
{
    Connection c;
    const QString cs = isPostgres() ? QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;Initial Catalog=x;User ID=u;Password=p")
                                    : QStringLiteral("Provider=SQLite;Data Source=/no/such/folder/x.db");
    // A failed open returns false and leaves its reason in lastErrorText(); only a later query on
    // the closed connection throws.
    EXPECT_FALSE(c.open(cs, true));
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(c.lastErrorText().isEmpty());
    EXPECT_FALSE(c.lastErrorText().contains(QLatin1Char('\n'))) << c.lastErrorText().toStdString();
    EXPECT_FALSE(c.lastErrorText().contains(QLatin1Char('\t'))) << c.lastErrorText().toStdString();
    EXPECT_THROW(c.query(QStringLiteral("select 1")), DbError);
}

TEST_P(ConnectionTest, TheChangeStampMovesWithACommitOnTheFileDatabase)
{
    if (isPostgres())
        GTEST_SKIP() << "the server's stamp moves with every call";
    const quint64 before = db().changeStamp();
    db().scalar(QStringLiteral("select count(*) from t"));
    EXPECT_EQ(db().changeStamp(), before);
    db().execute(QStringLiteral("insert into t (n) values (7)"));
    const quint64 after = db().changeStamp();
    EXPECT_NE(after, before);
    auto other = database().connect();
    other->execute(QStringLiteral("delete from t"));
    db().scalar(QStringLiteral("select count(*) from t"));
    EXPECT_NE(db().changeStamp(), after);
}

} // namespace

// Dates go to the database in one text form whatever their year, both as values written and as
// values compared: seconds kept, what is below a second dropped, a date alone at midnight.
TEST_P(ConnectionTest, DatesAreBoundInOneFormWhateverTheirYear)
{
    // The column on PostgreSQL is timestamp(0), which rounds: 03:04:05.678 sent whole would be
    // stored as 03:04:06. The fraction therefore has to be cut before binding, giving 05. Years
    // are padded to four digits, 999 to 0999, so that the texts also sort as dates.
    struct Case {
        QVariant given;
        const char* stored;
    } cases[] = {
        {QDateTime(QDate(2016, 2, 29), QTime(23, 59, 58)), "2016-02-29 23:59:58"},
        {QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678)), "2024-01-02 03:04:05"},
        {QDateTime(QDate(999, 12, 31), QTime(0, 0, 1)), "0999-12-31 00:00:01"},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), "9999-12-31 23:59:59"},
        {QDate(2015, 1, 2), "2015-01-02 00:00:00"},
        {QDate(45, 6, 7), "0045-06-07 00:00:00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ++n;
        db().execute(QStringLiteral("insert into t (n, d) values (?, ?)"), {n, c.given});
        EXPECT_EQ(db().scalar(QStringLiteral("select d from t where n = ?"), {n}).toDateTime(),
                  QDateTime::fromString(QString::fromLatin1(c.stored), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The value compared is the one given, milliseconds included, and it finds its row because
        // it is bound in the same form as the stored one. No two cases share a stamp, so the count
        // is 1.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from t where d = ?"), {c.given}).toInt(), 1);
        EXPECT_EQ(Connection::toBindValue(c.given).toString(), QString::fromLatin1(c.stored));
    }
}

// Writes sent inside a transaction go with the next statement that waits (on the server in the
// same round trip); one that fails raises there, naming itself, and nothing of the transaction
// stays. A recordset's row update that finds its row no longer as read fails as it would at once.
TEST_P(ConnectionTest, SentWritesGoWithTheNextStatementAndAFailedOneNamesItselfAndUndoesAll)
{
    db().execute(QStringLiteral("insert into t (n, s) values (1, 'one')"));
    const QString insert = QStringLiteral("insert into t (n, s) values (?, ?)");
    const QString update = QStringLiteral("update t set s = ? where n = ?");
    struct Case {
        const char* name;
        std::vector<SqlStatement> sent;
        QString failing;   // the statement the error names; empty: none fails
        bool rowGone = false;
    } cases[] = {
        {"two writes", {{insert, {2, QStringLiteral("two")}}, {update, {QStringLiteral("uno"), 1}, 1}}, {}},
        {"a key taken", {{update, {QStringLiteral("uno"), 1}}, {insert, {1, QStringLiteral("again")}}}, insert},
        {"a row not there", {{insert, {2, QStringLiteral("two")}}, {update, {QStringLiteral("none"), 9}, 1}}, update, true},
        {"a row changed since it was read", {{insert, {2, QStringLiteral("two")}}, {update, {QStringLiteral("none"), 9}, 1, true}}, update, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 trips = roundTrips(db());
        const quint64 sent = db().statementsSent();
        try {
            // Declared inside the try, so on an error tx is destroyed before the handler runs,
            // without commit(). The checks after the handlers then expect the table as it was
            // before: one row with 'one'.
            Transaction tx(db());
            for (const SqlStatement& s : c.sent) {
                if (s.changedSinceRead)
                    sendRowUpdate(db(), s.sql, s.params);
                else
                    sendWrite(db(), s.sql, s.params, s.expectedRows);
            }
            const int rows = db().scalar(QStringLiteral("select count(*) from t")).toInt();
            tx.commit();
            EXPECT_TRUE(c.failing.isEmpty());
            EXPECT_EQ(rows, 2);
            // BEGIN, the writes, the read and COMMIT: two round trips on the server.
            EXPECT_EQ(db().statementsSent() - sent, quint64(c.sent.size() + 3));
            // With two writes that is 5 statements. On the server BEGIN, both writes and the read
            // share one trip and COMMIT takes the second; on the file database each statement
            // counts as a trip, so 5.
            EXPECT_EQ(roundTrips(db()) - trips, isPostgres() ? 2u : quint64(c.sent.size() + 3));
            // Only the case that commits leaves changes, so it puts back the single row 'one' that
            // the next case and the checks below start from.
            db().execute(QStringLiteral("delete from t where n <> 1"));
            db().execute(QStringLiteral("update t set s = 'one'"));
        } catch (const DbError& e) {
            // A taken key is refused by the engine and comes as a DbError with its statement. An
            // update that matches no row is no engine error: it changed 0 rows where 1 was
            // expected, which is raised as a plain Error and handled below.
            EXPECT_FALSE(c.rowGone);
            EXPECT_EQ(e.statement(), c.failing);
        } catch (const Error& e) {
            EXPECT_TRUE(c.rowGone) << e.what();
            const bool changed = c.sent.back().changedSinceRead;
            EXPECT_EQ(e.description(), (changed ? errors::rowConflict() : errors::rowGone()).description());
        }
        EXPECT_EQ(read(QStringLiteral("s"), 1).toString(), QStringLiteral("one"));
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
    }
}

// Rows read ahead are taken by the first query of the same text and values; a write, or a
// transaction level ending, drops what was not taken, so a later query reads the database.
TEST_P(ConnectionTest, RowsReadAheadAreTakenOnceAndDroppedByAWrite)
{
    db().execute(QStringLiteral("insert into t (n, s) values (1, 'one'), (2, 'two')"));
    const QString sql = QStringLiteral("select s from t where n = ?");
    Transaction tx(db());
    const quint64 sent = db().statementsSent();
    readAhead(db(), {{sql, {1}}, {sql, {2}}});
    // Asked for in the opposite order to the read-ahead: rows are matched by text and values, not
    // by position.
    EXPECT_EQ(db().scalar(sql, {2}).toString(), QStringLiteral("two"));
    EXPECT_EQ(db().scalar(sql, {1}).toString(), QStringLiteral("one"));
    // Two reads went, on the server with the transaction's BEGIN, and both queries took theirs.
    EXPECT_EQ(db().statementsSent() - sent, 2u);
    // The rows read ahead for 1 are used up, so this query goes to the database itself.
    EXPECT_EQ(db().scalar(sql, {1}).toString(), QStringLiteral("one"));

    readAhead(db(), {{sql, {1}}});
    // Rows holding 'one' are waiting for this key when the update runs. If they were kept, the
    // next query would return 'one' instead of 'uno'.
    db().execute(QStringLiteral("update t set s = ? where n = ?"), {QStringLiteral("uno"), 1});
    EXPECT_EQ(db().scalar(sql, {1}).toString(), QStringLiteral("uno"));
    tx.commit();
}

ORV_ON_BOTH_ENGINES(ConnectionTest);

/*
 * Runs queries through BackgroundFetch against a small table and checks which results reach the
 * handlers, and in what order. The handlers write what they are told as short texts into one list,
 * so a test compares that list with the exact sequence it expects. A test starts one or more
 * reads, settles, and then looks at the list; looking earlier would race with the reads.
 */
#include "ui/background_fetch.h"

#include "support/db_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace orv::test {
namespace {

class BackgroundFetchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base set-up does not end this function by itself, and the
        // statements below need the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("create table item (item_number integer, kind integer)"));
        // Items 1, 3, 5 get kind 1 and items 2, 4, 6 kind 0: both kinds count 3, so the item
        // numbers tell which read was heard.
        for (int i = 1; i <= 6; ++i)
            db().execute(QStringLiteral("insert into item (item_number, kind) values (?, ?)"), {i, i % 2});
        fetch.setHandlers([this](int count) { events << QStringLiteral("count %1").arg(count); },
                          [this](RecordsetPtr rows) {
                              QStringList keys;
                              for (rows->moveFirst(); !rows->eof(); rows->moveNext())
                                  keys << rows->value(0).toString();
                              events << QStringLiteral("rows ") + keys.join(QLatin1Char(','));
                          },
                          [this](std::exception_ptr) { events << QStringLiteral("failed"); });
        fetch.setFirstRowsHandler([this](RecordsetPtr rows) {
            QStringList keys;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext())
                keys << rows->value(0).toString();
            events << QStringLiteral("first ") + keys.join(QLatin1Char(','));
        });
    }
    // Leaves firstSql and rowsFallbackSql unset; a test that wants them adds them to the returned
    // request.
    FetchRequest request(int kind)
    {
        FetchRequest r;
        r.connectionString = database().connectionString();
        r.countSql = QStringLiteral("select count(*) from item where kind=?");
        r.countParams = {kind};
        r.rowsSql = QStringLiteral("select item_number from item where kind=? order by item_number");
        r.rowsParams = {kind};
        return r;
    }
    // Lets every read end and its results be delivered.
    void settle()
    {
        fetch.waitForAll();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    BackgroundFetch fetch;
    QStringList events;
};

TEST_P(BackgroundFetchTest, OnlyTheNewestReadIsToldItsCountAndRows)
{
    fetch.start(request(1));
    // Started before the first read has been settled, this one replaces it: nothing of items 1, 3,
    // 5 may appear.
    fetch.start(request(0));
    EXPECT_TRUE(fetch.isFetching());
    settle();
    EXPECT_EQ(events, (QStringList{QStringLiteral("count 3"), QStringLiteral("rows 2,4,6")}));
    EXPECT_FALSE(fetch.isFetching());

    // An abandoned read tells nothing.
    events.clear();
    fetch.start(request(1));
    fetch.abandon();
    settle();
    EXPECT_TRUE(events.isEmpty());
}

// A read that asks for a first screen is told it before its count and its rows; a newer read
// silences an older one's first screen too.
TEST_P(BackgroundFetchTest, TheFirstScreenIsToldBeforeTheCountAndTheRows)
{
    FetchRequest withFirst = request(1);
    // Descending with limit 2 gives 5,3, which cannot be mistaken for the start of the full read,
    // 1,3,5.
    withFirst.firstSql = QStringLiteral("select item_number from item where kind=? order by item_number desc limit 2");
    withFirst.firstParams = {1};
    fetch.start(withFirst);
    settle();
    EXPECT_EQ(events, (QStringList{QStringLiteral("first 5,3"), QStringLiteral("count 3"), QStringLiteral("rows 1,3,5")}));

    events.clear();
    fetch.start(withFirst);
    fetch.start(request(0));
    settle();
    EXPECT_EQ(events, (QStringList{QStringLiteral("count 3"), QStringLiteral("rows 2,4,6")}));

    // An order that cannot be had keeps nothing from being told: the first screen is passed
    // over, the rows are read as they come.
    events.clear();
    withFirst.firstSql = QStringLiteral("select item_number from item where kind=? order by no_such_column limit 2");
    // The working statement is saved as the fallback before rowsSql is overwritten; in the other
    // order both would name the missing column.
    withFirst.rowsFallbackSql = withFirst.rowsSql;
    withFirst.rowsSql = QStringLiteral("select item_number from item where kind=? order by no_such_column");
    fetch.start(withFirst);
    settle();
    EXPECT_EQ(events, (QStringList{QStringLiteral("count 3"), QStringLiteral("rows 1,3,5")}));
}

TEST_P(BackgroundFetchTest, AFailedReadIsToldOnceAsAFailure)
{
    FetchRequest broken = request(1);
    // The count statement is still good and no fallback is set, so the count arrives and the rows
    // then fail. Comparing the whole list also catches a second failure report.
    broken.rowsSql = QStringLiteral("select item_number from no_such_table");
    fetch.start(broken);
    settle();
    EXPECT_EQ(events, (QStringList{QStringLiteral("count 3"), QStringLiteral("failed")}));
    EXPECT_FALSE(fetch.isFetching());
}

ORV_ON_BOTH_ENGINES(BackgroundFetchTest);

} // namespace
} // namespace orv::test

#include "session/business_date.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "session/global_params.h"
#include "support/raises.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

TEST(BusinessDay, TurnsOverWhenTheServerClockPassesTheTimeOfDateChange)
{
    const double at22 = 22.0 / 24;
    const QDate may1(2024, 5, 1);
    EXPECT_EQ(businessDay(QDateTime(may1, QTime(21, 30), Qt::UTC), at22), may1);
    EXPECT_EQ(businessDay(QDateTime(may1, QTime(21, 59, 59), Qt::UTC), at22), may1);
    EXPECT_EQ(businessDay(QDateTime(may1, QTime(22, 0), Qt::UTC), at22), may1.addDays(1));
    EXPECT_EQ(businessDay(QDateTime(may1, QTime(22, 30), Qt::UTC), at22), may1.addDays(1));
    // Five hours west of UTC local midnight is 29:00 UTC.
    const double at29 = 29.0 / 24;
    EXPECT_EQ(businessDay(QDateTime(may1, QTime(4, 59, 59), Qt::UTC), at29), may1.addDays(-1));
    EXPECT_EQ(businessDay(QDateTime(may1, QTime(5, 0), Qt::UTC), at29), may1);
    // Across a daylight-saving change of the workstation nothing shifts: the sum is in UTC.
    EXPECT_EQ(businessDay(QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC), 0), QDate(2024, 4, 1));
}

class BusinessDateTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(23, 30)); });
        ctx().setActiveDateListener([this](const QDate& d) { shown << d; });
    }
    QDateTime serverUtc() { return db().scalar(QStringLiteral("select (now() at time zone 'utc')")).toDateTime(); }
    QList<QDate> shown;
};

TEST_P(BusinessDateTest, FollowsTheDatabaseClockAndShowsTheDate)
{
    if (!isPostgres()) {
        ctx().setTimeOfDateChange(0.25);
        EXPECT_EQ(ActiveDate(ctx()), QDate(2024, 3, 5));
        EXPECT_EQ(GetNowFromDataBase(ctx()), QDateTime(QDate(2024, 3, 5), QTime(23, 30)));
    } else {
        // An hour either side of the server's time of day decides the day.
        const QDateTime utc = serverUtc();
        const double timeOfDay = utc.time().msecsSinceStartOfDay() / 86400000.0;
        ctx().setTimeOfDateChange(timeOfDay + 1.0 / 24);
        EXPECT_EQ(ActiveDate(ctx()), utc.date());
        ctx().setTimeOfDateChange(timeOfDay - 1.0 / 24);
        EXPECT_EQ(ActiveDate(ctx()), utc.date().addDays(1));
        const QDateTime now = GetNowFromDataBase(ctx());
        EXPECT_LE(qAbs(now.secsTo(serverUtc())), 60);
    }
    EXPECT_EQ(shown.size(), isPostgres() ? 2 : 1);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BusinessDateTest, WithinATransactionTheServerClockIsReadOnceTheWorkstationsAtEachCall)
{
    Transaction t(db());
    if (isPostgres()) {
        // The server's clock stands still within a transaction, savepoints included.
        const QDateTime now = GetNowFromDataBase(ctx());
        const QDateTime server = serverUtc();
        EXPECT_EQ(now.date(), server.date());
        EXPECT_EQ(now.time(), server.time());
        Transaction inner(db());
        EXPECT_EQ(GetNowFromDataBase(ctx()), now);
    } else {
        // A file database has no clock of its own: the workstation's is read at each call.
        const QDateTime later(QDate(2024, 3, 6), QTime(0, 10));
        EXPECT_EQ(GetNowFromDataBase(ctx()), QDateTime(QDate(2024, 3, 5), QTime(23, 30)));
        ctx().setClock([=] { return later; });
        EXPECT_EQ(GetNowFromDataBase(ctx()), later);
        EXPECT_EQ(ActiveDate(ctx()), later.date());
    }
}

TEST_P(BusinessDateTest, NeverEarlierThanTheStartOfDocumentView)
{
    // A business day in 1975: the workstation's clock on a file database, the server's clock
    // shifted back on a server.
    ctx().setClock([] { return QDateTime(QDate(1975, 6, 1), QTime(10, 0)); });
    if (isPostgres())
        ctx().setTimeOfDateChange(QDate(1975, 6, 1).daysTo(serverUtc().date()));
    EXPECT_EQ(ActiveDate(ctx()), QDate(1980, 1, 1));
    const QDate later = QDate::currentDate().addYears(5);
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, QDateTime(later, QTime(0, 0)));
    EXPECT_EQ(ActiveDate(ctx()), later);
    EXPECT_EQ(shown.last(), later);
}

TEST_P(BusinessDateTest, AFailureRaises)
{
    ctx().setMainConnection(nullptr);   // no main connection any more
    EXPECT_TRUE(raisesIn(QStringLiteral("Property Get ActiveDate"), [&] { ActiveDate(ctx()); }));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_THROW(GetNowFromDataBase(ctx()), std::exception);
}

ORV_ON_BOTH_ENGINES(BusinessDateTest);

} // namespace

/*
 * Checks which documents a department's check point locks. A check point is itself a nakl row,
 * marked 2 in check_point, and a document is placed before or after it by posting date first and
 * document number second. The main test builds documents around one check point and asks about
 * each in turn; the others cover a department with no check point and a query that cannot run.
 */
#include "common/documents/period_lock.h"

#include "db/value.h"
#include "support/calcs_fixture.h"
#include "support/raises.h"

namespace orv::test {
namespace {

class PeriodLockTest : public CalcsTest {
protected:
    // Adds an approved document for a department. The date is a QVariant so that it can be null.
    int doc(int department, const QVariant& date, int mark = 0)
    {
        return addDoc({{QStringLiteral("point1_number"), department}, {QStringLiteral("date_utv"), date},
                       {QStringLiteral("check_point"), mark}, {QStringLiteral("utv"), 1}});
    }
};

TEST_P(PeriodLockTest, DocumentsAroundTheCheckPoint)
{
    const int shop = addPoint(QStringLiteral("Shop"), 0);
    const int store = addPoint(QStringLiteral("Store"), 0);
    const QDateTime cpDay = day(2021, 3, 10);
    // Numbers are given in the order the rows are made, so make the ones that must be lower first.
    const int sameDayLower = doc(shop, cpDay);
    const int nextDayLower = doc(shop, day(2021, 3, 11));
    const int dayBeforeLower = doc(shop, day(2021, 3, 9), 1);
    // The mark of 2 makes this row the check point. Its place in the sequence matters: rows made
    // above it get lower numbers, rows made below it higher ones.
    const int checkPoint = doc(shop, cpDay, 2);
    const int sameDayHigher = doc(shop, cpDay);
    const int dayBeforeHigher = doc(shop, day(2021, 3, 9));   // made later, posted earlier, no mark
    const int nextDayHigher = doc(shop, day(2021, 3, 11));
    const int laterSameDay = doc(shop, day(2021, 3, 10, 12, 0));
    // Nine days older than the check point, yet expected to be open, because the lock of one
    // department does not reach another.
    const int otherDepartment = doc(store, day(2021, 3, 1));
    const int noDate = doc(shop, nullValue());

    struct Case {
        const char* name;
        int nakl;
        bool locked;
    };
    // The date decides first: 9 March is locked whatever the number, and 11 March is open even
    // with a lower number. On the check point's own date the number decides, and the check point
    // counts as locked too. An approved document with no posting date is locked, while a number
    // without a row is not.
    const Case cases[] = {
        {"the check point itself", checkPoint, true},
        {"same date, lower number", sameDayLower, true},
        {"same date, higher number", sameDayHigher, false},
        {"same day, later time of day", laterSameDay, false},
        {"next day, lower number", nextDayLower, false},
        {"next day, higher number", nextDayHigher, false},
        {"day before, lower number", dayBeforeLower, true},
        {"day before, higher number, no mark", dayBeforeHigher, true},
        {"another department", otherDepartment, false},
        {"posting date empty", noDate, true},
        {"no such document", 99999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BeforeCheckPoint(ctx(), c.nakl), c.locked);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(PeriodLockTest, ADepartmentWithoutCheckPointLocksNothing)
{
    const int shop = addPoint(QStringLiteral("Shop"), 0);
    // A mark of 1 does not act as a check point, so even a document from the year 2000 stays open.
    const int d = doc(shop, day(2000, 1, 1), 1);
    EXPECT_FALSE(BeforeCheckPoint(ctx(), d));
}

TEST_P(PeriodLockTest, ACheckThatFailsRaises)
{
    const int shop = addPoint(QStringLiteral("Shop"), 0);
    const int d = doc(shop, day(2021, 3, 11));
    db().execute(QStringLiteral("alter table nakl rename to nakl_gone"));
    // The table was renamed behind the connection's back, so what it remembers of the schema is
    // dropped before the call.
    db().forgetSchemaCache();
    EXPECT_TRUE(raisesIn(QStringLiteral("BeforeCheckPoint"), [&] { BeforeCheckPoint(ctx(), d); }));
}

ORV_ON_BOTH_ENGINES(PeriodLockTest);

} // namespace
} // namespace orv::test

#include "schema/zad_calc_nakl.h"

#include "db/connection.h"
#include "schema/base_updater.h"
#include "support/db_fixture.h"
#include "support/raises.h"
#include "catalogue.h"

#include <QDateTime>

using namespace orv;
using namespace orv::test;

// Partners' stored balances spread over their newest matching documents when the settlement
// table first appears.
class ZadCalcNaklTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createBaseTables(db());
    }

    void party(int number, int post, QVariant saldo, QVariant saldoDol)
    {
        db().execute(QStringLiteral("INSERT INTO point (point_number, name_point, post, saldo, saldo_dol) VALUES (?, ?, ?, ?, ?)"),
                     {number, QStringLiteral("p%1").arg(number), post, saldo, saldoDol});
    }

    void document(int number, int partner, int type, int rashPrih, int utv, int day, double sum, double sumDol = 0)
    {
        db().execute(QStringLiteral("INSERT INTO nakl (nakl_number, point2_number, nakl_type, rash_prih, utv, date_utv, sum_vzr, sum_vzr_dol) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {number, partner, type, rashPrih, utv, QDateTime(QDate(2024, 3, 1).addDays(day), QTime(12, 0)), sum, sumDol});
    }

    double opl(int number) { return db().scalar(QStringLiteral("SELECT sum_opl FROM nakl WHERE nakl_number = ?"), {number}).toDouble(); }
    double oplDol(int number)
    {
        return db().scalar(QStringLiteral("SELECT sum_opl_dol FROM nakl WHERE nakl_number = ?"), {number}).toDouble();
    }
};

TEST_P(ZadCalcNaklTest, TheUpgradeSpreadsEachBalanceOverTheNewestMatchingDocuments)
{
    // A client owing 1000 (and 50 in the second currency) with approved sales, newest first
    // 300, 500, 400, 100.
    party(2, 1, -1000, -50);
    document(21, 2, 0, 0, 1, 3, 300, 30);
    document(22, 2, 0, 0, 1, 2, 500, 40);
    document(23, 2, 0, 0, 1, 1, 400, 10);
    document(24, 2, 0, 0, 1, 0, 100, 10);
    document(25, 2, 0, 0, 0, 9, 700, 0);    // not approved
    document(26, 2, 1, 1, 1, 9, 700, 0);    // a purchase: the other direction
    // A supplier owed 700: purchase invoices and a return report, newest first 400 and 500;
    // on one date the higher number comes first.
    party(3, 1, 700, 0);
    document(31, 3, 1, 1, 1, 5, 500);
    document(32, 3, 16, 1, 1, 5, 400);
    document(33, 3, 0, 0, 1, 9, 900);       // a sale: the other direction
    // Only a second-currency balance: nothing happens.
    party(4, 1, 0, 10);
    document(41, 4, 0, 0, 1, 1, 100, 100);
    // More balance than documents: each takes its whole sum, the rest stays unassigned.
    party(5, 1, -5000, 0);
    document(51, 5, 6, 0, 1, 1, 100);
    document(52, 5, 23, 0, 1, 2, 200);
    // The firm's own department is never touched.
    party(6, 0, -100, 0);
    document(61, 6, 0, 0, 1, 1, 100);

    ASSERT_NO_THROW(base_updater(ctx(), db()));

    EXPECT_DOUBLE_EQ(opl(21), 300);
    EXPECT_DOUBLE_EQ(opl(22), 500);
    EXPECT_DOUBLE_EQ(opl(23), 200);
    EXPECT_DOUBLE_EQ(opl(24), 0);
    EXPECT_DOUBLE_EQ(opl(25), 0);
    EXPECT_DOUBLE_EQ(opl(26), 0);
    // The second currency follows the documents the national balance chose.
    EXPECT_DOUBLE_EQ(oplDol(21), 30);
    EXPECT_DOUBLE_EQ(oplDol(22), 20);
    EXPECT_DOUBLE_EQ(oplDol(23), 0);

    EXPECT_DOUBLE_EQ(opl(32), 400);
    EXPECT_DOUBLE_EQ(opl(31), 300);
    EXPECT_DOUBLE_EQ(opl(33), 0);
    EXPECT_DOUBLE_EQ(opl(41), 0);
    EXPECT_DOUBLE_EQ(oplDol(41), 0);
    EXPECT_DOUBLE_EQ(opl(51), 100);
    EXPECT_DOUBLE_EQ(opl(52), 200);
    EXPECT_DOUBLE_EQ(opl(61), 0);
    // Balances are not changed, no settlement is written.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT saldo FROM point WHERE point_number = 2")).toDouble(), -1000);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM jrn_opl")).toInt(), 0);
}

TEST_P(ZadCalcNaklTest, ABalanceEqualToTheNewestDocumentStopsThereAndOutstandingDocumentsStayAsTheyAre)
{
    ASSERT_NO_THROW(base_updater(ctx(), db()));   // the current schema, so the migration can run alone
    party(2, 1, -300, 0);
    document(21, 2, 0, 0, 1, 3, 300);
    document(22, 2, 0, 0, 1, 2, 500);
    document(23, 2, 0, 0, 1, 4, 80);
    // Rows added after the column came have no outstanding amount yet, unless set.
    db().execute(QStringLiteral("UPDATE nakl SET sum_opl = CASE WHEN nakl_number = 23 THEN 80 ELSE 0 END"));

    ZadCalcNakl(db());
    EXPECT_DOUBLE_EQ(opl(21), 300);
    EXPECT_DOUBLE_EQ(opl(22), 0);
    EXPECT_DOUBLE_EQ(opl(23), 80);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ZadCalcNaklTest, AFailureRaisesNamedAndChangesNothing)
{
    party(2, 1, -300, 0);
    document(21, 2, 0, 0, 1, 3, 300);
    // Without the outstanding-amount column the migration cannot run.
    EXPECT_TRUE(raisesIn(QStringLiteral("ZadCalcNakl"), [&] { ZadCalcNakl(db()); }));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM nakl")).toInt(), 1);
    // Its scratch tables are gone and the connection is usable: a second attempt starts clean.
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    db().execute(QStringLiteral("UPDATE nakl SET sum_opl = 0"));
    ASSERT_NO_THROW(ZadCalcNakl(db()));
    EXPECT_DOUBLE_EQ(opl(21), 300);
}

ORV_ON_BOTH_ENGINES(ZadCalcNaklTest);

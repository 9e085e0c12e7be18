#include "maintenance/fresh_copy.h"
#include "support/raises.h"
#include "maintenance/maintenance_fixture.h"

namespace orv::test {
namespace {

const QDate kFirst(2026, 2, 1);
QDateTime day(int month, int d) { return QDateTime(QDate(2026, month, d), QTime(0, 0)); }

TEST(FreshCopyDates, TheFirstDateStaysAfterTheEarliestApproval)
{
    const QDate earliest(2025, 5, 10);
    struct Case {
        QDate wanted;
        QDate kept;
    };
    for (const Case& c : {Case{QDate(2026, 1, 1), QDate(2026, 1, 1)}, Case{earliest, QDate(2025, 5, 11)}, Case{QDate(2020, 1, 1), QDate(2025, 5, 11)}})
        EXPECT_EQ(firstDateAfter(c.wanted, earliest), c.kept) << c.wanted.toString(Qt::ISODate).toStdString();
}

TEST(FreshCopyDates, SelectionsFromTheFirstDateAreBoundNotWritten)
{
    for (const TableCopyStep& s : freshCopySteps(kFirst)) {
        EXPECT_FALSE(s.sourceSql.contains(QStringLiteral("2026"))) << s.table.toStdString();
        EXPECT_EQ(s.sourceParams.size(), s.sourceSql.count(QLatin1Char('?'))) << s.table.toStdString();
    }
    EXPECT_EQ(freshCopySteps(kFirst).size(), 31);
}

// A small history around the first date: two departments (1, 2), a supplier (11) and a client
// (12), one goods item; receipts, a sale, cash and a payment before the first date, a sale and
// a payment of an earlier sale after it.
class FreshCopyTest : public MainMaintenanceTest {
protected:
    void doc(int number, int type, int point1, int point2, const QDateTime& date, bool incoming, double vzr, double vzrDol,
             double rozn = 0, double dol = 0, int rDol = 0)
    {
        put(QStringLiteral("nakl"),
            QStringLiteral("nakl_number nakl_type doc_number point1_number point2_number date_utv date_nakl utv rash_prih sum_vzr sum_vzr_dol sum_rozn sum_dol r_dol")
                .split(QLatin1Char(' ')),
            {number, type, QString::number(number), point1, point2, date, date, 1, incoming ? 1 : 0, vzr, vzrDol, rozn, dol, rDol});
    }
    void move(int number, int batch, int doc, int prihDoc, const QDateTime& date, bool incoming, double kol, double cenaOpt)
    {
        put(QStringLiteral("jrn"),
            QStringLiteral("jrn_number reestr_number reestr2_number nakl_number nakl_prih_number date_move kol cena_opt cena_opt_dol cena_rozn cena_dol rash_prih nakl_type")
                .split(QLatin1Char(' ')),
            {number, batch, 0, doc, prihDoc, date, kol, cenaOpt, cenaOpt, 15.0, 15.0, incoming ? 1 : 0, incoming ? 1 : 2});
    }
    void SetUp() override
    {
        MainMaintenanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QStringList pointCols{QStringLiteral("point_number"), QStringLiteral("name_point"), QStringLiteral("post")};
        put(QStringLiteral("point"), pointCols, {1, QStringLiteral("Main Store"), 0});
        put(QStringLiteral("point"), pointCols, {2, QStringLiteral("Kiosk"), 0});
        put(QStringLiteral("point"), pointCols, {11, QStringLiteral("Supplier"), 1});
        put(QStringLiteral("point"), pointCols, {12, QStringLiteral("Client"), 1});
        put(QStringLiteral("tovar"), {QStringLiteral("tovar_number"), QStringLiteral("tovar_name")}, {1, QStringLiteral("Tea")});
        const QStringList batchCols{QStringLiteral("reestr_number"), QStringLiteral("tovar_number"), QStringLiteral("point_number"), QStringLiteral("kol")};
        put(QStringLiteral("reestr"), batchCols, {1, 1, 1, 99.0});   // Main Store: 10 in, 4 out before, 2 out after
        put(QStringLiteral("reestr"), batchCols, {2, 1, 2, 99.0});   // Kiosk: 3 in before
        put(QStringLiteral("reestr"), batchCols, {3, 1, 1, 99.0});   // Main Store: sums to floating-point dust

        doc(1, 1, 1, 11, day(1, 10), true, 100, 10);   // receipt from the supplier
        doc(7, 1, 2, 11, day(1, 5), true, 60, 0);      // receipt at the kiosk
        doc(2, 2, 1, 12, day(1, 20), false, 60, 6);    // sale to the client
        doc(4, 10, 1, 12, day(1, 21), true, 0, 11);    // the client's second-currency balance turns the other way
        doc(5, 7, 1, 11, day(1, 15), true, 0, 0, 50, 0, 0);   // cash in, main currency
        doc(6, 7, 1, 11, day(1, 16), true, 0, 0, 0, 7, 1);    // cash in, second currency
        doc(8, 2, 1, 12, day(2, 2), false, 30, 0);     // sale after the first date
        doc(9, 8, 1, 12, day(2, 3), true, 20, 0);      // the client pays the earlier sale
        move(1, 1, 1, 1, day(1, 10), true, 10, 10);
        move(2, 1, 2, 1, day(1, 20), false, 4, 10);
        move(3, 2, 7, 7, day(1, 5), true, 3, 20);
        move(4, 3, 1, 1, day(1, 10), true, 0.1, 1);
        move(5, 3, 1, 1, day(1, 10), true, 0.2, 1);
        move(6, 3, 2, 1, day(1, 20), false, 0.3, 1);
        move(7, 1, 8, 1, day(2, 2), false, 2, 10);
        const QStringList settlementCols = QStringLiteral("jrn_opl_number nakl1_number nakl2_number sum_opl sum_opl_dol date_opl").split(QLatin1Char(' '));
        // The payment settles the earlier sale in both currencies, then in the second alone.
        put(QStringLiteral("jrn_opl"), settlementCols, {1, 9, 2, 20.0, 2.0, day(2, 3)});
        put(QStringLiteral("jrn_opl"), settlementCols, {3, 9, 2, 0.0, 1.0, day(2, 3)});
        put(QStringLiteral("jrn_opl"), settlementCols, {2, 5, 1, 1.0, 0.0, day(1, 25)});
    }
    QStringList run() { return runFreshCopy(ctx(), target(), {kFirst, 11, QVariant()}); }
    QList<QVariantList> openingDocs(int type)
    {
        return rows(target(), QStringLiteral("SELECT point1_number, point2_number, rash_prih, r_dol, sum_rozn, sum_dol, sum_opl, sum_opl_dol, sum_vzr, sum_vzr_dol"
                                             " FROM nakl WHERE nakl_type = ? AND doc_number = '1' AND date_utv = ? ORDER BY point1_number, point2_number, nakl_number"),
                    {type, day(2, 1)});
    }
};

TEST_P(FreshCopyTest, DocumentsFromTheFirstDateAreCopiedWithTheirKeys)
{
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT nakl_number FROM nakl WHERE nakl_number <= 9 ORDER BY 1")), (QList<QVariantList>{{8}, {9}}));
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT jrn_number FROM jrn WHERE jrn_number <= 7")), (QList<QVariantList>{{7}}));
    EXPECT_EQ(target().scalar(QStringLiteral("SELECT COUNT(*) FROM reestr")).toInt(), 3);
    // New documents are numbered past the copied ones.
    EXPECT_GT(target().scalar(QStringLiteral("SELECT MIN(nakl_number) FROM nakl WHERE nakl_number NOT IN (8, 9)")).toInt(), 9);
}

TEST_P(FreshCopyTest, OpeningCashKeepsBothCurrencies)
{
    run();
    // point1, point2, rash_prih, r_dol, sum_rozn, sum_dol, sum_opl, sum_opl_dol, sum_vzr, sum_vzr_dol
    EXPECT_EQ(openingDocs(7), (QList<QVariantList>{{1, 11, 1, 0, 50.0, 0.0, 0.0, 0.0, 0.0, 0.0},
                                                   {1, 11, 1, 1, 0.0, 7.0, 0.0, 0.0, 0.0, 0.0},
                                                   {2, 11, 1, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}));
}

TEST_P(FreshCopyTest, OpeningStockHasALinePerBatchLeftAndTakesOverLaterMovements)
{
    run();
    const QList<QVariantList> lines = rows(target(),
        QStringLiteral("SELECT nakl.point1_number, list.reestr_number, list.kol, list.kol_current, list.cena_zak, list.cena_rozn, nakl.sum_opt, nakl.sum_rozn"
                       " FROM list INNER JOIN nakl ON list.nakl_number = nakl.nakl_number WHERE nakl.nakl_type = 1 ORDER BY list.reestr_number"));
    // The dust batch 3 gets no line; batch 1's later sale lowers what is left of the line.
    EXPECT_EQ(lines, (QList<QVariantList>{{1, 1, 6.0, 4.0, 10.0, 15.0, 60.0, 90.0}, {2, 2, 3.0, 3.0, 20.0, 15.0, 60.0, 45.0}}));

    const QList<QVariantList> moves = rows(target(),
        QStringLiteral("SELECT jrn.reestr_number, jrn.kol, jrn.rash_prih, jrn.date_move, list.list_number FROM jrn INNER JOIN list"
                       " ON jrn.list_number = list.list_number AND jrn.list_prih_number = list.list_number AND jrn.nakl_prih_number = list.nakl_number ORDER BY 1"));
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].mid(0, 4), (QVariantList{1, 6.0, 1, day(2, 1)}));
    // The later sale of batch 1 now comes from the opening line.
    EXPECT_EQ(target().scalar(QStringLiteral("SELECT list_prih_number FROM jrn WHERE jrn_number = 7")), moves[0][4]);
}

TEST_P(FreshCopyTest, PartnerBalancesKeepTheirSignsAndTakeOverLaterSettlements)
{
    EXPECT_TRUE(run().isEmpty());
    // point1, point2, rash_prih, r_dol, sum_rozn, sum_dol, sum_opl, sum_opl_dol, sum_vzr, sum_vzr_dol
    EXPECT_EQ(openingDocs(10), (QList<QVariantList>{{1, 11, 1, 0, 160.0, 10.0, 160.0, 10.0, 160.0, 10.0},
                                                    {1, 12, 0, 0, 60.0, 0.0, 40.0, 0.0, 60.0, 0.0},
                                                    {1, 12, 1, 0, 0.0, 5.0, 0.0, 2.0, 0.0, 5.0}}));
    // The payment of the earlier sale (whose document is not copied) now settles the balances:
    // its main currency the main balance's document, its second currency the document of the
    // second currency's balance, each settled amount once.
    const auto balanceDoc = [&](bool incoming) {
        return target().scalar(QStringLiteral("SELECT nakl_number FROM nakl WHERE nakl_type = 10 AND point2_number = 12 AND rash_prih = ?"), {incoming ? 1 : 0}).toInt();
    };
    const int main = balanceDoc(false), dol = balanceDoc(true);
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT nakl1_number, nakl2_number, sum_opl, sum_opl_dol, date_opl FROM jrn_opl ORDER BY nakl2_number, sum_opl_dol")),
              (QList<QVariantList>{{9, main, 20.0, 0.0, day(2, 3)}, {9, dol, 0.0, 1.0, day(2, 3)}, {9, dol, 0.0, 2.0, day(2, 3)}}));
    // Every balance document is open by what its settlements leave, in both currencies.
    const QList<QVariantList> open = rows(
        target(), QStringLiteral("SELECT nakl.nakl_number, nakl.sum_opl, nakl.sum_opl_dol, nakl.sum_vzr - COALESCE(SUM(jrn_opl.sum_opl), 0),"
                                 " nakl.sum_vzr_dol - COALESCE(SUM(jrn_opl.sum_opl_dol), 0) FROM nakl LEFT JOIN jrn_opl ON jrn_opl.nakl2_number = nakl.nakl_number"
                                 " WHERE nakl.nakl_type = 10 GROUP BY nakl.nakl_number, nakl.sum_opl, nakl.sum_opl_dol, nakl.sum_vzr, nakl.sum_vzr_dol"));
    ASSERT_EQ(open.size(), 3);
    for (const QVariantList& d : open) {
        EXPECT_DOUBLE_EQ(d[1].toDouble(), d[3].toDouble()) << d[0].toInt();
        EXPECT_DOUBLE_EQ(d[2].toDouble(), d[4].toDouble()) << d[0].toInt();
    }
}

TEST_P(FreshCopyTest, BatchQuantitiesComeFromTheWholeHistory)
{
    run();
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT reestr_number, kol FROM reestr ORDER BY 1")),
              (QList<QVariantList>{{1, 4.0}, {2, 3.0}, {3, 0.0}}));
}

TEST_P(FreshCopyTest, AFailedRunLeavesTheTargetAsItWas)
{
    // A batch that the target refuses: its key is taken by a row that differs.
    target().execute(QStringLiteral("INSERT INTO reestr (reestr_number, tovar_number) OVERRIDING SYSTEM VALUE VALUES (2, 1)"));
    EXPECT_TRUE(raisesIn(QStringLiteral("RowInsert"), [&] { run(); }));
    EXPECT_EQ(target().scalar(QStringLiteral("SELECT COUNT(*) FROM nakl")).toInt(), 0);
    EXPECT_EQ(target().scalar(QStringLiteral("SELECT COUNT(*) FROM point")).toInt(), 0);
    target().execute(QStringLiteral("DELETE FROM reestr"));
    EXPECT_NO_THROW(run());
}

ORV_ON_BOTH_ENGINES(FreshCopyTest);

} // namespace
} // namespace orv::test

#include "posting/shipment_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The fixture's batch with client orders reserving on it.
class ShipmentReservationTest : public ShipmentTest {
protected:
    // An approved, reserving client order of `client` dated `date` with one line holding `kol`
    // on the batch; the batch's reserve is raised by it.
    int order(int client, const QDateTime& date, double kol, int reestr = 0)
    {
        const int doc = document(DocType::ClientOrder, {{QStringLiteral("utv"), 1},
                                                         {QStringLiteral("order_rezerved"), 1},
                                                         {QStringLiteral("date_utv"), date},
                                                         {QStringLiteral("point2_number"), client}});
        const int l = line(doc, m_tea, kol, 20, {{QStringLiteral("reestr_number"), reestr ? reestr : m_batch}, {QStringLiteral("kol_current"), kol}});
        db().execute(QStringLiteral("update reestr set kol_rezerv=coalesce(kol_rezerv, 0)+? where reestr_number=?"), {kol, reestr ? reestr : m_batch});
        return l;
    }
    double reserve() { return field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, QStringLiteral("kol_rezerv")).toDouble(); }
    // The reservation uses as "order line:kol", by number.
    QStringList uses()
    {
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select list_rezerv_number, kol_rezerv from jrn_rezerv order by jrn_rezerv_number"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2").arg(m_names.value(rs.value(0).toInt())).arg(rs.value(1).toDouble());
        return out;
    }
};

TEST_P(ShipmentReservationTest, TheClientsOrdersAreUsedOldestFirstAndGivenBackOnRollBack)
{
    const int other = partner(QStringLiteral("Other client"));
    m_names.insert(order(other, today().addDays(-9), 2), QStringLiteral("other"));
    // Posted on one day, the lower order number first; a used-up line still gets its (empty) use.
    m_names.insert(order(m_partner, today().addDays(-4), 0), QStringLiteral("used"));
    m_names.insert(order(m_partner, today().addDays(-2), 4), QStringLiteral("later"));
    m_names.insert(order(m_partner, today().addDays(-3), 3), QStringLiteral("earlier"));
    ASSERT_EQ(reserve(), 9);
    const int doc = invoice(5);
    const Snapshot before = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(uses(), (QStringList{QStringLiteral("used:0"), QStringLiteral("earlier:3"), QStringLiteral("later:2")}));
    EXPECT_EQ(rest(m_names.key(QStringLiteral("earlier"))), 0);
    EXPECT_EQ(rest(m_names.key(QStringLiteral("later"))), 2);
    EXPECT_EQ(rest(m_names.key(QStringLiteral("other"))), 2);
    EXPECT_EQ(reserve(), 4);
    EXPECT_EQ(batchKol(), 19);
    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
}

TEST_P(ShipmentReservationTest, TheStockLeftMustCoverTheReservationsLeft)
{
    struct Case {
        const char* what;
        double batchKol;
        double mine, others;   // reserved on one line by the client and by another client
        double shipped;
        QStringList refusal;   // 388's parameters; empty: the shipment goes through
        double reserveAfter;
    };
    const Case cases[] = {
        {"the client's own reservation covers the shipment", 10, 4, 2, 5, {}, 2},
        {"too much for the others' reservation", 10, 4, 2, 9, {QStringLiteral("Tea"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("2")}, 0},
        {"a client without reservations", 24, 0, 20, 5, {QStringLiteral("Tea"), QStringLiteral("4"), QStringLiteral("24"), QStringLiteral("20")}, 0},
        // The part of the client's line left reserved does not count against it.
        {"the rest of a partly used line is not protected", 4, 4, 1, 3, {}, 2},
    };
    const int other = partner(QStringLiteral("Other client"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("update reestr set kol=?, kol_rezerv=0 where reestr_number=?"), {c.batchKol, m_batch});
        db().execute(QStringLiteral("update nakl set order_rezerved=0 where nakl_type=?"), {code(DocType::ClientOrder)});
        if (c.mine > 0)
            order(m_partner, today().addDays(-3), c.mine);
        order(other, today().addDays(-3), c.others);
        const int doc = invoice(c.shipped);
        const Snapshot before = rows();
        const bool posted = approve(doc);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(posted);
            EXPECT_TRUE(ui().messages.isEmpty());
            EXPECT_EQ(reserve(), c.reserveAfter);
            ASSERT_TRUE(rollBack(doc));
        } else {
            EXPECT_FALSE(posted);
            ASSERT_EQ(ui().numbers(), QList<int>{Msg::ReservedStockNotCovered});
            EXPECT_EQ(ui().messages.front().params, c.refusal);
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        }
    }
}

TEST_P(ShipmentReservationTest, AReserveBelowItsOrdersStopsAtZeroAndGetsTheWholeUseBack)
{
    const int mine = order(m_partner, today().addDays(-3), 4);
    db().execute(QStringLiteral("update reestr set kol_rezerv=2 where reestr_number=?"), {m_batch});
    const int doc = invoice(5);
    ASSERT_TRUE(approve(doc));
    EXPECT_EQ(reserve(), 0);
    EXPECT_EQ(rest(mine), 0);
    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(reserve(), 4);
    EXPECT_EQ(rest(mine), 4);

    // A use whose order line is gone is dropped and gives nothing back.
    ASSERT_TRUE(approve(doc));
    db().execute(QStringLiteral("update jrn_rezerv set list_rezerv_number=null"));
    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(count(QStringLiteral("jrn_rezerv")), 0);
    EXPECT_EQ(reserve(), 0);
    EXPECT_EQ(rest(mine), 0);
}

ORV_ON_BOTH_ENGINES(ShipmentReservationTest);

} // namespace

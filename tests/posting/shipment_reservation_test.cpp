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

// Several lines of one invoice meet the client's reservations on one or two batches: each line
// uses them as the lines before it left them, and a line refused on the way leaves nothing of the
// earlier lines' uses behind.
TEST_P(ShipmentReservationTest, EachLineUsesTheReservationsAsTheLinesBeforeItLeftThem)
{
    struct Order {
        const char* name;
        bool mine;
        int daysAgo;
        double kol;
        bool onSecond;   // reserved on the second batch
    };
    struct Line {
        double kol;
        int batch;   // 1 the fixture's batch, 2 the second, 0 none: the sale-price pass fills it in
    };
    struct Case {
        const char* what;
        QList<Order> orders;
        QList<Line> lines;
        QStringList uses;       // "line>order:kol", in the order they were recorded
        QStringList refusal;    // 388's parameters; empty: the invoice goes through
    };
    const Case cases[] = {
        {"lines on one batch share the order lines",
         {{"first", true, 3, 3, false}, {"second", true, 2, 4, false}, {"other", false, 4, 2, false}},
         {{2, 1}, {3, 1}, {4, 1}},
         {"1>first:2", "2>first:1", "2>second:2", "3>first:0", "3>second:2"},
         {}},
        {"a reservation the first line used up gives the next line an empty use",
         {{"mine", true, 3, 2, false}, {"other", false, 4, 1, false}},
         {{2, 1}, {1, 1}},
         {"1>mine:2", "2>mine:0"},
         {}},
        {"each batch's own orders",
         {{"on first", true, 3, 2, false}, {"on second", true, 3, 3, true}},
         {{1, 2}, {2, 1}, {3, 2}},
         {"1>on second:1", "2>on first:2", "3>on second:2"},
         {}},
        {"a batch the sale-price pass filled in", {{"mine", true, 3, 2, false}}, {{3, 0}}, {"1>mine:2"}, {}},
        {"the second line leaves less than the others reserve",
         {{"mine", true, 3, 4, false}, {"other", false, 4, 15, false}},
         {{4, 1}, {6, 1}},
         {},
         {QStringLiteral("Tea"), QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("15")}},
    };
    const int other = partner(QStringLiteral("Other client"));
    const int second = batch(m_tea, 10, 20, 20);
    receipt(second, 10, 9, today().addDays(-5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("update reestr set kol_rezerv=0"));
        db().execute(QStringLiteral("update nakl set order_rezerved=0 where nakl_type=?"), {code(DocType::ClientOrder)});
        QMap<int, QString> names;
        for (const Order& o : c.orders)
            names.insert(order(o.mine ? m_partner : other, today().addDays(-o.daysAgo), o.kol, o.onSecond ? second : m_batch), QLatin1String(o.name));
        const int doc = document(DocType::SalesInvoice);
        QMap<int, int> positions;
        for (const Line& l : c.lines) {
            const int reestr = l.batch == 1 ? m_batch : l.batch == 2 ? second : 0;
            positions.insert(addSale(doc, l.kol, {{QStringLiteral("reestr_number"), reestr}}), int(positions.size()) + 1);
        }
        const Snapshot before = snap(rollBackLeaves());
        const Snapshot unposted = rows();
        const bool posted = approve(doc);
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(posted);
            ASSERT_EQ(ui().numbers(), QList<int>{Msg::ReservedStockNotCovered});
            EXPECT_EQ(ui().messages.front().params, c.refusal);
            EXPECT_EQ(snapshotDiff(unposted, rows()), QStringList());
            continue;
        }
        ASSERT_TRUE(posted);
        EXPECT_TRUE(ui().messages.isEmpty());
        QStringList uses;
        QMap<int, double> used;
        Recordset rs;
        rs.open(db(), QStringLiteral("select list_number, list_rezerv_number, kol_rezerv from jrn_rezerv order by jrn_rezerv_number"));
        for (; !rs.eof(); rs.moveNext()) {
            uses << QStringLiteral("%1>%2:%3").arg(positions.value(rs.value(0).toInt())).arg(names.value(rs.value(1).toInt())).arg(rs.value(2).toDouble());
            used[rs.value(1).toInt()] += rs.value(2).toDouble();
        }
        EXPECT_EQ(uses, c.uses);
        // The order lines and the batches' reserves were lowered by what was used.
        QMap<int, double> reserved;
        for (const Order& o : c.orders) {
            const int l = names.key(QLatin1String(o.name));
            EXPECT_EQ(rest(l), o.kol - used.value(l)) << o.name;
            reserved[o.onSecond ? second : m_batch] += o.kol - used.value(l);
        }
        for (int b : {m_batch, second})
            EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), b, QStringLiteral("kol_rezerv")).toDouble(), reserved.value(b)) << b;
        ASSERT_TRUE(rollBack(doc));
        // A line keeps the batch the pass filled in.
        for (auto it = positions.cbegin(); it != positions.cend(); ++it)
            if (c.lines[it.value() - 1].batch == 0)
                db().execute(QStringLiteral("update list set reestr_number=0 where list_number=?"), {it.key()});
        EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
    }
}

ORV_ON_BOTH_ENGINES(ShipmentReservationTest);

} // namespace

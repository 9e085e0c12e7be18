#include "lang/message_ids.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "posting/expected_rows.h"
#include "posting/orders/order_reservation.h"
#include "posting/orders/orders.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <QFile>
#include <QHash>
#include <chrono>
#include <latch>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

class OrderReservationTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_branch = department(QStringLiteral("Branch"));
        m_nails = goods(QStringLiteral("Nails"));
        m_screws = goods(QStringLiteral("Screws"));
    }

    bool reserve(int doc, bool interactive = false)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("OrderRezerv"), [&] { return OrderRezerv(ctx(), doc, interactive); });
    }
    bool release(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("OrderRezervOtk"), [&] { return OrderRezervOtk(ctx(), doc); });
    }
    // An approved client order at the department with one line per goods item and quantity.
    int clientOrder(const QList<QPair<int, double>>& lines, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("utv"), 1}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        const int doc = document(DocType::ClientOrder, v);
        for (const auto& [goodsNumber, kol] : lines)
            line(doc, goodsNumber, kol);
        return doc;
    }
    int batch(int goodsNumber, double kol, double reserved = 0, int point = 0)
    {
        return addBatch({{QStringLiteral("point_number"), point ? point : m_department}, {QStringLiteral("tovar_number"), goodsNumber},
                         {QStringLiteral("kol"), kol}, {QStringLiteral("kol_rezerv"), reserved}});
    }
    QList<int> linesOf(int doc)
    {
        QList<int> out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select list_number from list where nakl_number=? order by list_number"), {doc});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toInt();
        return out;
    }
    double reserved(int batchNumber)
    {
        return field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), batchNumber, QStringLiteral("kol_rezerv")).toDouble();
    }
    // The posting tables with the batches' change stamps left out, and the reservation uses.
    Snapshot rows()
    {
        Snapshot s = snap({{QStringLiteral("reestr"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")}});
        s.insert(snapshot(db(), {QStringLiteral("jrn_rezerv")}));
        return s;
    }
    void changeLine(Snapshot& s, int line, int batchNumber, double kolCurrent)
    {
        changeRow(s, QStringLiteral("list"), QStringLiteral("list_number"), line,
                  {{QStringLiteral("reestr_number"), batchNumber}, {QStringLiteral("kol_current"), kolCurrent}});
    }
    void changeBatch(Snapshot& s, int batchNumber, double kolRezerv)
    {
        changeRow(s, QStringLiteral("reestr"), QStringLiteral("reestr_number"), batchNumber, {{QStringLiteral("kol_rezerv"), kolRezerv}});
    }
    void changeOrder(Snapshot& s, int doc, bool reservedMark)
    {
        changeRow(s, QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc,
                  {{QStringLiteral("order_rezerved"), reservedMark ? 1 : 0}, {QStringLiteral("user_number"), m_user}});
    }

    int m_branch = 0;
    int m_nails = 0;
    int m_screws = 0;
};

TEST_P(OrderReservationTest, EachLineGoesWholeOntoTheLargestBatchAndComesBackOnRelease)
{
    // Nails: batches of 2, 10 (4 reserved by another order) and 5, and a larger one elsewhere.
    // Screws: two batches of 7; the one with the lower number was changed last, so an engine
    // that returns rows as stored would offer the other first.
    batch(m_nails, 2);
    const int nails10 = batch(m_nails, 10, 4);
    batch(m_nails, 5);
    batch(m_nails, 100, 0, m_branch);
    const int screwsLow = batch(m_screws, 6);
    batch(m_screws, 7);
    db().execute(QStringLiteral("update reestr set kol=7 where reestr_number=?"), {screwsLow});
    const int doc = clientOrder({{m_nails, 50}, {m_screws, 3}});
    const QList<int> lines = linesOf(doc);
    const Snapshot before = rows();

    ASSERT_TRUE(reserve(doc, true));
    EXPECT_TRUE(ui().messages.isEmpty());
    Snapshot reservedRows = before;
    changeBatch(reservedRows, nails10, 54);
    changeBatch(reservedRows, screwsLow, 3);
    changeLine(reservedRows, lines[0], nails10, 50);
    changeLine(reservedRows, lines[1], screwsLow, 3);
    changeOrder(reservedRows, doc, true);
    EXPECT_EQ(snapshotDiff(reservedRows, rows()), QStringList());
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Goods Items Reserved Records Affected: 2 All Records: 2")));
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_EQ(journalRows(ctx(), {QStringLiteral("nakl_number")}), QStringList{QStringLiteral("Document Approved|%1").arg(doc)});

    // Twice is refused.
    EXPECT_FALSE(reserve(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::OrderAlreadyReserved});
    EXPECT_EQ(snapshotDiff(reservedRows, rows()), QStringList());

    // The release gives the batches back what the lines hold; the lines keep their batch.
    ASSERT_TRUE(release(doc));
    Snapshot released = reservedRows;
    changeBatch(released, nails10, 4);
    changeBatch(released, screwsLow, 0);
    changeOrder(released, doc, false);
    EXPECT_EQ(snapshotDiff(released, rows()), QStringList());
    EXPECT_EQ(journalRows(ctx(), {QStringLiteral("tovar_number")}).mid(1),
              (QStringList{QStringLiteral("Document Reserve RollBack|%1").arg(m_nails), QStringLiteral("Document Reserve RollBack|%1").arg(m_screws),
                           QStringLiteral("Document Reserve RollBacked|0")}));

    // Released, it holds nothing to release.
    EXPECT_FALSE(release(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::OrderHoldsNoReservation});
}

TEST_P(OrderReservationTest, AGoodsItemWithoutStockAsksWhetherToGoOnAndThenHoldsNothing)
{
    const int nails = batch(m_nails, 10);
    batch(m_screws, 10, 0, m_branch);   // at another department only
    const int doc = clientOrder({{m_nails, 4}, {m_screws, 3}});
    const QList<int> lines = linesOf(doc);
    // The screws line still names a batch and a quantity from an earlier reservation elsewhere.
    const int elsewhere = batch(m_screws, 20, 3, m_branch);
    db().execute(QStringLiteral("update list set reestr_number=?, kol_current=3 where list_number=?"), {elsewhere, lines[1]});
    const Snapshot before = rows();

    for (bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "OK" : "Cancel");
        ui().answers.enqueue(goOn ? vbOK : vbCancel);
        EXPECT_EQ(reserve(doc), goOn);
        ASSERT_EQ(ui().numbers(), QList<int>{Msg::NoBatchToReserveGoOn});
        EXPECT_EQ(ui().messages[0].params, (QStringList{QStringLiteral("Screws"), QStringLiteral("Store")}));
        Snapshot expected = before;
        if (goOn) {
            changeBatch(expected, nails, 4);
            changeLine(expected, lines[0], nails, 4);
            changeLine(expected, lines[1], 0, 0);
            changeOrder(expected, doc, true);
        }
        EXPECT_EQ(snapshotDiff(expected, rows()), QStringList());
    }
    // The release then leaves the batch elsewhere as it is.
    ASSERT_TRUE(release(doc));
    EXPECT_DOUBLE_EQ(reserved(elsewhere), 3);
    EXPECT_DOUBLE_EQ(reserved(nails), 0);
}

TEST_P(OrderReservationTest, RefusalsComeInTheirOrderAndLeaveNothingBehind)
{
    batch(m_nails, 10);
    const QDateTime longAgo = today().addYears(-20);
    {
        enum Check { NotApproved, Reserved, Type, Date, Article, Lines };
        const int messages[] = {Msg::OrderToReserveNotApproved, Msg::OrderAlreadyReserved,     Msg::NotAnOrderOfThisKind,
                                Msg::DateOutsideUserWindow,     Msg::DocumentArticleNotChosen, Msg::DocumentHasNoLines};
        for (int k = NotApproved; k <= Lines; ++k) {
            SCOPED_TRACE(k);
            const int doc = document(k <= Type ? DocType::PurchaseOrder : DocType::ClientOrder,
                                     {{QStringLiteral("utv"), k <= NotApproved ? 0 : 1},
                                      {QStringLiteral("order_rezerved"), k <= Reserved ? 1 : 0},
                                      {QStringLiteral("date_utv"), k <= Date ? longAgo : today()},
                                      {QStringLiteral("articl_number"), k <= Article ? 0 : m_article}});
            // Lines of goods no longer in the catalogue count as none.
            line(doc, 999999, 1);
            const Snapshot before = rows();
            EXPECT_FALSE(reserve(doc));
            EXPECT_EQ(ui().numbers(), QList<int>{messages[k]});
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        }
    }
    {
        enum Check { NotApproved, NotReserved, Type, Date, Lines };
        const int messages[] = {Msg::OrderToReleaseNotApproved, Msg::OrderHoldsNoReservation, Msg::NotAnOrderOfThisKind,
                                Msg::DateOutsideUserWindow, Msg::DocumentHasNoLines};
        for (int k = NotApproved; k <= Lines; ++k) {
            SCOPED_TRACE(k);
            const int doc = document(k <= Type ? DocType::PurchaseOrder : DocType::ClientOrder,
                                     {{QStringLiteral("utv"), k <= NotApproved ? 0 : 1},
                                      {QStringLiteral("order_rezerved"), k <= NotReserved ? 0 : 1},
                                      {QStringLiteral("date_utv"), k <= Date ? longAgo : today()},
                                      {QStringLiteral("articl_number"), 0}});
            const Snapshot before = rows();
            EXPECT_FALSE(release(doc));
            EXPECT_EQ(ui().numbers(), QList<int>{messages[k]});
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        }
    }
    EXPECT_FALSE(reserve(999999));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentNotFound});
    EXPECT_FALSE(release(999999));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentNotFound});
}

TEST_P(OrderReservationTest, AReservationAShipmentUsedIsNotReleasedAndABatchNeverGoesBelowZero)
{
    const int nails = batch(m_nails, 10);
    const int screws = batch(m_screws, 10);
    const int doc = clientOrder({{m_nails, 4}, {m_screws, 3}});
    ASSERT_TRUE(reserve(doc));
    const QList<int> lines = linesOf(doc);

    // A shipment drew on the second line only.
    const int sale = document(DocType::SalesInvoice, {{QStringLiteral("doc_number"), QStringLiteral("S-7")}, {QStringLiteral("utv"), 1}});
    const int saleLine = line(sale, m_screws, 1);
    db().execute(QStringLiteral("insert into jrn_rezerv (list_number, list_rezerv_number, kol_rezerv) values (?, ?, 1)"), {saleLine, lines[1]});
    db().execute(QStringLiteral("update list set kol_current=2 where list_number=?"), {lines[1]});
    Snapshot before = rows();
    EXPECT_FALSE(release(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReservationAlreadyUsed});
    EXPECT_EQ(ui().messages[0].params, (QStringList{QStringLiteral("Screws"), QStringLiteral("S-7")}));
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    // The first line's release was journalled before the second refused; the journal keeps it.
    EXPECT_EQ(journalRows(ctx()).last(), QStringLiteral("Document Reserve RollBack (rolled back)"));

    // Once the shipment is gone, the release goes through; a batch whose reservations were
    // lowered elsewhere stops at 0.
    db().execute(QStringLiteral("delete from jrn_rezerv"));
    db().execute(QStringLiteral("update reestr set kol_rezerv=1 where reestr_number=?"), {nails});
    ASSERT_TRUE(release(doc));
    EXPECT_DOUBLE_EQ(reserved(nails), 0);
    EXPECT_DOUBLE_EQ(reserved(screws), 1);
}

TEST_P(OrderReservationTest, AReservedClientOrderIsReleasedBeforeItIsRolledBack)
{
    batch(m_nails, 10);
    const int doc = document(DocType::ClientOrder, {{QStringLiteral("kurs"), 1.0}});
    line(doc, m_nails, 4);
    const auto run = [&](const char* name, const std::function<bool()>& posting) {
        ui().clear();
        return RunPostingTransaction(ctx(), QLatin1String(name), posting);
    };
    ASSERT_TRUE(run("OrderUtv", [&] { return OrderUtv(ctx(), doc, m_user); }));
    ASSERT_TRUE(reserve(doc));
    EXPECT_FALSE(run("OrderOtk", [&] { return OrderOtk(ctx(), doc); }));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReservedOrderCannotRollBack});
    ASSERT_TRUE(release(doc));
    EXPECT_TRUE(run("OrderOtk", [&] { return OrderOtk(ctx(), doc); }));
    // Rolled back, it cannot be reserved.
    EXPECT_FALSE(reserve(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::OrderToReserveNotApproved});
}

// Reserve, release, then reserve again after the order moved to another department: whatever
// the order holds or held, another order's reservation on the first batch stays whole.
TEST_P(OrderReservationTest, ReservingAgainAfterTheDepartmentChangedTouchesNoOtherOrdersReservation)
{
    struct Case {
        const char* what;
        bool stockThere;   // the new department holds the goods item
    };
    const Case cases[] = {{"no stock at the new department", false}, {"stock at the new department", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int goodsNumber = goods(QString::fromLatin1(c.what));
        const int here = batch(goodsNumber, 10);
        const int there = c.stockThere ? batch(goodsNumber, 10, 0, m_branch) : 0;
        const int mine = clientOrder({{goodsNumber, 5}});
        const int others = clientOrder({{goodsNumber, 3}});
        ASSERT_TRUE(reserve(mine));
        ASSERT_TRUE(reserve(others));
        ASSERT_TRUE(release(mine));
        EXPECT_DOUBLE_EQ(reserved(here), 3);

        db().execute(QStringLiteral("update nakl set point1_number=? where nakl_number=?"), {m_branch, mine});
        ui().answers.enqueue(vbOK);
        ASSERT_TRUE(reserve(mine));
        ASSERT_TRUE(release(mine));
        EXPECT_DOUBLE_EQ(reserved(here), 3);
        if (there) {
            EXPECT_DOUBLE_EQ(reserved(there), 0);
        }
        ui().answers.clear();
    }
}

// Two workstations reserving two orders on one batch at the same moment, each on its own thread
// with its own connection.
TEST_P(OrderReservationTest, TwoOrdersReservingOneBatchAtOnceAddBoth)
{
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int goodsNumber = goods(QStringLiteral("Round %1").arg(round));
        const int shared = batch(goodsNumber, 10, 1);
        const int orders[2] = {clientOrder({{goodsNumber, 2}}), clientOrder({{goodsNumber, 5}})};
        const QString root = tempPath() + QStringLiteral("/round%1").arg(round);
        const QString connection = database().connectionString();
        const int user = m_user;
        bool done[2] = {false, false};
        QString failure[2];
        std::latch ready(2);
        auto run = [&](int w) {
            try {
                TestWorkstation ws(root + QStringLiteral("/ws%1").arg(w), connection);
                ws.ctx->setActiveUser(user);
                ready.arrive_and_wait();
                done[w] = RunPostingTransaction(*ws.ctx, QStringLiteral("OrderRezerv"), [&] { return OrderRezerv(*ws.ctx, orders[w], false); });
                QFile report(ws.ctx->paths().dataFile(QStringLiteral("report.txt")));
                if (report.open(QIODevice::ReadOnly))
                    failure[w] = QString::fromUtf8(report.readAll());
            } catch (const std::exception& e) {
                failure[w] = QString::fromLocal8Bit(e.what());
            }
        };
        std::thread first(run, 0);
        std::thread second(run, 1);
        first.join();
        second.join();
        for (int w = 0; w < 2; ++w) {
            EXPECT_TRUE(done[w]);
            EXPECT_TRUE(failure[w].isEmpty()) << failure[w].toStdString();
        }
        EXPECT_DOUBLE_EQ(reserved(shared), 1 + 2 + 5);
    }
}

// Lines of one goods item go onto one batch and add up there; their release gives back line by
// line, stopping at 0, whatever others changed on the batch meanwhile.
TEST_P(OrderReservationTest, LinesOnOneBatchAddUpAndTheirReleaseStopsAtZero)
{
    struct Case {
        const char* what;
        double reservedBefore;    // by other orders
        double reservedAtRelease; // lowered elsewhere while reserved; < 0: left as it was
        double afterRelease;
    };
    const Case cases[] = {
        {"back to what others reserve", 2, -1, 2},
        {"lowered elsewhere below both lines", 0, 5, 0},     // 5 - 4 = 1, then 1 - 3 stops at 0
        {"lowered elsewhere below the sum only", 0, 8, 1},   // 8 - 4 - 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int goodsNumber = goods(QString::fromLatin1(c.what));
        batch(goodsNumber, 3);
        const int fullest = batch(goodsNumber, 20, c.reservedBefore);
        const int doc = clientOrder({{goodsNumber, 4}, {m_nails, 1}, {goodsNumber, 3}});
        const QList<int> lines = linesOf(doc);
        ui().answers.enqueue(vbOK);   // no nails anywhere
        const Snapshot before = rows();

        ASSERT_TRUE(reserve(doc));
        Snapshot expected = before;
        changeBatch(expected, fullest, c.reservedBefore + 7);
        changeLine(expected, lines[0], fullest, 4);
        changeLine(expected, lines[1], 0, 0);
        changeLine(expected, lines[2], fullest, 3);
        changeOrder(expected, doc, true);
        EXPECT_EQ(snapshotDiff(expected, rows()), QStringList());

        if (c.reservedAtRelease >= 0)
            db().execute(QStringLiteral("update reestr set kol_rezerv=? where reestr_number=?"), {c.reservedAtRelease, fullest});
        ASSERT_TRUE(release(doc));
        EXPECT_DOUBLE_EQ(reserved(fullest), c.afterRelease);
        ui().answers.clear();
    }
}

// Several goods items without a batch: the questions come in line order, and a Cancel on a
// later one still leaves nothing written.
TEST_P(OrderReservationTest, QuestionsComeInLineOrderAndACancelAfterAnOkWritesNothing)
{
    batch(m_nails, 10);
    const int bolts = goods(QStringLiteral("Bolts"));
    const int doc = clientOrder({{m_screws, 1}, {m_nails, 2}, {bolts, 3}});
    const Snapshot before = rows();
    ui().answers.enqueue(vbOK);
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(reserve(doc));
    ASSERT_EQ(ui().numbers(), (QList<int>{Msg::NoBatchToReserveGoOn, Msg::NoBatchToReserveGoOn}));
    EXPECT_EQ(ui().messages[0].params.value(0), QStringLiteral("Screws"));
    EXPECT_EQ(ui().messages[1].params.value(0), QStringLiteral("Bolts"));
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
}

// The release names the first line in line order whose reservation was used, and of its uses
// the document with the lowest number, however the uses were recorded.
TEST_P(OrderReservationTest, AReleaseRefusedNamesTheFirstUsedLineAndItsFirstDocument)
{
    struct Use {
        int line;         // index of the order line
        const char* sale; // document number of the sale that drew on it
    };
    struct Case {
        const char* what;
        QList<const char*> sales;   // made in this order, so numbered in it
        QList<Use> uses;            // recorded in this order
        QStringList named;
    };
    const Case cases[] = {
        {"a later line used by an earlier sale", {"S-1", "S-2"}, {{1, "S-1"}, {0, "S-2"}}, {QStringLiteral("Nails"), QStringLiteral("S-2")}},
        {"one line used twice, the later sale recorded first", {"S-9", "S-3"}, {{0, "S-3"}, {0, "S-9"}}, {QStringLiteral("Nails"), QStringLiteral("S-9")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        batch(m_nails, 10);
        batch(m_screws, 10);
        const int doc = clientOrder({{m_nails, 4}, {m_screws, 3}});
        ASSERT_TRUE(reserve(doc));
        const QList<int> lines = linesOf(doc);
        QHash<QString, int> saleLines;
        for (const char* sale : c.sales) {
            const int saleDoc = document(DocType::SalesInvoice, {{QStringLiteral("doc_number"), QString::fromLatin1(sale)}, {QStringLiteral("utv"), 1}});
            saleLines.insert(QString::fromLatin1(sale), line(saleDoc, m_nails, 1));
        }
        for (const Use& use : c.uses)
            db().execute(QStringLiteral("insert into jrn_rezerv (list_number, list_rezerv_number, kol_rezerv) values (?, ?, 1)"),
                         {saleLines.value(QString::fromLatin1(use.sale)), lines[use.line]});
        const Snapshot before = rows();
        EXPECT_FALSE(release(doc));
        ASSERT_EQ(ui().numbers(), QList<int>{Msg::ReservationAlreadyUsed});
        EXPECT_EQ(ui().messages[0].params, c.named);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        db().execute(QStringLiteral("delete from jrn_rezerv"));
        ASSERT_TRUE(release(doc));
    }
}

// A reservation or a release locks its batches lowest number first, as every posting does,
// whatever the order of the lines: while another posting holds the lower batch, it waits for it
// holding none, so that posting can go on to take the higher one instead of the two waiting for
// each other. The file database lets one writer in at a time; only the server locks rows.
TEST_P(OrderReservationTest, TheBatchesAreLockedLowestNumberFirstWhateverTheLineOrder)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database has no row locks";
    for (const bool releasing : {false, true}) {
        SCOPED_TRACE(releasing ? "release" : "reserve");
        const int first = goods(releasing ? QStringLiteral("Washers") : QStringLiteral("Nuts"));
        const int second = goods(releasing ? QStringLiteral("Rivets") : QStringLiteral("Pins"));
        const int lower = batch(first, 10);
        const int higher = batch(second, 10);
        const int doc = clientOrder({{second, 1}, {first, 2}});   // the higher batch's line first
        if (releasing) {
            ASSERT_TRUE(reserve(doc));
        }

        std::unique_ptr<Connection> other = database().connect();
        auto holding = std::make_unique<Transaction>(*other);
        other->scalar(QStringLiteral("select reestr_number from reestr where reestr_number=? for update"), {lower});

        bool posted = false;
        QString failure;
        const QString connection = database().connectionString();
        const QString root = tempPath() + (releasing ? QStringLiteral("/release") : QStringLiteral("/reserve"));
        const int user = m_user;
        std::thread posting([&] {
            try {
                TestWorkstation ws(root, connection);
                ws.ctx->setActiveUser(user);
                posted = RunPostingTransaction(*ws.ctx, QStringLiteral("Order"),
                                               [&] { return releasing ? OrderRezervOtk(*ws.ctx, doc) : OrderRezerv(*ws.ctx, doc, false); });
            } catch (const std::exception& e) {
                failure = QString::fromLocal8Bit(e.what());
            }
        });
        // Once the posting waits for the lower batch, the higher one is free.
        bool waiting = false;
        for (int poll = 0; poll < 1200 && !waiting; ++poll) {
            waiting = db().scalar(QStringLiteral("select count(*) from pg_stat_activity where datname=current_database() and wait_event_type='Lock'")).toInt() > 0;
            if (!waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        EXPECT_TRUE(waiting);
        EXPECT_NO_THROW(other->scalar(QStringLiteral("select reestr_number from reestr where reestr_number=? for update nowait"), {higher}));
        holding.reset();   // rolled back: the posting goes on
        posting.join();
        EXPECT_TRUE(posted);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_DOUBLE_EQ(reserved(lower), releasing ? 0 : 2);
        EXPECT_DOUBLE_EQ(reserved(higher), releasing ? 0 : 1);
    }
}

ORV_ON_BOTH_ENGINES(OrderReservationTest);

} // namespace

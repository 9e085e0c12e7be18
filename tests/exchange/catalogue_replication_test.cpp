/*
 * Runs the catalogue replication against a loopback web server and a real database schema, then
 * compares the requests received, the rows written, the messages shown and the stored
 * synchronisation time. The fixture turns the service on and gives each path a harmless default
 * answer, so a test replaces just the answers it is about. An answer stays in force until it is
 * replaced, and the loops over cases depend on this: they put back or overwrite what the case
 * before left. Reading the received requests empties the server's record, so a count taken after a
 * run covers that run alone. The stored time is the state that links one run to the next, as it
 * becomes the start time in the next goods request.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/web/catalogue_replication.h"
#include "exchange/web_server.h"
#include "lang/message_ids.h"
#include "session/global_params.h"
#include "support/main_schema_fixture.h"

namespace orv::test {
namespace {

// The paths are compared whole with what the server received. The by-barcodes path has no /api/v3
// prefix, unlike the others, so a common prefix can't be factored out of all five.
const QString kTime = QStringLiteral("/api/v3/Customers/GetUtcTime");
const QString kUnits = QStringLiteral("/api/v3/Goods/GetUoms");
const QString kCategories = QStringLiteral("/api/v3/Goods/GetCategories");
const QString kGoods = QStringLiteral("/api/v3/Goods/GetList");
const QString kByBarcodes = QStringLiteral("/GoodsRows/GetListForReplication");

// Builds one goods object of an answer. A null barcode becomes the JSON word null, while any other
// text is put in quotes, so "no barcode" and a barcode can both be sent. The id fills two places:
// 501 gives GoodsItemId 501 and AnalyticCode AC501. The name is inserted unescaped and before the
// later markers are filled, so it must hold no quote, backslash or marker such as %3; the lone %
// used below is left as it is.
QString goodsEntry(int id, const QString& name, const QString& barcode, int category = 10, int unit = 7)
{
    return QStringLiteral(R"({"GoodsItemId":%1,"GoodsItemName":"%2","GoodsCategory":{"GoodsCategoryId":%3},"UOM":{"UOMId":%4},)"
                          R"("Comment":"from the service","AnalyticCode":"AC%1","Barcode":%5})")
        .arg(id)
        .arg(name)
        .arg(category)
        .arg(unit)
        .arg(barcode.isNull() ? QStringLiteral("null") : QLatin1Char('"') + barcode + QLatin1Char('"'));
}

// Each test gets its own server and settings from SetUp. The helpers turn query results into short
// texts, so a whole table state can be compared in one expectation.
class CatalogueReplicationTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp returns to this method and does not leave
        // it, hence the check that follows; without it the code below would use a database that
        // may not be there.
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_server = std::make_unique<LoopbackWebServer>(m_dir.path());
        ASSERT_TRUE(m_server->running()) << m_server->error().toStdString();
        SetORVParam(ctx(), QStringLiteral("UseFranchiseService"), ParamBool, true);
        // The address is stored with a trailing slash, while the expected request paths start with
        // a single one, so joining the two must not double it.
        SetORVParam(ctx(), QStringLiteral("FranchiseServiceAddress"), ParamText, m_server->base() + QLatin1Char('/'));
        SetORVParam(ctx(), QStringLiteral("FranchiseServiceLogin"), ParamText, QStringLiteral("shop"));
        SetORVParam(ctx(), QStringLiteral("FranchiseServicePassword"), ParamText, QStringLiteral("0123456789abcdef0123456789abcdef"));
        // The answer is a JSON text with milliseconds and a zone mark. The tests expect it to be
        // stored as 2026-05-04 10:20:30, with the fraction dropped and the clock time not shifted
        // to a local zone.
        m_server->answer(kTime, QStringLiteral("\"2026-05-04T10:20:30.123Z\""));
        m_server->answer(kUnits, QStringLiteral("[]"));
        m_server->answer(kCategories, QStringLiteral("[]"));
        m_server->answer(kGoods, QStringLiteral("[]"));
        m_server->answer(kByBarcodes, QStringLiteral("[]"));
        // Drops whatever was shown during the setup, so the message checks see the run alone.
        ui().clear();
    }
    QDateTime storedTime()
    {
        // The time is kept as a serial day number with the time of day as its fraction. A
        // parameter that was never set gives an invalid QDateTime, which differs from a stored 0,
        // the date 1899-12-30.
        const QVariant v = GetORVParam(ctx(), QStringLiteral("DateOfLastFranchiseSynchro"), QVariant());
        return v.isNull() ? QDateTime() : serialToDate(v.toDouble());
    }
    QStringList rows(const QString& sql)
    {
        // One text for each row, its cells joined by a bar, as in "7|kg". A database null is
        // written as the word null, so it can be told from an empty text; the order of rows is
        // left to the query.
        QStringList out;
        Cursor q = db().query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.columnCount(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList goodsRows() { return rows(QStringLiteral("select tovar_name, franch_top_id from tovar order by tovar_name")); }
    QStringList barcodeRows()
    {
        // The left join keeps a barcode whose goods row is gone; it would show as "111|null" and
        // fail the comparison instead of vanishing from it.
        return rows(QStringLiteral("select tovar_code.tovar_bar_code, tovar.tovar_name from tovar_code left join tovar on tovar.tovar_number = "
                                   "tovar_code.tovar_number order by tovar_code.tovar_bar_code"));
    }
    // A franchise key of 0 stands for a local item not yet tied to the service, and it appears as
    // "Tea|0" in goodsRows.
    int goods(const QString& name, int franchiseId = 0)
    {
        return addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                      {{QStringLiteral("tovar_name"), name}, {QStringLiteral("franch_top_id"), franchiseId}});
    }
    void barcode(int tovar, const QString& code)
    {
        addRow(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), tovar}, {QStringLiteral("tovar_bar_code"), code}});
    }

    // Declared before the server that uses its path: members are destroyed in reverse order, so
    // the server goes first and the directory is still there while it shuts down.
    QTemporaryDir m_dir;
    std::unique_ptr<LoopbackWebServer> m_server;
};

TEST_P(CatalogueReplicationTest, OffMakesNoRequest)
{
    // Overrides the setting made in SetUp. The address and login stay filled in, so the switch
    // alone has to hold the requests back, the one for the time included.
    SetORVParam(ctx(), QStringLiteral("UseFranchiseService"), ParamBool, false);
    EXPECT_EQ(UpdateDataFromFranchiseService(ctx(), ReplicationMode::ByTime), ReplicationOutcome::Off);
    EXPECT_TRUE(m_server->requests().isEmpty());
}

// The settings dialog's full replication sets the stored time to 0 at once, whether the service
// is in use or not, and says nothing of a run that went through.
TEST_P(CatalogueReplicationTest, AFullReplicationStartsFromZeroWithoutAWord)
{
    const struct {
        const char* name;
        bool inUse;
        ReplicationMode mode;
        QString goodsPath;   // the goods request it makes; none while the service is off
    } cases[] = {
        {"off", false, ReplicationMode::ByTime, QString()},
        {"off, by barcodes", false, ReplicationMode::ByBarcodes, QString()},
        {"in use", true, ReplicationMode::ByTime, kGoods + QStringLiteral("?goodsCategoryId=0&fromTime=1899-12-30%2000%3A00%3A00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetORVParam(ctx(), QStringLiteral("UseFranchiseService"), ParamBool, c.inUse);
        // Any value other than 0 would do: it makes the reset visible, and it must be set again
        // for each case because the case before has changed it.
        SetORVParam(ctx(), QStringLiteral("DateOfLastFranchiseSynchro"), ParamDouble, 46000.5);
        // Called for its side effect: it empties the record of requests, so the list read after
        // the run holds this case's requests.
        m_server->requests();
        ui().clear();
        MakeFullReplication(ctx(), c.mode);
        EXPECT_TRUE(ui().messages.isEmpty()) << ::testing::PrintToString(ui().numbers());
        const QList<ReceivedRequest> seen = m_server->requests();
        if (c.goodsPath.isEmpty()) {
            EXPECT_TRUE(seen.isEmpty());
            // With the service off no run follows, so the 0 written at the start is still there.
            // Its type is checked as well, since an integer 0 would pass the comparison of values.
            EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("DateOfLastFranchiseSynchro"), QVariant()).toDouble(), 0.0);
            EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("DateOfLastFranchiseSynchro"), QVariant()).typeId(), QMetaType::Double);
        } else {
            ASSERT_FALSE(seen.isEmpty());
            // The goods request comes last in a run. Serial 0 is midnight of 1899-12-30, which is
            // why that date appears in the path; the completed run then replaces the 0 by the
            // service's time.
            EXPECT_EQ(seen.last().path, c.goodsPath);
            EXPECT_EQ(storedTime(), QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30)));
        }
    }
}

TEST_P(CatalogueReplicationTest, ARunTakesUnitsCategoriesAndGoodsUnderTheServiceKeys)
{
    // Keys of 0 and below must be skipped without stopping the run, and the apostrophe in "l'itre"
    // would break a statement that pasted the name between quotes.
    m_server->answer(kUnits, QStringLiteral(R"([{"UOMId":7,"UOMName":"kg"},{"UOMId":0,"UOMName":"zero"},{"UOMId":-2,"UOMName":"neg"},)"
                                            R"({"UOMId":40,"UOMName":"l'itre"}])"));
    // In a raw string the two backslashes reach the JSON reader as they stand, and it reads them
    // as one, so the column holds \Drinks\Juice. The second category leaves out two members that
    // the first one has, which must not stop the run.
    m_server->answer(kCategories, QStringLiteral(R"([{"GoodsCategoryId":10,"GoodsCategoryName":"Drinks","TopGoodsCategoryId":0,)"
                                                 R"("GoodsCategoryFullPath":"\\Drinks","MacroGroupId":null,"PointsGeneratePercent":2.5},)"
                                                 R"({"GoodsCategoryId":11,"GoodsCategoryName":"Juice","TopGoodsCategoryId":10,)"
                                                 R"("GoodsCategoryFullPath":"\\Drinks\\Juice"}])"));
    // Refers to category 11 and unit 40 from the two answers above: the goods row has to carry the
    // service's own keys, not keys numbered by the database.
    m_server->answer(kGoods, QStringLiteral("[") + goodsEntry(501, QStringLiteral("Apple juice"), QStringLiteral("4820000000011"), 11, 40) +
                                 QStringLiteral("]"));
    EXPECT_EQ(UpdateDataFromFranchiseService(ctx(), ReplicationMode::ByTime), ReplicationOutcome::Completed);
    EXPECT_TRUE(ui().numbers().isEmpty());

    EXPECT_EQ(rows(QStringLiteral("select izmer_number, izmer_name from izmer where izmer_number in (7, 40) order by 1")),
              (QStringList{QStringLiteral("7|kg"), QStringLiteral("40|l'itre")}));
    EXPECT_EQ(count(QStringLiteral("izmer"), QStringLiteral("izmer_name in ('zero', 'neg')")), 0);
    EXPECT_EQ(rows(QStringLiteral("select kat_number, kat_name, top_kat, ext_kat_name from kat where kat_number in (10, 11) order by 1")),
              (QStringList{QStringLiteral("10|Drinks|0|\\Drinks"), QStringLiteral("11|Juice|10|\\Drinks\\Juice")}));
    EXPECT_EQ(rows(QStringLiteral("select tovar_name, franch_top_id, kat_number, izmer_number, comment, AnalyticCode, tovar_type from tovar")),
              QStringList{QStringLiteral("Apple juice|501|11|40|from the service|AC501|0")});
    EXPECT_EQ(barcodeRows(), QStringList{QStringLiteral("4820000000011|Apple juice")});
    EXPECT_EQ(storedTime(), QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30)));

    // Every request authenticates; the goods ask from the last time, the default one here.
    const QList<ReceivedRequest> seen = m_server->requests();
    // The time, the units, the categories and the goods, in that order; the index 3 used below
    // relies on it.
    ASSERT_EQ(seen.size(), 4);
    for (const ReceivedRequest& r : seen)
        EXPECT_EQ(r.headers.value(QStringLiteral("Authorization")).toString().toLatin1(),
                  "Basic " + QByteArray("shop:0123456789abcdef0123456789abcdef").toBase64());
    // With no time ever stored the request starts from 1980-01-01, not from serial 0, so a first
    // run and a full replication can be told apart by their paths.
    EXPECT_EQ(seen[3].path, kGoods + QStringLiteral("?goodsCategoryId=0&fromTime=1980-01-01%2000%3A00%3A00"));

    // A key the server numbers itself afterwards comes after the service's.
    addRow(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("local")}});
    // Rows written with explicit keys don't by themselves move a server's key generator. Were it
    // left behind, a later local insert could be given 7 or 40 and collide with a unit of the
    // service.
    EXPECT_GT(scalar(QStringLiteral("select izmer_number from izmer where izmer_name = 'local'")).toInt(), 40);
    addRow(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("local")}});
    EXPECT_GT(scalar(QStringLiteral("select kat_number from kat where kat_name = 'local'")).toInt(), 11);

    // A second run updates in place, with the stored time in the goods request.
    m_server->answer(kUnits, QStringLiteral(R"([{"UOMId":7,"UOMName":"kilogram"}])"));
    // The goods answer is unchanged since the first run, so item 501 arrives again and has to be
    // found by its key; a count of 1 shows that it was not inserted twice.
    EXPECT_EQ(UpdateDataFromFranchiseService(ctx(), ReplicationMode::ByTime), ReplicationOutcome::Completed);
    EXPECT_EQ(scalar(QStringLiteral("select izmer_name from izmer where izmer_number = 7")).toString(), QStringLiteral("kilogram"));
    EXPECT_EQ(count(QStringLiteral("tovar")), 1);
    EXPECT_EQ(m_server->paths().last(), kGoods + QStringLiteral("?goodsCategoryId=0&fromTime=2026-05-04%2010%3A20%3A30"));
}

// What each kind of answer does to the run and to the stored time.
TEST_P(CatalogueReplicationTest, AnswersThatStopTheRunKeepTheStoredTime)
{
    // One answer is replaced in each case. The number of requests tells where the run ended: 2
    // means that it stopped at the units, 3 at the categories, and 4 that it got as far as the
    // goods.
    struct Case {
        const char* name;
        QString path;
        QString body;
        int status;
        ReplicationOutcome outcome;
        QList<int> messages;
        int requests;
    };
    const QList<Case> cases{
        {"empty answers change nothing", kUnits, QString(), 200, ReplicationOutcome::Completed, {}, 4},
        {"an object instead of a list is shown", kCategories, QStringLiteral(R"({"Message":"login refused"})"), 200, ReplicationOutcome::Stopped,
         {Msg::WebServiceRefused, Msg::ReplicationStopped}, 3},
        {"an HTTP error stops the run", kGoods, QStringLiteral("<html>oops</html>"), 500, ReplicationOutcome::Stopped,
         {Msg::WebRequestFailed, Msg::ReplicationStopped}, 4},
        {"an entry that is not an object", kUnits, QStringLiteral("[5]"), 200, ReplicationOutcome::Stopped, {Msg::ReplicationStopped}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A time unlike the one the server answers, so that a kept value and a newly stored one
        // can't be mistaken for each other.
        SetORVParam(ctx(), QStringLiteral("DateOfLastFranchiseSynchro"), ParamDouble, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        m_server->answer(c.path, c.body, c.status);
        ui().clear();
        EXPECT_EQ(UpdateDataFromFranchiseService(ctx(), ReplicationMode::ByTime), c.outcome);
        QList<int> shown;
        // Keeps the message numbers in the range from WebRequestFailed to ReplicationStopped.
        // Other messages of a run are ignored here, so a new one outside that range does not
        // disturb the cases.
        for (int n : ui().numbers())
            if (n >= Msg::WebRequestFailed && n <= Msg::ReplicationStopped)
                shown << n;
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(m_server->requests().size(), c.requests);
        EXPECT_EQ(storedTime(), c.outcome == ReplicationOutcome::Completed ? QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30))
                                                                           : QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        // The closing message must carry some text in its parameters, so that the user sees a
        // reason and not just that the run stopped.
        if (c.outcome == ReplicationOutcome::Stopped) {
            EXPECT_FALSE(ui().messages.last().params.join(QString()).isEmpty());
        }
        // Puts the empty list back with the default status; otherwise this case's answer would
        // also stop the next case, whose own answer may be for a later step.
        m_server->answer(c.path, QStringLiteral("[]"));
    }
}

TEST_P(CatalogueReplicationTest, AFailedTimeRequestStoresTheZeroDate)
{
    // A missing time does not stop the run: the other steps go on and their data is kept. The time
    // stored is serial 0, so the next run asks for everything from 1899-12-30 on.
    m_server->answer(kTime, QStringLiteral("nope"), 404);
    EXPECT_EQ(UpdateDataFromFranchiseService(ctx(), ReplicationMode::ByTime), ReplicationOutcome::Completed);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::WebRequestFailed});
    EXPECT_EQ(storedTime(), serialToDate(0));
}

TEST_P(CatalogueReplicationTest, AFailingEntryLeavesNothingOfItsStep)
{
    // The second goods entry has no unit: the first one, written before it, goes too.
    m_server->answer(kGoods, QStringLiteral("[") + goodsEntry(501, QStringLiteral("Tea"), QStringLiteral("111")) +
                                 QStringLiteral(R"(,{"GoodsItemId":502,"GoodsItemName":"Cup","GoodsCategory":{"GoodsCategoryId":1}}])"));
    // The goods of one answer are written as a unit. Tea is complete and comes first, yet neither
    // its row nor its barcode 111 may remain once Cup has failed.
    EXPECT_EQ(UpdateDataFromFranchiseService(ctx(), ReplicationMode::ByTime), ReplicationOutcome::Stopped);
    EXPECT_EQ(count(QStringLiteral("tovar")), 0);
    EXPECT_EQ(count(QStringLiteral("tovar_code")), 0);
    EXPECT_TRUE(reported(QStringLiteral("UpdateFranchiseGoods")));
}

// How the goods of an answer find their local goods: one case each, the goods and barcodes
// before and after.
TEST_P(CatalogueReplicationTest, GoodsAreMatchedByBoundEquality)
{
    // The function prepares the local rows and runs after the tables are emptied, so the cases
    // don't depend on their order.
    struct Case {
        const char* name;
        ReplicationMode mode;
        std::function<void()> local;
        QString entry;
        QStringList goodsAfter;
        QStringList barcodesAfter;
    };
    // The wildcard cases guard against matching with LIKE: a name of % would then match Tea and
    // rename it, whereas bound equality finds no such name and adds a new item "%|501" beside
    // "Tea|0".
    const QList<Case> cases{
        {"by time, the franchise key first", ReplicationMode::ByTime,
         [&] { goods(QStringLiteral("Old name"), 501); },
         goodsEntry(501, QStringLiteral("Tea"), QStringLiteral("111")), {QStringLiteral("Tea|501")}, {QStringLiteral("111|Tea")}},
        {"by time, then an equal name", ReplicationMode::ByTime,
         [&] { goods(QStringLiteral("Tea")); },
         goodsEntry(501, QStringLiteral("Tea"), QString()), {QStringLiteral("Tea|501")}, {}},
        {"a wildcard name takes nothing over", ReplicationMode::ByTime,
         [&] { goods(QStringLiteral("Tea")); },
         goodsEntry(501, QStringLiteral("%"), QString()), {QStringLiteral("%|501"), QStringLiteral("Tea|0")}, {}},
        {"a barcode some item has stays with it", ReplicationMode::ByTime,
         [&] { barcode(goods(QStringLiteral("Coffee")), QStringLiteral("111")); },
         goodsEntry(501, QStringLiteral("Tea"), QStringLiteral("111")), {QStringLiteral("Coffee|0"), QStringLiteral("Tea|501")},
         {QStringLiteral("111|Coffee")}},
        {"by barcodes, the owner becomes the franchise item", ReplicationMode::ByBarcodes,
         [&] { barcode(goods(QStringLiteral("Local tea")), QStringLiteral("111")); },
         goodsEntry(501, QStringLiteral("Tea"), QStringLiteral("111")), {QStringLiteral("Tea|501")}, {QStringLiteral("111|Tea")}},
        {"by barcodes, a wildcard barcode takes nothing over", ReplicationMode::ByBarcodes,
         [&] { barcode(goods(QStringLiteral("Local tea")), QStringLiteral("111")); },
         goodsEntry(501, QStringLiteral("Tea"), QStringLiteral("%")), {QStringLiteral("Local tea|0"), QStringLiteral("Tea|501")},
         {QStringLiteral("%|Tea"), QStringLiteral("111|Local tea")}},
        {"by barcodes, an unused holder of the key is removed", ReplicationMode::ByBarcodes,
         [&] {
             // Two local items compete for key 501. The owner of barcode 111 wins and becomes Tea;
             // the former holder, which no document line uses, is deleted, and its barcode 222
             // moves to the winner instead of being lost.
             barcode(goods(QStringLiteral("Local tea")), QStringLiteral("111"));
             barcode(goods(QStringLiteral("Franchise tea"), 501), QStringLiteral("222"));
         },
         goodsEntry(501, QStringLiteral("Tea"), QStringLiteral("111")), {QStringLiteral("Tea|501")},
         {QStringLiteral("111|Tea"), QStringLiteral("222|Tea")}},
        {"by barcodes, a used holder of the key takes the barcode", ReplicationMode::ByBarcodes,
         [&] {
             barcode(goods(QStringLiteral("Local tea")), QStringLiteral("111"));
             // A document line will point at this item, so it can't be deleted as in the case
             // before. It keeps key 501 and takes the new name and barcode 111, while "Local tea"
             // stays behind with no barcode.
             const int used = goods(QStringLiteral("Franchise tea"), 501);
             const int nakl = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("doc_number"), QStringLiteral("1")}});
             addRow(QStringLiteral("list"), QStringLiteral("list_number"), {{QStringLiteral("nakl_number"), nakl}, {QStringLiteral("tovar_number"), used}});
         },
         goodsEntry(501, QStringLiteral("Tea"), QStringLiteral("111")), {QStringLiteral("Local tea|0"), QStringLiteral("Tea|501")},
         {QStringLiteral("111|Tea")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that refer to others go first: lines before documents and goods, barcodes before
        // goods.
        for (const char* table : {"list", "nakl", "tovar_code", "tovar"})
            db().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        c.local();
        // The two modes ask different paths for their goods, so the entry has to be placed under
        // the one this case will request.
        m_server->answer(c.mode == ReplicationMode::ByTime ? kGoods : kByBarcodes, QLatin1Char('[') + c.entry + QLatin1Char(']'));
        EXPECT_EQ(UpdateDataFromFranchiseService(ctx(), c.mode), ReplicationOutcome::Completed);
        EXPECT_EQ(goodsRows(), c.goodsAfter);
        EXPECT_EQ(barcodeRows(), c.barcodesAfter);
    }
    // The by-barcodes request carries the login and the digest in its query too.
    const QStringList paths = m_server->paths();
    // The time in the query is the one the runs before it stored, as each completed run saves the
    // server's fixed answer. Blanks and colons have to arrive percent-encoded.
    EXPECT_TRUE(paths.contains(kByBarcodes + QStringLiteral("?PrevReplicationTime=2026-05-04%2010%3A20%3A30&UserName=shop&Password=0123456789abcdef0123456789abcdef&Culture=ru")))
        << paths.join(QLatin1Char('\n')).toStdString();
}

ORV_ON_BOTH_ENGINES(CatalogueReplicationTest);

} // namespace
} // namespace orv::test

// A client's delivery points without the windows: the shape a typed row is written in, deletion
// that refuses points in use, and the coordinates looked up at the loopback maps service.
#include "delivery/delivery_points.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"
#include "exchange/web_server.h"
#include "lang/message_ids.h"
#include "session/global_params.h"
#include "workstation/local_params.h"

#include <QTemporaryDir>

namespace orv::test {
namespace {

class DeliveryPointsTest : public DeliveryTest {
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        client = scalar(QStringLiteral("select point_number from delive_point where delive_point_number=?"), {stops[0]}).toInt();
        // A point that only a document names.
        invoiced = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                          {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QStringLiteral("Yard")}});
        doc(0, 0, invoiced, day(2026, 3, 12));
        spare = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                       {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QStringLiteral("Spare")}});
        ctx().setActiveUser(insert(QStringLiteral("user"), QStringLiteral("user_number"),
                                   {{QStringLiteral("user_name"), QStringLiteral("sales")}, {QStringLiteral("cli_sprav"), 1}}));
        ui().clear();
    }
    QList<int> pointsOf(int owner)
    {
        QList<int> out;
        RecordsetPtr rs = OpenRecordset(db(), QStringLiteral("select delive_point_number from delive_point where point_number=? order by 1"), {owner});
        for (; !rs->eof(); rs->moveNext())
            out << rs->value(0).toInt();
        return out;
    }
    // The row of the point, open as the card's grid holds it.
    RecordsetPtr rowOf(int point)
    {
        RecordsetPtr rs = openClientDeliveryPoints(ctx(), client);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->value(QStringLiteral("delive_point_number")).toInt() == point)
                return rs;
        ADD_FAILURE() << "no point " << point;
        return rs;
    }
    int client = 0, invoiced = 0, spare = 0;
};

// A row typed with an address only is written with a blank name and belongs to the client,
// whatever number was typed into its owner.
TEST_P(DeliveryPointsTest, ATypedRowBelongsToTheClientAndIsNeverNameless)
{
    RecordsetPtr rs = openClientDeliveryPoints(ctx(), client);
    EXPECT_EQ(rs->recordCount(), 6);
    rs->addNew();
    rs->setValue(QStringLiteral("point_number"), 424242);
    rs->setValue(QStringLiteral("delive_address"), QStringLiteral("Harbour 1"));
    prepareDeliveryPoint(*rs, client);
    rs->update();
    const int made = rs->value(QStringLiteral("delive_point_number")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("select delive_point_name from delive_point where delive_point_number=?"), {made}).toString(), QStringLiteral(" "));
    EXPECT_EQ(scalar(QStringLiteral("select point_number from delive_point where delive_point_number=?"), {made}).toInt(), client);
    // A name typed stays as typed.
    rs->setValue(QStringLiteral("delive_point_name"), QStringLiteral("Gate"));
    prepareDeliveryPoint(*rs, client);
    rs->update();
    EXPECT_EQ(scalar(QStringLiteral("select delive_point_name from delive_point where delive_point_number=?"), {made}).toString(), QStringLiteral("Gate"));
}

// Deleting asks 185; a point a route or a document names keeps every chosen point in place;
// without the client right nothing is asked.
TEST_P(DeliveryPointsTest, DeletionRefusesPointsInUseAndChangesNothing)
{
    struct Case {
        const char* name;
        QList<int> chosen;
        QList<int> answers;
        bool mayEdit;
        QList<int> messages;
        QList<int> gone;
    };
    const QList<Case> cases{
        {"nothing chosen", {}, {}, true, {}, {}},
        {"cancelled", {spare}, {vbCancel}, true, {Msg::DeleteDeliveryPointsQuestion}, {}},
        {"on a route", {spare, stops[0]}, {vbOK}, true, {Msg::DeleteDeliveryPointsQuestion, Msg::DeliveryPointInUse}, {}},
        {"on a document", {invoiced, spare}, {vbOK}, true, {Msg::DeleteDeliveryPointsQuestion, Msg::DeliveryPointInUse}, {}},
        {"no right", {spare}, {}, false, {Msg::NoRightClients}, {}},
        {"free", {spare}, {vbOK}, true, {Msg::DeleteDeliveryPointsQuestion}, {spare}},
    };
    const int sales = ctx().activeUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx().setActiveUser(c.mayEdit ? sales : clerk);
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        const QList<int> before = pointsOf(client);
        const Snapshot was = snapshot(db(), {QStringLiteral("delive_point"), QStringLiteral("route_point"), QStringLiteral("nakl")});
        EXPECT_EQ(deleteDeliveryPoints(ctx(), client, c.chosen), !c.gone.isEmpty());
        EXPECT_EQ(ui().numbers(), c.messages);
        QList<int> expected = before;
        for (int g : c.gone)
            expected.removeAll(g);
        EXPECT_EQ(pointsOf(client), expected);
        if (c.gone.isEmpty()) {
            EXPECT_TRUE(snapshotDiff(was, snapshot(db(), {QStringLiteral("delive_point"), QStringLiteral("route_point"), QStringLiteral("nakl")})).isEmpty());
        }
    }
    // The message names the address of the point in use.
    ui().clear();
    ui().answers.enqueue(vbOK);
    ctx().setActiveUser(sales);
    deleteDeliveryPoints(ctx(), client, {invoiced});
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_EQ(ui().messages[1].params.value(0), QStringLiteral("Yard"));
}

class DeliveryPointLookupTest : public DeliveryPointsTest {
protected:
    void SetUp() override
    {
        DeliveryPointsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_server = std::make_unique<LoopbackWebServer>(m_dir.path());
        ASSERT_TRUE(m_server->running()) << m_server->error().toStdString();
        SetORVParam(ctx(), QStringLiteral("MapsServiceAddress"), ParamText, m_server->base());
        SetORVParam(ctx(), QStringLiteral("MapsServiceKey"), ParamText, QStringLiteral("k"));
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
        db().execute(QStringLiteral("update \"user\" set route_sprav=1 where user_number=?"), {ctx().activeUser()});
        ui().clear();
    }
    static QString located(const char* latitude, const char* longitude)
    {
        return QStringLiteral("<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>%1</Latitude><Longitude>%2</Longitude>"
                              "</Point></Location></Resources></ResourceSet></ResourceSets></Response>")
            .arg(QLatin1String(latitude), QLatin1String(longitude));
    }
    QTemporaryDir m_dir;
    std::unique_ptr<LoopbackWebServer> m_server;
};

// Found, not found and a failed request write what the service gave (0 and 0 for the last two,
// replacing earlier values); a point without an address asks nothing. The point's language is
// sent, the interface language's for none.
TEST_P(DeliveryPointLookupTest, CoordinatesComeFromTheService)
{
    struct Case {
        const char* name;
        QString address;
        QString district;
        QString answer;
        int status;
        bool asked;
        double latitude, longitude;
        QList<int> messages;
        QString culture;
    };
    const QList<Case> cases{
        {"found", QStringLiteral("Kyiv 1"), QStringLiteral("ru"), located("50.45", "30.52"), 200, true, 50.45, 30.52, {}, QStringLiteral("c=ru")},
        {"not found", QStringLiteral("Nowhere"), QString(), QStringLiteral("<Response/>"), 200, true, 0, 0, {}, QStringLiteral("c=uk")},
        {"http error", QStringLiteral("Kyiv 1"), QStringLiteral("en"), QStringLiteral("down"), 500, true, 0, 0, {Msg::WebRequestFailed},
         QStringLiteral("c=en")},
        {"no address", QStringLiteral("  "), QString(), located("1", "2"), 200, false, 7, 8, {Msg::DeliveryPointWithoutAddress}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        m_server->requests();
        m_server->answer(QStringLiteral("/REST/v1/Locations"), c.answer, c.status);
        db().execute(QStringLiteral("update delive_point set delive_address=?, district=?, latitude=7, longitude=8 where delive_point_number=?"),
                     {c.address, c.district, spare});
        RecordsetPtr row = rowOf(spare);
        EXPECT_EQ(lookUpDeliveryPoint(ctx(), *row), c.asked);
        if (c.asked)
            row->update();
        EXPECT_EQ(ui().numbers(), c.messages);
        const QList<ReceivedRequest> seen = m_server->requests();
        ASSERT_EQ(seen.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_TRUE(seen[0].path.endsWith(c.culture)) << seen[0].path.toStdString();
        }
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select latitude from delive_point where delive_point_number=?"), {spare}).toDouble(), c.latitude);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select longitude from delive_point where delive_point_number=?"), {spare}).toDouble(), c.longitude);
    }
}

// The run over the points without coordinates asks only for those with a latitude empty or 0
// and an address, stores each answer, passes the others over, and stops where it is cancelled.
TEST_P(DeliveryPointLookupTest, TheRunFillsThePointsWithoutCoordinates)
{
    m_server->answer(QStringLiteral("/REST/v1/Locations"), located("10.5", "20.25"));
    db().execute(QStringLiteral("update delive_point set latitude=1, longitude=1"));
    db().execute(QStringLiteral("update delive_point set latitude=0, longitude=5 where delive_point_number=?"), {stops[0]});
    db().execute(QStringLiteral("update delive_point set latitude=null where delive_point_number=?"), {stops[1]});
    db().execute(QStringLiteral("update delive_point set latitude=0, delive_address=null where delive_point_number=?"), {stops[2]});
    // A latitude other than 0 is kept whatever the longitude.
    db().execute(QStringLiteral("update delive_point set latitude=3, longitude=0 where delive_point_number=?"), {spare});
    m_server->requests();
    ui().clear();
    const CoordinatesRun run = fillMissingCoordinates(ctx());
    EXPECT_EQ(run.found, 2);
    EXPECT_EQ(run.notFound, 0);
    EXPECT_EQ(run.skipped, 1);
    EXPECT_EQ(m_server->requests().size(), 2);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CoordinatesFilled});
    for (const int p : {stops[0], stops[1]})
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select longitude from delive_point where delive_point_number=?"), {p}).toDouble(), 20.25);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select latitude from delive_point where delive_point_number=?"), {spare}).toDouble(), 3);

    // Nothing left without coordinates but the point without an address: no request.
    ui().clear();
    fillMissingCoordinates(ctx());
    EXPECT_TRUE(m_server->requests().isEmpty());

    // Cancelled after the first point: the others stay as they were.
    db().execute(QStringLiteral("update delive_point set latitude=0 where delive_point_number in (?, ?)"), {stops[0], stops[1]});
    int asked = 0;
    const CoordinatesRun stopped = fillMissingCoordinates(ctx(), [&asked] { return ++asked > 1; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.found, 1);
    EXPECT_EQ(m_server->requests().size(), 1);

    // Without the route right, or without a service, nothing is asked.
    ui().clear();
    ctx().setActiveUser(clerk);
    fillMissingCoordinates(ctx());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightRoutes});
    db().execute(QStringLiteral("update \"user\" set route_sprav=1 where user_number=?"), {clerk});
    SetORVParam(ctx(), QStringLiteral("MapsServiceAddress"), ParamText, QString());
    ui().clear();
    fillMissingCoordinates(ctx());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::WebServiceNotSet});
    EXPECT_TRUE(m_server->requests().isEmpty());
}

ORV_ON_BOTH_ENGINES(DeliveryPointsTest);
ORV_ON_BOTH_ENGINES(DeliveryPointLookupTest);

} // namespace
} // namespace orv::test

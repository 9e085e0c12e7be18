// The client card's delivery and agent tabs over the delivery fixture, offscreen: delivery points
// typed and looked up at the loopback maps service, deleted unless in use.
#include "support/fake_report_launcher.h"
#include "clients/gui/client_card_window.h"
#include "delivery/gui/agent_categories_page.h"
#include "delivery/gui/agent_routes_page.h"
#include "delivery/gui/agent_settings_box.h"
#include "delivery/gui/client_delivery_tabs.h"
#include "delivery/gui/delivery_points_page.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"
#include "delivery/gui/grid_typing.h"
#include "exchange/web_server.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/global_params.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace orv::test {
namespace {

class ClientDeliveryTabsTest : public DeliveryTest {
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        client = scalar(QStringLiteral("select point_number from delive_point where delive_point_number=?"), {stops[0]}).toInt();
        db().execute(QStringLiteral("update \"user\" set cli_sprav=1 where user_number=?"), {ctx().activeUser()});
        ASSERT_TRUE(m_dir.isValid());
        m_server = std::make_unique<LoopbackWebServer>(m_dir.path());
        ASSERT_TRUE(m_server->running()) << m_server->error().toStdString();
        SetORVParam(ctx(), QStringLiteral("MapsServiceAddress"), ParamText, m_server->base());
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
        m_server->answer(QStringLiteral("/REST/v1/Locations"),
                         QStringLiteral("<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>48.5</Latitude>"
                                        "<Longitude>35.1</Longitude></Point></Location></Resources></ResourceSet></ResourceSets></Response>"));
        ui().clear();
    }
    std::unique_ptr<ClientCardWindow> openCard(int point, int tab)
    {
        auto card = std::make_unique<ClientCardWindow>(ctx(), point, reports);
        card->resize(1000, 600);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        // Under a real X server keys and focus reach only the active window, as they do for a user.
        card->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        card->tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        return card;
    }
    static void clickCell(DataGrid& grid, int row, const GridColumn* column)
    {
        const QRect cell = grid.visualRect(grid.model()->index(row, grid.indexOf(column)));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
    // With ORV_WALK_SHOTS set, a picture of the card goes there.
    void shot(QWidget& w, const char* name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (!folder.isEmpty())
            w.grab().save(folder + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")) +
                          QLatin1String(name) + QStringLiteral(".png"));
    }
    int client = 0;
    FakeReportLauncher reports;
    QTemporaryDir m_dir;
    std::unique_ptr<LoopbackWebServer> m_server;
};

// The client's points show with a "Get Coordinates" cell; an address typed into the bottom line
// and its button at once writes the point (a blank name, the client's) and its coordinates; the
// Delete key refuses a point on a route and keeps every point.
TEST_P(ClientDeliveryTabsTest, DeliveryPointsAreTypedLookedUpAndKeptWhileInUse)
{
    auto card = openCard(client, 3);
    DeliveryPointsPage& page = *card->deliveryTabs()->deliveryPoints();
    DataGrid& grid = *page.grid();
    ASSERT_EQ(grid.recordRowCount(), 4);
    EXPECT_EQ(grid.cellText(0, grid.indexOf(page.coordinatesColumn())), QStringLiteral("Get Coordinates"));
    EXPECT_EQ(grid.cellText(2, grid.indexOf(grid.columnByField(QStringLiteral("delive_address")))), QStringLiteral("Street 2"));

    const int last = grid.recordRowCount();
    typeIntoCell(grid, last, "delive_address", QStringLiteral("Harbour 9"));
    clickCell(grid, last, page.coordinatesColumn());
    const QVariant made = scalar(QStringLiteral("select delive_point_number from delive_point where delive_address=?"), {QStringLiteral("Harbour 9")});
    ASSERT_TRUE(made.isValid() && !made.isNull());
    EXPECT_EQ(scalar(QStringLiteral("select delive_point_name from delive_point where delive_point_number=?"), {made}).toString(), QStringLiteral(" "));
    EXPECT_EQ(scalar(QStringLiteral("select point_number from delive_point where delive_point_number=?"), {made}).toInt(), client);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select latitude from delive_point where delive_point_number=?"), {made}).toDouble(), 48.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select longitude from delive_point where delive_point_number=?"), {made}).toDouble(), 35.1);
    const QList<ReceivedRequest> seen = m_server->requests();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].path.contains(QStringLiteral("q=Harbour%209")) && seen[0].path.endsWith(QStringLiteral("c=en")))
        << seen[0].path.toStdString();
    EXPECT_TRUE(messageNumbers().isEmpty());
    shot(*card, "delivery_points");

    // A point on a route is not deleted, nor the free one chosen with it.
    const Snapshot was = snapshot(db(), {QStringLiteral("delive_point")});
    grid.clearSelBookmarks();
    grid.addSelBookmark(*grid.rowBookmark(0));
    grid.addSelBookmark(*grid.rowBookmark(grid.recordRowCount() - 1));
    ui().answers.enqueue(vbOK);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(messageNumbers(), (QList<int>{Msg::DeleteDeliveryPointsQuestion, Msg::DeliveryPointInUse}));
    EXPECT_TRUE(snapshotDiff(was, snapshot(db(), {QStringLiteral("delive_point")})).isEmpty());

    // The free one alone goes.
    ui().clear();
    grid.clearSelBookmarks();
    grid.addSelBookmark(*grid.rowBookmark(grid.recordRowCount() - 1));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::DeleteDeliveryPointsQuestion});
    EXPECT_EQ(grid.recordRowCount(), 4);
    EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("delive_point_number=?"), {made}), 0);
}

// A new client without a name cannot get delivery points: the grid's focus says what is missing
// and nothing is written.
TEST_P(ClientDeliveryTabsTest, ANewClientNeedsANameFirst)
{
    auto card = openCard(0, 3);
    const int before = count(QStringLiteral("point"), QStringLiteral("1=1"));
    card->deliveryTabs()->deliveryPoints()->grid()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::ClientNeedsNameAndGroup});
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("1=1")), before);
}

// A new client with a name and a group is written when its delivery points grid takes the focus,
// so that the first point typed belongs to it.
TEST_P(ClientDeliveryTabsTest, ANamedNewClientIsWrittenBeforeItsFirstPoint)
{
    const int group = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"),
                             {{QStringLiteral("cli_group_name"), QStringLiteral("Buyers")}, {QStringLiteral("post"), 1}});
    auto card = openCard(0, 0);
    card->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("Newcomer"));
    QComboBox& groups = *card->groupList();
    const int chosen = groups.findData(group);
    ASSERT_GE(chosen, 0);
    groups.setCurrentIndex(chosen);
    emit groups.activated(chosen);
    card->tabs()->setCurrentIndex(3);
    QCoreApplication::processEvents();
    DataGrid& grid = *card->deliveryTabs()->deliveryPoints()->grid();
    typeIntoCell(grid, grid.recordRowCount(), "delive_address", QStringLiteral("Quay 1"));
    grid.commitRow();
    EXPECT_TRUE(messageNumbers().isEmpty());
    const QVariant made = scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Newcomer")});
    ASSERT_TRUE(made.isValid() && !made.isNull());
    EXPECT_EQ(scalar(QStringLiteral("select point_number from delive_point where delive_address=?"), {QStringLiteral("Quay 1")}).toInt(), made.toInt());
}

// An agent's settings show on "Special Info" only for an agent; article and cash point lists
// with nothing stored show none and put 0 into the row; a choice and the discount are stored by
// the card's save, the discount as a fraction.
TEST_P(ClientDeliveryTabsTest, AgentSettingsAreStoredWithTheCard)
{
    const int article = insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("Sales")}});
    const int shop = addPoint(QStringLiteral("Shop"), 0);
    const int agent = addPoint(QStringLiteral("Agent"), 1, {{QStringLiteral("comm_agent"), 1}, {QStringLiteral("agent_max_discount"), 0.05}});
    db().execute(QStringLiteral("update point set pis_articl_number=null, cash_point_number=-3, cli_group_number=? where point_number=?"),
                 {insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("G")}, {QStringLiteral("post"), 1}}), agent});
    auto card = openCard(agent, 4);
    AgentSettingsBox& box = *card->deliveryTabs()->agentSettings();
    EXPECT_TRUE(box.isVisible());
    // A card 600 pixels high, or as low as it goes, shows every setting at its full height.
    for (const int height : {600, card->minimumHeight()}) {
        card->resize(1000, height);
        QCoreApplication::processEvents();
        ASSERT_EQ(card->height(), height);
        for (QWidget* w : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool control = qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                 qobject_cast<QDoubleSpinBox*>(w);
            if (control && w->isVisible()) {
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << height << ' ' << w->objectName().toStdString();
            }
        }
    }
    for (const char* field : {"pis_articl_number", "cash_point_number"}) {
        EXPECT_EQ(box.list(QLatin1String(field))->currentIndex(), -1);
        EXPECT_EQ(card->card().row().value(QLatin1String(field)).toInt(), 0);
    }
    ASSERT_EQ(box.list(QStringLiteral("si_articl_number"))->findData(article), 0);
    box.list(QStringLiteral("si_articl_number"))->setCurrentIndex(0);
    emit box.list(QStringLiteral("si_articl_number"))->activated(0);
    const int shopIndex = box.list(QStringLiteral("cash_point_number"))->findData(shop);
    box.list(QStringLiteral("cash_point_number"))->setCurrentIndex(shopIndex);
    emit box.list(QStringLiteral("cash_point_number"))->activated(shopIndex);
    box.maxDiscount()->setValue(12.5);
    box.setFolderChooser([](const QString&) { return QStringLiteral("/sync/agent"); });
    box.PathToMobileSynchroBtn_Click();
    shot(*card, "agent_settings");
    ASSERT_TRUE(card->SaveClientData());
    const auto stored = [&](const char* field) { return scalar(QStringLiteral("select %1 from point where point_number=?").arg(QLatin1String(field)), {agent}); };
    EXPECT_EQ(stored("si_articl_number").toInt(), article);
    EXPECT_EQ(stored("cash_point_number").toInt(), shop);
    EXPECT_EQ(stored("pis_articl_number").toInt(), 0);
    EXPECT_DOUBLE_EQ(stored("agent_max_discount").toDouble(), 0.125);
    EXPECT_EQ(stored("path_to_mobile_synchro").toString(), QStringLiteral("/sync/agent"));

    // Not an agent: the settings are hidden.
    card->boxNamed(QStringLiteral("comm_agent"))->setChecked(false);
    EXPECT_FALSE(box.isVisible());
}

// Categories: the root says 331, a node adds its branch with the full paths, Delete Category the
// current row only. Routes: each route typed takes the next free weekday, the content follows
// the current row, "Routes By Dates" shows the date instead, Delete asks 4.
TEST_P(ClientDeliveryTabsTest, AgentCategoriesAndRoutes)
{
    const int food = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Food")}, {QStringLiteral("top_kat"), 0}});
    insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Dairy")}, {QStringLiteral("top_kat"), food}});
    const int agent = addPoint(QStringLiteral("Agent"), 1, {{QStringLiteral("comm_agent"), 1}, {QStringLiteral("agent_use_routes"), 1}});
    auto card = openCard(agent, 5);
    AgentCategoriesPage& kats = *card->deliveryTabs()->categories();
    QTreeWidget& tree = *kats.tree();
    tree.setCurrentItem(tree.topLevelItem(0));
    kats.findChild<QPushButton*>(QStringLiteral("btnAddKat"))->click();
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::ChooseCategoryForAgent});
    EXPECT_EQ(kats.grid()->recordRowCount(), 0);
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    kats.findChild<QPushButton*>(QStringLiteral("btnAddKat"))->click();
    DataGrid& list = *kats.grid();
    ASSERT_EQ(list.recordRowCount(), 2);
    const int path = list.columnCount() - 1;
    EXPECT_EQ(list.cellText(0, path), QStringLiteral("All Categories\\Food"));
    EXPECT_EQ(list.cellText(1, path), QStringLiteral("All Categories\\Food\\Dairy"));
    shot(*card, "agent_categories");
    list.setRow(0);
    kats.findChild<QPushButton*>(QStringLiteral("btnDeleteKat"))->click();
    ASSERT_EQ(list.recordRowCount(), 1);
    EXPECT_EQ(list.cellText(0, path), QStringLiteral("All Categories\\Food\\Dairy"));

    card->tabs()->setCurrentIndex(6);
    QCoreApplication::processEvents();
    AgentRoutesPage& routes = *card->deliveryTabs()->routes();
    DataGrid& grid = *routes.grid();
    for (const int route : {north, south}) {
        typeIntoCell(grid, grid.recordRowCount(), "route_number", QString::number(route));
        grid.commitRow();
        QCoreApplication::processEvents();
    }
    const auto dayOf = [&](int route) {
        return scalar(QStringLiteral("select day_of_route from route_agent where point_number=? and route_number=?"), {agent, route}).toInt();
    };
    EXPECT_EQ(dayOf(north), 1);
    EXPECT_EQ(dayOf(south), 2);
    ASSERT_EQ(grid.recordRowCount(), 2);
    grid.setRow(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(routes.contentGrid()->recordRowCount(), 2);
    EXPECT_EQ(routes.contentGrid()->fieldValue(0, QStringLiteral("delive_address")).toString(), QStringLiteral("Street 0"));
    EXPECT_EQ(card->deliveryTabs()->printedRoute().value_or(-1), north);
    shot(*card, "agent_routes");
    // Tuesday typed into the Monday row is not taken.
    typeIntoCell(grid, 0, "day_of_route", QStringLiteral("2"));
    grid.commitRow();
    EXPECT_EQ(dayOf(north), 1);

    card->deliveryTabs()->agentSettings()->routesByDates()->setChecked(true);
    EXPECT_TRUE(grid.columnByField(QStringLiteral("date_of_route"))->visible());
    EXPECT_FALSE(grid.columnByField(QStringLiteral("day_of_route"))->visible());

    ui().clear();
    grid.clearSelBookmarks();
    grid.addSelBookmark(*grid.rowBookmark(1));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::DeleteRecordsQuestion});
    EXPECT_EQ(count(QStringLiteral("route_agent"), QStringLiteral("point_number=?"), {agent}), 1);
    EXPECT_EQ(grid.recordRowCount(), 1);
}

ORV_ON_BOTH_ENGINES(ClientDeliveryTabsTest);

} // namespace
} // namespace orv::test

// A dispatcher's first delivery day in the assembled program: a client gets two delivery points,
// a route is built through them, a route waybill is made for tomorrow, filled with the day's
// sales at those points, approved, and found in the waybill list. With ORV_WALK_SHOTS set,
// pictures of each window go there.
#include "clients/gui/client_card_window.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "delivery/gui/client_delivery_tabs.h"
#include "delivery/gui/delivery_points_page.h"
#include "delivery/gui/grid_typing.h"
#include "delivery/gui/route_card.h"
#include "delivery/gui/route_waybill_card.h"
#include "delivery/gui/route_waybill_list.h"
#include "platform/grid/data_drop_down.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include "orvfield/orvtextbox.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace orv;
using namespace orv::test;

namespace {

// Drives the assembled main window with commands, keys and clicks, then checks each result on
// screen and through a direct database handle. A test seeds the data, starts a run, loads the main
// window and sets the user's rights before it sends the first command. The fixture's helpers open
// a window by command, fetch it as the active MDI child and make choices in it as a user would.
// Keys go to the widget that has the focus, so the main window must be shown and active before
// anything is typed.
constexpr int kDeliveryTab = 3;

// The helpers that assert return void, as the fatal checks of GoogleTest demand. Such a check
// leaves only the helper, so the tests check again what they go on to use.
class DeliveryWalkTest : public ClerkTest {
protected:
    // The program's command, as the ribbon sends it once the menu says it may run.
    static void run(MainWindow& w, CommandId command)
    {
        // Restarting the timer at 1 ms has the menu state worked out again soon, so rights just
        // written to the database can enable the command within the 5 second wait.
        w.menuUpdateTimer()->start(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.commands().command(command).isEnabled(); }, 5000)) << command;
        w.commands().execute(command);
        settle();
    }
    template <class W>
    static W* active(MainWindow& w)
    {
        // The wanted card is searched among the descendants of the active subwindow. The result is
        // null when no subwindow is active or it holds another kind of window, so callers test it
        // before use.
        QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
        return sub ? sub->findChild<W*>() : nullptr;
    }
    static void choose(QComboBox* box, int key)
    {
        ASSERT_NE(box, nullptr);
        // findData gives -1 for a key that is not in the list, which the next check turns into a
        // failure naming the key.
        const int index = box->findData(key);
        ASSERT_GE(index, 0) << key;
        box->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand for handlers that listen to it.
        emit box->activated(index);
        settle();
    }
    static void choosePoint(RouteCard& card, const QString& address)
    {
        DataGrid& grid = *card.grid();
        // Rows count from 0, so the record count is the index of the line below the last record,
        // where a new one is entered: 0 on an empty route, 1 after the first point.
        const int last = grid.recordRowCount();
        grid.setRow(last);
        grid.setCol(grid.columnByField(QStringLiteral("delive_point_number"))->index());
        grid.setFocus();
        // F2 opens the cell's editor, F4 there the list of the delivery points; the user picks by
        // address.
        QTest::keyClick(&grid, Qt::Key_F2);
        // The editor is found through the keyboard focus. Had F2 opened none, the focus widget
        // would not be a line edit and the cast would give null.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_F4);
        settle();
        DataDropDown& drop = *card.pointDrop();
        const int row = drop.rowOf(QStringLiteral("full_delive_address"), address);
        ASSERT_GE(row, 0) << address.toStdString();
        ASSERT_TRUE(drop.isVisible());
        // The order matters: the choice is made while the editor is still open, Enter then leaves
        // the cell, and the commit ends the row so that the next point gets a line of its own.
        drop.choose(row);
        QTest::keyClick(editor, Qt::Key_Enter);
        grid.commitRow();
        settle();
    }
};

TEST_P(DeliveryWalkTest, TwoPointsARouteAndTomorrowsWaybillFilledApprovedAndListed)
{
    seed();
    auto c = mainDb();
    c->execute(QStringLiteral("insert into point(name_point, post) values ('Ivan Driver', 1)"));
    // The combo boxes are driven by key, so the number the database gave is read back by name.
    const int expeditor = c->scalar(QStringLiteral("select point_number from point where name_point='Ivan Driver'")).toInt();
    c->execute(QStringLiteral("insert into car(reg_number) values ('AX 1234')"));
    const int car = c->scalar(QStringLiteral("select car_number from car where reg_number='AX 1234'")).toInt();

    auto session = newRun();
    MainWindow w(session->ctx, session->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    // The dispatcher may keep clients and routes and make, approve and delete route waybills.
    const int user = session->ctx.activeUser();
    // The user number is taken from the running session, so the rights are written after start-up;
    // run() later waits until they show in the command's state.
    c->execute(QStringLiteral("update \"user\" set cli_sprav=1, route_sprav=1, r_l_view=1, r_l_edit=1, r_l_approve=1, r_l_rollback=1, r_l_delete=1"
                              " where user_number=?"),
               {user});
    grantAllRights(user, {m_store});
    session->ctx.setActivePointNumber(m_store);
    w.resize(1500, 950);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    // The texts the program has shown so far, joined for failure output. GoogleTest evaluates the
    // streamed part only when a check fails.
    const auto said = [&] { return session->host.plainTexts().join(QLatin1Char('|')).toStdString(); };

    // The client's card, its delivery tab: two addresses typed into the bottom line.
    ASSERT_TRUE(MenuCompiler::showOnRecord(session->ctx, w.windows(), DocWindows::ClientCard, m_client));
    settle();
    auto* client = active<ClientCardWindow>(w);
    ASSERT_NE(client, nullptr);
    client->tabs()->setCurrentIndex(kDeliveryTab);
    settle();
    DataGrid& points = *client->deliveryTabs()->deliveryPoints()->grid();
    for (const QString& address : {QStringLiteral("Harbour 9"), QStringLiteral("Market 1")}) {
        // The row count is read again on each pass, so the first address goes into row 0 and the
        // second into row 1.
        typeIntoCell(points, points.recordRowCount(), "delive_address", address);
        points.commitRow();
        settle();
    }
    // Numbers are collected in typing order: stops[0] is Harbour 9 and stops[1] is Market 1. An
    // address that was not stored reads as 0 and fails the checks below.
    QList<int> stops;
    for (const char* address : {"Harbour 9", "Market 1"})
        stops << c->scalar(QStringLiteral("select delive_point_number from delive_point where point_number=? and delive_address=?"),
                           {m_client, QString::fromLatin1(address)})
                     .toInt();
    ASSERT_GT(stops[0], 0) << said();
    ASSERT_GT(stops[1], 0) << said();
    EXPECT_EQ(points.recordRowCount(), 2);
    shot(w, QStringLiteral("delivery_1_client_points"));

    // A new route through both points, picked by address from the point list.
    run(w, Cmd::NewRoute);
    auto* route = active<RouteCard>(w);
    ASSERT_NE(route, nullptr) << said();
    for (const char* address : {"Harbour 9", "Market 1"})
        choosePoint(*route, QString::fromLatin1(address));
    const int routeNumber = route->routeNumber();
    // The points are already in the table here, before Apply is clicked; the next check shows that
    // the second one picked also stands second in the route.
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from route_point where route_number=?"), {routeNumber}).toInt(), 2) << said();
    EXPECT_EQ(c->scalar(QStringLiteral("select delive_point_number from route_point where route_number=? and sort_number=2"), {routeNumber}).toInt(),
              stops[1]);
    shot(w, QStringLiteral("delivery_2_route"));
    route->findChild<QLineEdit*>(QStringLiteral("comment"))->setText(QStringLiteral("Harbour round"));
    route->button(QStringLiteral("btnApply"))->click();
    settle();

    // The day's sales to the client, one at each point, as the sales posting leaves them, and a
    // third at a point off the route.
    const QDate today = QDate::currentDate();
    // This point is added after the route was built and belongs to the same client, so only its
    // absence from the route sets its sale apart.
    c->execute(QStringLiteral("insert into delive_point(point_number, delive_address) values (?, 'Far away 5')"), {m_client});
    const int off = c->scalar(QStringLiteral("select delive_point_number from delive_point where delive_address='Far away 5'")).toInt();
    QList<int> sales;
    for (const auto& [point, sum] : {std::pair{stops[0], 120.0}, {stops[1], 80.0}, {off, 55.0}}) {
        // All three sales share store, client and day, and differ in point and sum. The dollar sum
        // is a tenth of the retail one, 12 for 120.
        c->execute(QStringLiteral("insert into nakl(nakl_type, point1_number, point2_number, utv, date_nakl, date_utv, delive_point_number, sum_rozn, sum_dol, kurs)"
                                  " values (0, ?, ?, 1, ?, ?, ?, ?, ?, 1)"),
                   {m_store, m_client, QDateTime(today, QTime(9, 0)), QDateTime(today, QTime(9, 30)), point, sum, sum / 10});
        // The highest number is the row just inserted, as long as numbers grow and nothing else
        // inserts in between.
        sales << c->scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
    }

    // Tomorrow's waybill on that route: car and expeditor chosen, filled with the day's sales.
    run(w, Cmd::NewSiRoute);
    auto* card = active<RouteWaybillCard>(w);
    ASSERT_NE(card, nullptr) << said();
    // The date is set before the three choices, because the card stores the waybill as soon as
    // route, car and expeditor are all known.
    card->picker(QStringLiteral("date_utv"))->setDate(today.addDays(1));
    choose(card->combo(QStringLiteral("RouteList")), routeNumber);
    choose(card->combo(QStringLiteral("CarCombo")), car);
    choose(card->combo(QStringLiteral("ExpeditorCombo")), expeditor);
    // The number is read only after the last choice; a waybill not yet stored would fail the check
    // that it is above 0.
    const int waybill = card->waybill().number;
    ASSERT_GT(waybill, 0) << said();
    // The fill period is today alone although the waybill is dated tomorrow: the period selects
    // sales by their own date.
    card->picker(QStringLiteral("start_date"))->setDate(today);
    card->picker(QStringLiteral("end_date"))->setDate(today);
    session->host.messages.clear();
    card->button(QStringLiteral("btnFill"))->click();
    settle();
    // A sale on no waybill may hold null in this column; coalesce makes it 0, so unbound can be
    // compared as a plain number.
    const auto boundTo = [&](int doc) { return c->scalar(QStringLiteral("select coalesce(route_list_number, 0) from nakl where nakl_number=?"), {doc}).toInt(); };
    EXPECT_EQ(boundTo(sales[0]), waybill) << said();
    EXPECT_EQ(boundTo(sales[1]), waybill);
    // Right client and right day, but a point off the route, so the fill must leave this sale
    // alone.
    EXPECT_EQ(boundTo(sales[2]), 0);
    EXPECT_EQ(card->grid()->recordRowCount(), 2);
    // 120 + 80 = 200. Had the third sale been taken too, the total would be 255.
    EXPECT_EQ(card->findChild<ORVTextBox*>(QStringLiteral("sum_rozn"))->text1()->text(), QStringLiteral("200.00"));
    shot(w, QStringLiteral("delivery_3_waybill_filled"));

    card->button(QStringLiteral("btnApprove"))->click();
    settle();
    EXPECT_EQ(c->scalar(QStringLiteral("select utv from route_list where route_list_number=?"), {waybill}).toInt(), 1) << said();
    // Approval must keep the date chosen on the card and not replace it with the current day.
    EXPECT_EQ(c->scalar(QStringLiteral("select date_utv from route_list where route_list_number=?"), {waybill}).toDate(), today.addDays(1));
    EXPECT_FALSE(card->button(QStringLiteral("btnFill"))->isEnabled());
    shot(w, QStringLiteral("delivery_4_waybill_approved"));

    // The waybill list over tomorrow shows it, approved (not bold), with its total.
    run(w, Cmd::SiRouteList);
    auto* list = active<RouteWaybillList>(w);
    ASSERT_NE(list, nullptr) << said();
    // Only the end of the period is moved, since it has to reach tomorrow for the waybill to be
    // listed.
    list->picker(QStringLiteral("end_date"))->setDate(today.addDays(1));
    list->DoMySelect();
    settle();
    DataGrid& rows = *list->grid();
    // The row is looked up by waybill number, so the check does not depend on the list's sorting;
    // -1 remains if no row matches.
    int shown = -1;
    for (int r = 0; r < rows.recordRowCount(); ++r)
        if (rows.fieldValue(r, QStringLiteral("route_list_number")).toInt() == waybill)
            shown = r;
    ASSERT_GE(shown, 0) << said();
    EXPECT_DOUBLE_EQ(rows.fieldValue(shown, QStringLiteral("sum_rozn")).toDouble(), 200);
    shot(w, QStringLiteral("delivery_5_waybill_list"));
}

// In the route card's list of delivery points a click on the address heading sorts the list by
// the address, a second click the other way.
TEST_P(DeliveryWalkTest, TheRouteCardsPointListSortsByTheClickedHeading)
{
    seed();
    auto c = mainDb();
    QList<int> mine;
    // The insertion order is neither ascending nor descending by address, so each order checked
    // below can come only from sorting.
    for (const char* address : {"Market 1", "Harbour 9", "Quay 4"}) {
        c->execute(QStringLiteral("insert into delive_point(point_number, delive_address) values (?, ?)"), {m_client, QString::fromLatin1(address)});
        mine << c->scalar(QStringLiteral("select max(delive_point_number) from delive_point")).toInt();
    }
    auto session = newRun();
    MainWindow w(session->ctx, session->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    c->execute(QStringLiteral("update \"user\" set route_sprav=1 where user_number=?"), {session->ctx.activeUser()});
    w.resize(1500, 950);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();

    run(w, Cmd::NewRoute);
    auto* route = active<RouteCard>(w);
    ASSERT_NE(route, nullptr) << session->host.plainTexts().join(QLatin1Char('|')).toStdString();
    DataGrid& grid = *route->grid();
    grid.setRow(grid.recordRowCount());
    grid.setCol(grid.columnByField(QStringLiteral("delive_point_number"))->index());
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F4);
    settle();
    DataDropDown& drop = *route->pointDrop();
    ASSERT_TRUE(drop.isVisible());
    DataGrid& list = *drop.grid();
    // Reads the list from top to bottom but keeps only this test's three points, so other points
    // in the list cannot disturb the comparison.
    const auto addresses = [&] {
        QStringList out;
        for (int r = 0; r < list.recordRowCount(); ++r)
            if (mine.contains(list.fieldValue(r, QStringLiteral("delive_point_number")).toInt()))
                out << list.fieldValue(r, QStringLiteral("full_delive_address")).toString();
        return out;
    };
    const int column = list.columnByField(QStringLiteral("full_delive_address"))->index();
    const auto clickHeading = [&] {
        // A header view takes its mouse events on its viewport. The click lands 5 pixels right of
        // the column's left edge and halfway down the heading.
        QTest::mouseClick(list.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list.columnViewportPosition(column) + 5, list.horizontalHeader()->height() / 2));
        settle();
    };
    clickHeading();
    const QStringList ascending = addresses();
    // The size must be certain before the entries are read by position, as at() needs a valid
    // index.
    ASSERT_EQ(ascending.size(), 3);
    EXPECT_TRUE(ascending.at(0).contains(QStringLiteral("Harbour 9"))) << ascending.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ascending.at(1).contains(QStringLiteral("Market 1"))) << ascending.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ascending.at(2).contains(QStringLiteral("Quay 4"))) << ascending.join(QLatin1Char('|')).toStdString();
    shot(drop, QStringLiteral("route_card_points_by_address"));
    clickHeading();
    QStringList descending = addresses();
    // The second order turned round must equal the first: Quay, Market, Harbour becomes Harbour,
    // Market, Quay.
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending);
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
}

// Tests written with TEST_P run only for the parameters their suite is instantiated with, so this
// line has to stay for them to run.
ORV_ON_BOTH_ENGINES(DeliveryWalkTest);

} // namespace

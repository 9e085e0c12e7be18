// The route waybill list and card in the main window as a dispatcher uses them: the list's
// totals under the filter bar, and what the card's buttons do on an approved waybill.
#include "delivery/gui/route_waybill_card.h"
#include "delivery/gui/route_waybill_list.h"
#include "lang/message_ids.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/filter_bar.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_tab.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"
#include "ui/gui/grid_navigator.h"
#include "workstation/local_params.h"
#include "workstation/window_names.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>

using namespace orv;
using namespace orv::test;

namespace {

class RouteWaybillClerkTest : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seed();
        auto c = mainDb();
        c->execute(QStringLiteral("insert into point(name_point, post) values ('Ivan Driver', 1)"));
        m_expeditor = c->scalar(QStringLiteral("select point_number from point where name_point='Ivan Driver'")).toInt();
        c->execute(QStringLiteral("insert into car(reg_number, model) values ('AX 1234', 'Van')"));
        m_car = c->scalar(QStringLiteral("select car_number from car where reg_number='AX 1234'")).toInt();
        c->execute(QStringLiteral("insert into route(comment, distance) values ('Harbour round', 0)"));
        m_route = c->scalar(QStringLiteral("select max(route_number) from route")).toInt();
        c->execute(QStringLiteral("insert into delive_point(point_number, delive_address) values (?, 'Harbour 9')"), {m_client});
        m_stop = c->scalar(QStringLiteral("select max(delive_point_number) from delive_point")).toInt();
        c->execute(QStringLiteral("insert into route_point(route_number, delive_point_number, sort_number, up_point_distance, return_distance)"
                                  " values (?, ?, 1, 5, 5)"),
                   {m_route, m_stop});
    }
    // A waybill of today with its stored totals, approved or open.
    int waybill(const QString& osn, double sum, bool approved)
    {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        auto c = mainDb();
        c->execute(QStringLiteral("insert into route_list(route_number, car_number, expeditor_number, date_utv, start_date, end_date, osn, utv,"
                                  " sum_rozn, sum_dol, weight, volume, distance) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 10)"),
                   {m_route, m_car, m_expeditor, today, today, today, osn, approved ? 1 : 0, sum, sum / 10, sum / 100, sum / 1000});
        return c->scalar(QStringLiteral("select max(route_list_number) from route_list")).toInt();
    }
    // An approved sale to the client's delivery point, bound to the waybill.
    int boundSale(int routeList, double sum)
    {
        auto c = mainDb();
        const QDateTime today(QDate::currentDate(), QTime(9, 0));
        c->execute(QStringLiteral("insert into nakl(nakl_type, point1_number, point2_number, utv, date_nakl, date_utv, delive_point_number,"
                                  " route_list_number, sum_rozn, sum_dol, kurs) values (0, ?, ?, 1, ?, ?, ?, ?, ?, ?, 1)"),
                   {m_store, m_client, today, today, m_stop, routeList, sum, sum / 10});
        return c->scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
    }
    // The main window as the program starts it, the dispatcher allowed every route waybill step.
    void startProgram(Run& session, MainWindow& w)
    {
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
        const int user = session.ctx.activeUser();
        mainDb()->execute(QStringLiteral("update \"user\" set route_sprav=1, r_l_view=1, r_l_edit=1, r_l_approve=1, r_l_rollback=1, r_l_delete=1"
                                         " where user_number=?"),
                          {user});
        grantAllRights(user, {m_store});
        session.ctx.setActivePointNumber(m_store);
        w.resize(1500, 950);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
    }
    // The program's command, as the ribbon sends it once the menu says it may run.
    static void run(MainWindow& w, CommandId command)
    {
        w.menuUpdateTimer()->start(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.commands().command(command).isEnabled(); }, 5000)) << command;
        w.commands().execute(command);
        settle();
    }
    template <class W>
    static W* active(MainWindow& w)
    {
        QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
        return sub ? sub->findChild<W*>() : nullptr;
    }
    static QString footer(DataGrid& grid, const char* field) { return grid.columnByField(QLatin1String(field))->footerText(); }

    int m_expeditor = 0;
    int m_car = 0;
    int m_route = 0;
    int m_stop = 0;
};

// The totals under the list follow the filter bar: typing a supporting document's text leaves
// the sums of the waybills that pass it, and clearing the text brings back those of all.
TEST_P(RouteWaybillClerkTest, TheListTotalsCoverTheWaybillsThatPassTheFilterBar)
{
    waybill(QStringLiteral("north run"), 100, false);
    waybill(QStringLiteral("south run"), 40, true);
    waybill(QStringLiteral("north extra"), 7, false);
    auto session = newRun();
    auto w = std::make_unique<MainWindow>(session->ctx, session->host);
    startProgram(*session, *w);
    const QString format = session->ctx.newValueFormat();

    run(*w, Cmd::SiRouteList);
    auto* list = active<RouteWaybillList>(*w);
    ASSERT_NE(list, nullptr);
    DataGrid& grid = *list->grid();
    ASSERT_EQ(grid.recordRowCount(), 3);
    EXPECT_EQ(footer(grid, "sum_rozn"), formatCellValue(147.0, format));

    // The navigator's Filter button shows the bar; the clerk types into the column's box.
    auto* navigator = list->findChild<GridNavigator*>();
    ASSERT_NE(navigator, nullptr);
    QAction* filter = navigator->action(NavigatorCommand::Filter);
    ASSERT_TRUE(filter && filter->isEnabled());
    QWidget* button = navigator->bar()->widgetForAction(filter);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(grid.filterBar());
    QLineEdit* box = grid.filterBarWidget()->box(grid.columnByField(QStringLiteral("osn"))->index());
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("north"));
    settle();
    EXPECT_EQ(grid.recordRowCount(), 2);
    EXPECT_EQ(footer(grid, "sum_rozn"), formatCellValue(107.0, format));
    EXPECT_EQ(footer(grid, "sum_dol"), formatCellValue(10.7, format));
    // The typing goes on in the box.
    EXPECT_EQ(QApplication::focusWidget(), box);
    shot(*w, QStringLiteral("route_waybill_list_filtered"));

    box->clear();
    settle();
    EXPECT_EQ(grid.recordRowCount(), 3);
    EXPECT_EQ(footer(grid, "sum_rozn"), formatCellValue(147.0, format));
}

// On an approved waybill "Delete SI" stays a button the clerk can press, like "Open SI" and
// the prints; pressing it asks nothing and keeps every invoice on the waybill.
TEST_P(RouteWaybillClerkTest, AnApprovedWaybillsDeleteButtonStaysOnAndRemovesNothing)
{
    const int approved = waybill(QStringLiteral("frozen"), 50, true);
    const int sale = boundSale(approved, 50);
    auto session = newRun();
    auto w = std::make_unique<MainWindow>(session->ctx, session->host);
    startProgram(*session, *w);

    run(*w, Cmd::SiRouteList);
    auto* list = active<RouteWaybillList>(*w);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->grid()->recordRowCount(), 1);
    list->grid()->setRow(0);
    settle();
    list->findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
    settle();
    auto* card = active<RouteWaybillCard>(*w);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->waybill().number, approved);
    ASSERT_TRUE(card->waybill().approved);
    ASSERT_EQ(card->grid()->recordRowCount(), 1);
    // The card brings the document commands' tab to the front.
    ASSERT_NE(w->ribbonBar()->selectedTab(), nullptr);
    EXPECT_EQ(w->ribbonBar()->selectedTab()->id(), 5040);
    shot(*w, QStringLiteral("route_waybill_approved_card"));

    for (const char* name : {"btnDeleteSI", "btnPrintSI", "btnPrint", "btnPrintGoods", "btnRollBack"})
        EXPECT_TRUE(card->button(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"btnApprove", "btnFill", "btnRefreshSITable"})
        EXPECT_FALSE(card->button(QLatin1String(name))->isEnabled()) << name;

    session->host.messages.clear();
    card->grid()->setRow(0);
    ASSERT_TRUE(card->grid()->bookmark());
    card->grid()->addSelBookmark(*card->grid()->bookmark());
    card->button(QStringLiteral("btnDeleteSI"))->click();
    settle();
    EXPECT_TRUE(session->host.messages.isEmpty()) << session->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select route_list_number from nakl where nakl_number=?"), {sale}).toInt(), approved);
    EXPECT_EQ(card->grid()->recordRowCount(), 1);
}

// The goods report of an approved waybill that the report list no longer holds: the clerk is
// told so, and no report wizard is left standing, also where the workstation keeps the wizard
// open after a launch.
TEST_P(RouteWaybillClerkTest, AGoodsReportMissingFromTheListLeavesNoWizardOpen)
{
    const int approved = waybill(QStringLiteral("frozen"), 50, true);
    boundSale(approved, 50);
    auto session = newRun();
    auto w = std::make_unique<MainWindow>(session->ctx, session->host);
    startProgram(*session, *w);
    SetLocalParam(session->ctx, QStringLiteral("CloseReportWizard"), 0);
    session->ctx.local(LocalDatabase::Reports).execute(QStringLiteral("delete from reports where report_number=43"));

    run(*w, Cmd::SiRouteList);
    auto* list = active<RouteWaybillList>(*w);
    ASSERT_NE(list, nullptr);
    list->grid()->setRow(0);
    list->findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
    settle();
    auto* card = active<RouteWaybillCard>(*w);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->waybill().approved);

    session->host.messages.clear();
    card->button(QStringLiteral("btnPrintGoods"))->click();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(session->host.numbers(), QList<int>{Msg::ReportNotInList});
    EXPECT_EQ(w->windows().loaded(WindowNames::ReportWizard), nullptr);
    // The card the clerk printed from is still the window in front.
    EXPECT_EQ(active<RouteWaybillCard>(*w), card);
}

// A waybill whose approval flag was never written (another program's row) prints both ways;
// one stored as open is refused with 207 and prints nothing.
TEST_P(RouteWaybillClerkTest, OnlyAWaybillStoredAsOpenIsRefusedItsPrints)
{
    const int unwritten = waybill(QStringLiteral("imported"), 30, false);
    mainDb()->execute(QStringLiteral("update route_list set utv = null where route_list_number=?"), {unwritten});
    boundSale(unwritten, 30);
    auto session = newRun();
    auto w = std::make_unique<MainWindow>(session->ctx, session->host);
    startProgram(*session, *w);

    run(*w, Cmd::SiRouteList);
    auto* list = active<RouteWaybillList>(*w);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->grid()->recordRowCount(), 1);
    list->grid()->setRow(0);
    list->findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
    settle();
    auto* card = active<RouteWaybillCard>(*w);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->waybill().number, unwritten);

    SetLocalParam(session->ctx, QStringLiteral("LastReport"), 0);
    session->host.messages.clear();
    card->button(QStringLiteral("btnPrintGoods"))->click();
    settle();
    EXPECT_FALSE(session->host.numbers().contains(Msg::DocumentToPrintNotApproved));
    EXPECT_EQ(GetLocalParam(session->ctx, QStringLiteral("LastReport"), 0).toInt(), 43);

    // Stored as open: refused, nothing launched.
    mainDb()->execute(QStringLiteral("update route_list set utv = 0 where route_list_number=?"), {unwritten});
    QMdiSubWindow* cardWindow = qobject_cast<QMdiSubWindow*>(card->parentWidget());
    w->mdiArea()->setActiveSubWindow(cardWindow);
    settle();
    SetLocalParam(session->ctx, QStringLiteral("LastReport"), 0);
    session->host.messages.clear();
    card->button(QStringLiteral("btnPrintGoods"))->click();
    settle();
    EXPECT_EQ(session->host.numbers(), QList<int>{Msg::DocumentToPrintNotApproved});
    EXPECT_EQ(GetLocalParam(session->ctx, QStringLiteral("LastReport"), 0).toInt(), 0);
}

// A heading click sorts the card's invoices by its column, a second click the other way; the
// column is kept, and the next card opens sorted by it.
TEST_P(RouteWaybillClerkTest, TheCardSortsItsInvoicesByTheHeadingAndKeepsTheColumn)
{
    const int open = waybill(QStringLiteral("sorted"), 0, false);
    const int small = boundSale(open, 20);
    const int large = boundSale(open, 90);
    const int middle = boundSale(open, 50);
    auto session = newRun();
    auto w = std::make_unique<MainWindow>(session->ctx, session->host);
    startProgram(*session, *w);

    const auto openCard = [&]() -> RouteWaybillCard* {
        run(*w, Cmd::SiRouteList);
        auto* list = active<RouteWaybillList>(*w);
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        list->grid()->setRow(0);
        list->findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
        settle();
        return active<RouteWaybillCard>(*w);
    };
    const auto order = [](DataGrid& grid) {
        QList<int> docs;
        for (int r = 0; r < grid.recordRowCount(); ++r)
            docs << grid.fieldValue(r, QStringLiteral("nakl_number")).toInt();
        return docs;
    };
    const auto clickHeading = [](DataGrid& grid, const char* field) {
        const int column = grid.columnByField(QLatin1String(field))->index();
        QHeaderView* heading = grid.horizontalHeader();
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2, heading->height() / 2));
        settle();
    };

    RouteWaybillCard* card = openCard();
    ASSERT_NE(card, nullptr);
    DataGrid& grid = *card->grid();
    ASSERT_EQ(grid.recordRowCount(), 3);
    grid.scrollTo(grid.model()->index(0, grid.columnByField(QStringLiteral("sum_rozn"))->index()));
    clickHeading(grid, "sum_rozn");
    EXPECT_EQ(order(grid), (QList<int>{small, middle, large}));
    clickHeading(grid, "sum_rozn");
    EXPECT_EQ(order(grid), (QList<int>{large, middle, small}));
    card->parentWidget()->close();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    card = openCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(order(*card->grid()), (QList<int>{small, middle, large}));
}

ORV_ON_BOTH_ENGINES(RouteWaybillClerkTest);

} // namespace

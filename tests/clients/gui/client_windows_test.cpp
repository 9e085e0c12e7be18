// The client, department and user windows over the small fixture, offscreen: what their
// controls do that the cards' checks alone do not show.
#include "workstation/local_params.h"
#include "catalog/gui/tovar_selector.h"
#include "clients/gui/client_card_window.h"
#include "clients/gui/hall_pages.h"
#include "clients/gui/client_list.h"
#include "clients/gui/client_selector.h"
#include "clients/gui/department_user_lists.h"
#include "clients/gui/point_card_window.h"
#include "clients/gui/user_card_window.h"

#include "clients/clients_fixture.h"
#include "commands/print_commands.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "support/gui/number_box_typing.h"
#include "support/fake_report_launcher.h"
#include "support/gui/fake_window_shell.h"
#include "session/global_params.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QSignalBlocker>
#include <QTest>

namespace orv::test {
namespace {

class ClientWindowsTest : public ClientsTest {
protected:
    template <class W, class... Args>
    std::unique_ptr<W> open(Args&&... args)
    {
        auto w = std::make_unique<W>(ctx(), std::forward<Args>(args)...);
        w->resize(900, 600);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Under a real X server focus reaches only the active window, as it does for a user.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QCoreApplication::processEvents();
        return w;
    }
    static void choose(QComboBox& box, const QString& text)
    {
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    static void click(QWidget& w, const char* name) { w.findChild<QPushButton*>(QLatin1String(name))->click(); }
    QString pointName(int point) { return scalar(QStringLiteral("select name_point from point where point_number=?"), {point}).toString(); }

    FakeReportLauncher reports;
};

// The client card: a refused Apply keeps the card and its input; the closed box follows the
// balance; the credit limits are twins at the rate; the agent flags choose the tabs; focusing
// the steps writes a new client first, or says what is missing.
TEST_P(ClientWindowsTest, ClientCardControls)
{
    auto card = open<ClientCardWindow>(obrien, reports);
    card->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("ACME"));
    click(*card, "btnApply");
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ClientNameTaken});
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->lineNamed(QStringLiteral("name_point"))->text(), QStringLiteral("ACME"));
    EXPECT_EQ(pointName(obrien), QStringLiteral("O'Brien & Sons"));

    setParam(QStringLiteral("current_kurs"), 3, 40.0);
    // The limit typed into its box brings its twin along; one below zero becomes 0.
    ORVTextBox* kredit = card->numberNamed(QStringLiteral("kredit"));
    QLineEdit& name = *card->lineNamed(QStringLiteral("name_point"));
    card->boxNamed(QStringLiteral("kredit_on"))->setChecked(true);
    typeIntoNumberBox(*kredit, QStringLiteral("1000"), name);
    EXPECT_DOUBLE_EQ(card->numberNamed(QStringLiteral("kredit_dol"))->Value(), 25);
    typeIntoNumberBox(*kredit, QStringLiteral("-500"), name);
    EXPECT_DOUBLE_EQ(kredit->Value(), 0);

    const QStringList all = card->visibleTabCaptions();
    EXPECT_EQ(all.size(), 5);
    card->boxNamed(QStringLiteral("comm_agent"))->setChecked(true);
    EXPECT_EQ(card->visibleTabCaptions(), (QStringList{all[0], all[4], QStringLiteral("Goods Categories of the Agent"), QStringLiteral("Department Access")}));
    card->boxNamed(QStringLiteral("waiter"))->setChecked(true);
    card->boxNamed(QStringLiteral("Check1"))->click();   // a driver is no waiter
    EXPECT_FALSE(card->boxNamed(QStringLiteral("waiter"))->isChecked());
    card->close();

    // Closing with a balance is refused and the box ends clear; without one it stays ticked.
    ui().clear();
    auto debtorCard = open<ClientCardWindow>(debtor, reports);
    debtorCard->boxNamed(QStringLiteral("closed"))->click();
    EXPECT_FALSE(debtorCard->boxNamed(QStringLiteral("closed"))->isChecked());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ClientHasBalance});
    debtorCard->close();
    auto acmeCard = open<ClientCardWindow>(acme, reports);
    acmeCard->boxNamed(QStringLiteral("closed"))->click();
    EXPECT_TRUE(acmeCard->boxNamed(QStringLiteral("closed"))->isChecked());
    acmeCard->close();

    // A new client: focusing its steps without a group says so; with one it writes the client.
    ui().clear();
    auto fresh = open<ClientCardWindow>(0, reports);
    fresh->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("Newcomer"));
    choose(*fresh->discountTypeList(), fresh->discountTypeList()->itemText(1));
    fresh->discountRulesGrid()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ClientNeedsNameAndGroup});
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("name_point='Newcomer'")), 0);
    fresh->lineNamed(QStringLiteral("name_point"))->setFocus();
    choose(*fresh->groupList(), QStringLiteral("Retail"));
    fresh->discountRulesGrid()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("name_point='Newcomer' and cli_group_number=?"), {retail}), 1);
    EXPECT_FALSE(fresh->card().isNew());
}

// A discount copied in one card pastes into another through the clipboard.
TEST_P(ClientWindowsTest, DiscountCopiedInOneCardPastesIntoAnother)
{
    db().execute(QStringLiteral("update point set discount_type=1, card_activated=1 where point_number=?"), {acme});
    insert(QStringLiteral("discount_rules"), QStringLiteral("discount_rules_number"),
           {{"point_number", acme}, {"sales_sum", 1000}, {"discount_percent", 0.03}, {"sales_period", 30}});
    auto source = open<ClientCardWindow>(acme, reports);
    click(*source, "btnDiscountCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("DiscountCopy;1;1;1000;0.03;30;"));
    source->close();
    auto target = open<ClientCardWindow>(obrien, reports);
    click(*target, "btnDiscountPaste");
    EXPECT_EQ(target->discountTypeList()->currentIndex(), 1);
    EXPECT_TRUE(target->boxNamed(QStringLiteral("card_activated"))->isChecked());
    EXPECT_EQ(count(QStringLiteral("discount_rules"), QStringLiteral("point_number=? and sales_sum=1000"), {obrien}), 1);
    click(*target, "btnDiscountNumberGenerate");
    EXPECT_EQ(target->lineNamed(QStringLiteral("card_number"))->text(), QStringLiteral("2800000000011"));
    click(*target, "btnApply");
    EXPECT_EQ(scalar(QStringLiteral("select discount_type from point where point_number=?"), {obrien}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select card_number from point where point_number=?"), {obrien}).toString(), QStringLiteral("2800000000011"));
}

// "Print Discount Card" saves the card first and shows the "Discount Card" report of the client
// for today; a card whose save is refused prints nothing.
TEST_P(ClientWindowsTest, PrintDiscountCardSavesTheCardThenShowsItsReport)
{
    const QList<ReportRequest>& asked = reports.launched;
    auto card = open<ClientCardWindow>(acme, reports);
    card->lineNamed(QStringLiteral("card_number"))->setText(QStringLiteral("2800000000011"));
    click(*card, "btnDiscountCardPrint");
    EXPECT_EQ(scalar(QStringLiteral("select card_number from point where point_number=?"), {acme}).toString(), QStringLiteral("2800000000011"));
    ASSERT_EQ(asked.size(), 1);
    const QDateTime today(ctx().now().date(), QTime(0, 0));
    EXPECT_EQ(asked[0].name, QStringLiteral("Discount Card"));
    EXPECT_EQ(asked[0].filter, QStringLiteral("point_number=%1").arg(acme));
    EXPECT_EQ(asked[0].start, today);
    EXPECT_EQ(asked[0].end, today);
    EXPECT_FALSE(asked[0].directPrint);

    ui().clear();
    card->lineNamed(QStringLiteral("name_point"))->setText(pointName(obrien));
    click(*card, "btnDiscountCardPrint");
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ClientNameTaken});
    EXPECT_EQ(asked.size(), 1);
}

// The selector opens searching for the caller's client; it refuses a closed client and stays
// open; it hands an open one back to the caller.
TEST_P(ClientWindowsTest, SelectorRefusesAClosedClient)
{
    auto selector = open<ClientSelector>(nullptr, closedOne);
    EXPECT_EQ(selector->nameFilter()->text(), QStringLiteral("Old Client"));
    ASSERT_EQ(selector->rows()->recordCount(), 1);
    selector->grid()->setRow(0);
    selector->btnApply_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::PartnerClosed});
    EXPECT_TRUE(selector->isVisible());
    selector->nameFilter()->setText(QStringLiteral("555-01"));
    selector->btnApplyFilter_Click();
    EXPECT_EQ(selector->rows()->recordCount(), 2);
    for (int r = 0; r < 2; ++r)
        if (selector->grid()->fieldValue(r, QStringLiteral("point_number")).toInt() == acme)
            selector->grid()->setRow(r);
    EXPECT_EQ(selector->chosenRecord(), std::nullopt);
    selector->btnApply_Click();
    EXPECT_EQ(selector->chosenRecord(), acme);
    EXPECT_EQ(selector->result(), int(QDialog::Accepted));
}

// The client list deletes the selected clients one by one after one question: one with
// documents stays, named; the list is read again.
TEST_P(ClientWindowsTest, ClientListDeletesWhatItMay)
{
    auto list = open<ClientList>();
    const int all = list->rows()->recordCount();
    EXPECT_EQ(all, count(QStringLiteral("point"), QStringLiteral("post<>0")));
    DataGrid& grid = *list->grid();
    for (int r = 0; r < grid.recordRowCount(); ++r) {
        const int key = grid.fieldValue(r, QStringLiteral("point_number")).toInt();
        if (key == m_partner || key == closedOne)
            grid.addSelBookmark(*grid.rowBookmark(r));
    }
    list->btnDelete_Click();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteRecordsQuestion, Msg::ClientHasDocuments}));
    EXPECT_EQ(list->rows()->recordCount(), all - 1);
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("point_number=?"), {closedOne}), 0);
}

// The department card: a changed counter is stored one below the typed number; a group's name
// is refused; ticking Closed with stock unticks the box.
TEST_P(ClientWindowsTest, DepartmentCardControls)
{
    const int tea = goods(QStringLiteral("Tea"));
    batch(tea, 2, 1, 1, {{"point_number", north}});
    ctx().setActivePointNumber(north);
    auto card = open<PointCardWindow>(nullptr);
    EXPECT_EQ(card->lineNamed(QStringLiteral("NewDocNumber0"))->text(), QStringLiteral("1"));
    card->closedBox()->click();
    EXPECT_FALSE(card->closedBox()->isChecked());
    card->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("Shops"));
    EXPECT_FALSE(card->SavePointData());
    card->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("North 2"));
    card->lineNamed(QStringLiteral("NewDocNumber0"))->setText(QStringLiteral("100"));
    ASSERT_TRUE(card->SavePointData());
    // North has no user's rights yet: the administrator is asked (and answers no).
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DepartmentHasStock, Msg::DepartmentNameIsGroup, Msg::GrantDepartmentQuestion}));
    EXPECT_EQ(scalar(QStringLiteral("select text_value from orv_par where param_name=?"), {QStringLiteral("NewDocNumber0Point%1").arg(north)}).toString(),
              QStringLiteral("99"));
    EXPECT_EQ(count(QStringLiteral("orv_par"), QStringLiteral("param_name like ?"), {QStringLiteral("NewDocNumber%Point%1").arg(north)}), 1);
    EXPECT_EQ(pointName(north), QStringLiteral("North 2"));
}

// A department stored as closed while it still holds stock is shown unticked, with message
// 491, as soon as the card loads it; one without stock stays closed and nothing is said.
TEST_P(ClientWindowsTest, ClosedDepartmentWithStockIsUntickedOnLoad)
{
    const int tea = goods(QStringLiteral("Tea"));
    batch(tea, 2, 1, 1, {{"point_number", north}});
    db().execute(QStringLiteral("update point set closed=1 where point_number in (?, ?)"), {north, south});
    for (const auto& [point, stock] : {std::pair{north, true}, std::pair{south, false}}) {
        ui().clear();
        ctx().setActivePointNumber(point);
        auto card = open<PointCardWindow>(nullptr);
        EXPECT_EQ(card->closedBox()->isChecked(), !stock) << pointName(point).toStdString();
        EXPECT_EQ(ui().numbers(), stock ? QList<int>{Msg::DepartmentHasStock} : QList<int>{});
        card->close();
    }
}

// The client card names the main currency beside the credit limit; the client and user cards
// set the help topic of the tab chosen (client tabs past the fourth keep the last one).
TEST_P(ClientWindowsTest, CardsNameTheCurrencyAndTheHelpTopicOfTheirTab)
{
    setParam(QStringLiteral("money_name"), 0, QStringLiteral("UAH"));
    auto client = open<ClientCardWindow>(obrien, reports);
    EXPECT_EQ(client->findChild<QLabel*>(QStringLiteral("money_name"))->text(), QStringLiteral("UAH"));
    const QList<std::pair<int, int>> clientTopics{{2, 100730}, {1, 100710}, {3, 100740}, {4, 100740}, {0, 100710}};
    for (const auto& [tab, topic] : clientTopics) {
        client->tabs()->setCurrentIndex(tab);
        EXPECT_EQ(client->property("HelpContextID").toInt(), topic) << tab;
    }
    auto user = open<UserCardWindow>(clerk);
    for (const auto& [tab, topic] : {std::pair{2, 101030}, std::pair{1, 101020}, std::pair{0, 101010}}) {
        user->tabs()->setCurrentIndex(tab);
        EXPECT_EQ(user->property("HelpContextID").toInt(), topic) << tab;
    }
}

// The type list shows the hall pages exactly for a restaurant hall, on the general page, and
// keeps what they hold; a new hall is stored before its rows, or the name is asked for.
TEST_P(ClientWindowsTest, HallPagesFollowTheType)
{
    const auto table = [&](int point, const char* name) {
        return insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{"point_number", point}, {"delive_address", name}});
    };
    table(north, "Table 1");
    table(north, "Table 2");
    ctx().setActivePointNumber(north);
    auto card = open<PointCardWindow>(nullptr);
    QTabWidget& tabs = *card->tabs();
    const auto hallPagesShown = [&] { return tabs.isTabVisible(4) && tabs.isTabVisible(5); };
    EXPECT_FALSE(tabs.isTabVisible(4) || tabs.isTabVisible(5));
    tabs.setCurrentIndex(2);
    choose(*card->typeList(), QStringLiteral("Restaurant Hall"));
    EXPECT_TRUE(hallPagesShown());
    EXPECT_EQ(tabs.currentIndex(), 0);
    choose(*card->typeList(), QStringLiteral("Inventory"));
    EXPECT_FALSE(tabs.isTabVisible(4) || tabs.isTabVisible(5));
    choose(*card->typeList(), QStringLiteral("Restaurant Hall"));
    ASSERT_TRUE(card->SavePointData());
    EXPECT_EQ(scalar(QStringLiteral("select point_type from point where point_number=?"), {north}).toInt(), 2);
    EXPECT_EQ(card->tablesPage()->grid()->recordRowCount(), 2);

    // Deleting tables asks; the row above the first deleted one becomes current.
    HallTablesPage& tables = *card->tablesPage();
    tables.grid()->addSelBookmark(*tables.grid()->rowBookmark(1));
    ui().clear();
    ui().answers.enqueue(vbCancel);
    tables.deleteSelected();
    EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=?"), {north}), 2);
    tables.grid()->addSelBookmark(*tables.grid()->rowBookmark(1));
    tables.deleteSelected();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteDeliveryPointsQuestion, Msg::DeleteDeliveryPointsQuestion}));
    EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=?"), {north}), 1);
    EXPECT_EQ(tables.grid()->row(), 0);
    card.reset();

    // A new department: without a name the grids get nothing; with one it is stored first.
    ctx().setActivePointNumber(0);
    auto fresh = open<PointCardWindow>(nullptr);
    ui().clear();
    EXPECT_FALSE(fresh->TryPointInsert());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DepartmentNameEmpty});
    fresh->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("Hall 9"));
    choose(*fresh->typeList(), QStringLiteral("Restaurant Hall"));
    ASSERT_TRUE(fresh->TryPointInsert());
    const int hall = fresh->card().pointNumber();
    ASSERT_GT(hall, 0);
    EXPECT_EQ(scalar(QStringLiteral("select point_type from point where point_number=?"), {hall}).toInt(), 2);
    EXPECT_EQ(fresh->lineNamed(QStringLiteral("point1_number"))->text(), QString::number(hall));
}

// The redirection page: the destination menu lists the other departments by name and sets the
// selected rows (the current one when none is); Delete asks for the selected rows, Ctrl+Delete
// takes the current row only, and without a selection nothing is asked. Goods picked in the
// selector become rows to the first other department.
TEST_P(ClientWindowsTest, RedirectionPageCommands)
{
    db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {north});
    const int apple = goods(QStringLiteral("Apple"));
    const int bread = goods(QStringLiteral("Bread"));
    const int cheese = goods(QStringLiteral("Cheese"));
    ctx().setActivePointNumber(north);
    FakeWindowShell shell;
    auto card = open<PointCardWindow>(nullptr, shell);
    RedirectionPage& page = *card->redirectionPage();
    EXPECT_EQ(page.destinations()->recordCount(), 2);   // South, Store

    // Picked in the selector, written in one Apply.
    auto selector = std::make_unique<TovarSelector>(ctx(), &page.target());
    selector->show();
    selector->btnApplyFilter_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !selector->isReading(); }, 20000));
    selector->waitForReads();
    QCoreApplication::processEvents();
    DataGrid& list = *selector->goodsGrid();
    list.clearSelBookmarks();
    for (const int item : {cheese, apple, bread}) {
        RecordsetPtr rows = selector->rows()->clone();
        ASSERT_TRUE(rows->find(QStringLiteral("tovar_number=%1").arg(item)));
        if (item == cheese)
            list.setBookmark(rows->bookmark());
        list.addSelBookmark(rows->bookmark());
    }
    ui().clear();
    selector->btnApply_Click();
    EXPECT_TRUE(ui().messages.isEmpty());
    selector.reset();
    const QString to = QStringLiteral("select count(*) from OrdersRedirection where restaurant_number=? and point_number=?");
    EXPECT_EQ(scalar(to, {north, south}).toInt(), 3);
    DataGrid& grid = *page.grid();
    ASSERT_EQ(grid.recordRowCount(), 3);

    const auto destinationOf = [&](int row) { return grid.fieldValue(row, QStringLiteral("point_number")).toInt(); };
    // A row change refreshes the commands' state: the goods item card follows the row.
    const int refreshed = shell.refreshes;
    grid.setRow(1);
    EXPECT_GT(shell.refreshes, refreshed);
    grid.setRow(0);
    const int first = grid.fieldValue(0, QStringLiteral("OrdersRedirection_number")).toInt();
    page.UpdateDestinationPoints(5506);   // Store, for the current row only
    EXPECT_EQ(scalar(QStringLiteral("select point_number from OrdersRedirection where OrdersRedirection_number=?"), {first}).toInt(), m_department);
    EXPECT_EQ(scalar(to, {north, south}).toInt(), 2);
    for (int r = 0; r < grid.recordRowCount(); ++r)
        grid.addSelBookmark(*grid.rowBookmark(r));
    page.UpdateDestinationPoints(5507);   // past the list: nothing
    EXPECT_EQ(scalar(to, {north, south}).toInt(), 2);
    page.UpdateDestinationPoints(5506);
    EXPECT_EQ(scalar(to, {north, m_department}).toInt(), 3);
    EXPECT_EQ(destinationOf(0), m_department);

    ui().clear();
    grid.clearSelBookmarks();
    page.listOrdersRedirection_KeyUp(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(ui().messages.isEmpty());
    grid.setRow(2);
    grid.addSelBookmark(*grid.rowBookmark(0));
    grid.addSelBookmark(*grid.rowBookmark(1));
    const int third = grid.fieldValue(2, QStringLiteral("OrdersRedirection_number")).toInt();
    page.listOrdersRedirection_KeyUp(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteSelectedRecordsQuestion});
    EXPECT_EQ(count(QStringLiteral("OrdersRedirection"), QStringLiteral("restaurant_number=?"), {north}), 2);
    EXPECT_EQ(count(QStringLiteral("OrdersRedirection"), QStringLiteral("OrdersRedirection_number=?"), {third}), 0);
    EXPECT_EQ(grid.recordRowCount(), 2);
}

// Coming back to the department card scrolls the redirection grid back to the first row the
// navigator last saw on the screen.
TEST_P(ClientWindowsTest, TheRedirectionGridComesBackToItsFirstRow)
{
    db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {north});
    const int apple = goods(QStringLiteral("Apple"));
    for (int i = 0; i < 60; ++i)
        insert(QStringLiteral("OrdersRedirection"), QStringLiteral("OrdersRedirection_number"),
               {{QStringLiteral("restaurant_number"), north}, {QStringLiteral("point_number"), south}, {QStringLiteral("tovar_number"), apple}});
    ctx().setActivePointNumber(north);
    auto card = open<PointCardWindow>(nullptr);
    card->findChild<QTabWidget*>()->setCurrentWidget(card->redirectionPage());
    QCoreApplication::processEvents();
    DataGrid& grid = *card->redirectionPage()->grid();
    ASSERT_EQ(grid.recordRowCount(), 60);
    // Scrolled down and a row on the screen chosen.
    grid.setFirstRow(*grid.rowBookmark(30));
    QCoreApplication::processEvents();
    const auto first = grid.firstRow();
    ASSERT_EQ(first, grid.rowBookmark(30));
    grid.setRow(32);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.firstRow(), first);
    {
        // Moved back to the top behind the navigator's back, as a re-bind of the rows does.
        const QSignalBlocker quiet(&grid);
        grid.setFirstRow(*grid.rowBookmark(0));
    }
    ASSERT_NE(grid.firstRow(), first);
    card->Form_Deactivate();
    card->Form_Activate();
    EXPECT_EQ(grid.firstRow(), first);
}

// The user card: the last open administrator keeps the box, one's own card is not closed, a
// taken name keeps the card; a heading turns its column over; rights follow the department.
TEST_P(ClientWindowsTest, UserCardControls)
{
    db().execute(QStringLiteral("update \"user\" set closed=1 where user_number=?"), {admin2});
    auto own = open<UserCardWindow>(m_user);
    own->boxNamed(QStringLiteral("admin"))->click();
    EXPECT_TRUE(own->boxNamed(QStringLiteral("admin"))->isChecked());
    own->boxNamed(QStringLiteral("chkClosed"))->click();
    EXPECT_FALSE(own->boxNamed(QStringLiteral("chkClosed"))->isChecked());
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::LastAdministrator, Msg::CannotCloseSelf}));
    own->close();

    ui().clear();
    auto card = open<UserCardWindow>(clerk);
    card->tabs()->setCurrentIndex(1);
    ASSERT_EQ(card->rightsTable()->rowCount(), 17);   // the store, with every right
    emit card->rightsTable()->horizontalHeader()->sectionClicked(1);   // View
    EXPECT_EQ(card->rightsTable()->item(0, 1)->checkState(), Qt::Unchecked);
    emit card->rightsTable()->horizontalHeader()->sectionClicked(0);   // the type: nothing
    choose(*card->departmentDrop(), QStringLiteral("South"));
    click(*card, "btnAddPoint");
    EXPECT_EQ(card->rightsTable()->item(0, 1)->checkState(), Qt::Unchecked);   // a new department has no rights
    const QString views = QStringLiteral("select count(*) from user_rights where user_number=? and point_number=? and \"00view\"<>0");
    EXPECT_EQ(scalar(views, {clerk, m_department}).toInt(), 0);   // written as the department was left
    card->rightsTable()->item(0, 1)->setCheckState(Qt::Checked);
    card->nameBox()->setText(QStringLiteral("Second Admin"));
    EXPECT_FALSE(card->btnApply_Click());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::UserNameTaken});
    card->nameBox()->setText(QStringLiteral("clerk"));
    EXPECT_TRUE(card->btnApply_Click());
    EXPECT_EQ(scalar(views, {clerk, south}).toInt(), 1);
}

// The user list shows every user and never reads the passwords; browsing it chooses the user
// the card opens (its current row).
TEST_P(ClientWindowsTest, UserListLeavesPasswordsAlone)
{
    std::unique_ptr<CardList> list(makeUserList(ctx(), detachedShell()));
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    EXPECT_EQ(list->rows()->recordCount(), count(QStringLiteral("\"user\""), QStringLiteral("1=1")));
    EXPECT_FALSE(list->rows()->hasField(QStringLiteral("user_passwd")));
    for (int r = 0; r < list->grid()->recordRowCount(); ++r)
        if (list->grid()->fieldValue(r, QStringLiteral("user_number")).toInt() == clerk)
            list->grid()->setRow(r);
    EXPECT_EQ(list->currentKey(), clerk);
}

// The Delete key in the department list asks to delete the current department; in the user
// list it does nothing (users go only by the Delete command).
TEST_P(ClientWindowsTest, TheDeleteKeyDeletesDepartmentsButNotUsers)
{
    for (const bool users : {true, false}) {
        ui().clear();
        ui().answers.enqueue(vbCancel);
        std::unique_ptr<CardList> list(users ? makeUserList(ctx(), detachedShell()) : makeDepartmentList(ctx(), detachedShell()));
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->grid()->setRow(0);
        list->grid()->addSelBookmark(*list->grid()->bookmark());
        emit list->grid()->keyUp(Qt::Key_Delete, Qt::NoModifier);
        EXPECT_EQ(ui().numbers().isEmpty(), users) << users;
    }
}

// The department and user lists keep the column they are sorted by, not its direction: a list
// left sorted descending by name opens sorted ascending by name. The department list shows its
// filter bar as "point_list!list_filter" says, and never writes that switch.
TEST_P(ClientWindowsTest, TheDepartmentAndUserListsKeepTheirSortColumnAndOpenAscending)
{
    for (const bool users : {false, true}) {
        SCOPED_TRACE(users ? "users" : "departments");
        const QString field = users ? QStringLiteral("user_name") : QStringLiteral("name_point");
        const QString key = users ? QStringLiteral("user_list!list_user") : QStringLiteral("point_list!list_point");
        const auto open = [&] {
            std::unique_ptr<CardList> list(users ? makeUserList(ctx(), detachedShell()) : makeDepartmentList(ctx(), detachedShell()));
            list->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
            return list;
        };
        int column = -1;
        {
            auto list = open();
            column = list->grid()->columnByField(field)->index();
            // Once or twice: the user list opens sorted by the name already.
            for (int i = 0; i < 2 && !list->rows()->sort().endsWith(QStringLiteral("desc"), Qt::CaseInsensitive); ++i)
                emit list->grid()->headClick(column);
            EXPECT_TRUE(list->rows()->sort().endsWith(QStringLiteral("desc"), Qt::CaseInsensitive)) << list->rows()->sort().toStdString();
            list->close();
        }
        EXPECT_EQ(GetLocalParam(ctx(), key + QStringLiteral(".SortingColumn"), -1).toInt(), column);
        EXPECT_EQ(GetLocalParam(ctx(), key + QStringLiteral(".SortingReverse"), QStringLiteral("unwritten")).toString(), QStringLiteral("unwritten"));
        auto again = open();
        EXPECT_TRUE(again->rows()->sort().startsWith(field, Qt::CaseInsensitive)) << again->rows()->sort().toStdString();
        EXPECT_FALSE(again->rows()->sort().endsWith(QStringLiteral("desc"), Qt::CaseInsensitive)) << again->rows()->sort().toStdString();
    }

    for (const bool shown : {true, false}) {
        SetLocalParam(ctx(), QStringLiteral("point_list!list_filter"), shown);
        std::unique_ptr<CardList> list(makeDepartmentList(ctx(), detachedShell()));
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        EXPECT_EQ(list->grid()->filterBar(), shown);
        list->close();
        EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("point_list!list_filter"), !shown).toBool(), shown);
    }
}

ORV_ON_BOTH_ENGINES(ClientWindowsTest);

} // namespace
} // namespace orv::test

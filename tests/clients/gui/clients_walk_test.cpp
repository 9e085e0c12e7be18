// A walk through clients, departments and users in the assembled program, as a new user would
// go: a client group and a client made, the client picked into a sales invoice, a department
// made and a second user given rights there, then that user logs in and finds the department.
#include "support/working_state_probe.h"
#include "clients/gui/card_list.h"
#include "clients/gui/client_card_window.h"
#include "clients/gui/client_list.h"
#include "clients/gui/client_selector.h"
#include "clients/gui/group_lists.h"
#include "clients/gui/point_card_window.h"
#include "clients/gui/user_card_window.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_registry.h"
#include "db/query_runner.h"
#include "journal/gui/journal_window.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/propertygrid/property_grid.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/outgoing_header_items.h"
#include "workstation/local_params.h"

#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

// Drives the assembled main window through dispatcher commands, typed keys and clicks, and checks
// the outcome both in the widgets and with SQL. Each scenario first calls seed(), which stores the
// rows and fills the ids that start() and later queries use, then start(), which logs in and makes
// the seeded store the active department. childWindow() then finds the window a command opened; it
// returns the first match, so the scenarios close the windows of one step before going on to the
// next. Answers to message boxes are queued on the host before the command that asks.
class ClientsWalkTest : public ShellTest {
protected:
    // Leaves one department, one goods group and two users. Anna gets a rights row at the store;
    // the clerk gets none, which the first scenario relies on when it expects the clerk to lack
    // rights in a new department.
    void seed()
    {
        auto c = mainDb();
        c->execute(QStringLiteral("insert into point(name_point, post) values ('Main store', 0)"));
        c->execute(QStringLiteral("insert into articl(articl_name, act_pass) values ('Goods', 0)"));
        m_store = c->scalar(QStringLiteral("select point_number from point where name_point = 'Main store'")).toInt();
        m_anna = addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
        m_clerk = addUserWithPassword(*c, QStringLiteral("clerk"), QStringLiteral("Pass-2"), false);
        c->execute(QStringLiteral("update \"user\" set cli_sprav=1, point_sprav=1, tovar_sprav=1 where user_number=?"), {m_anna});
        // The condition is never true, so no rows come back, but the recordset still carries the
        // field names. The rights columns are thus taken from the table itself and a column added
        // there is granted to Anna without a change here.
        RecordsetPtr shape = OpenRecordset(*c, QStringLiteral("select * from user_rights where 1 = 0"));
        QStringList columns{QStringLiteral("user_number"), QStringLiteral("point_number")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        for (const QString& f : shape->fieldNames())
            if (f.size() > 2 && f.at(0).isDigit() && f.at(1).isDigit()) {
                // Rights columns are recognised by two leading digits, as in 00view. A name that
                // starts with a digit must be quoted in SQL, and the same quoting appears in the
                // queries further down.
                columns << QLatin1Char('"') + f + QLatin1Char('"');
                // A literal 1 rather than a placeholder, so the bound list stays at two values
                // however many rights columns there are. Both lists must grow together or the
                // insert would have unequal counts.
                marks << QStringLiteral("1");
            }
        // With 00view and 00edit as the columns found, the text becomes: insert into user_rights
        // (user_number,point_number,"00view","00edit") values (?,?,1,1).
        c->execute(QStringLiteral("insert into user_rights (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   {m_anna, m_store});
    }
    // Returns false when the login did not complete or the window was not exposed in time, so
    // callers wrap it in ASSERT_TRUE. It needs the store number from seed(), and it sets that
    // store active for whichever user logs in.
    bool start(MainWindow& w, Run& run, const QString& login, const QString& password)
    {
        w.MDIForm_Load({QStringLiteral("-login:") + login, QStringLiteral("-password:") + password});
        if (!w.startUpCompleted())
            return false;
        w.resize(1280, 800);
        w.show();
        run.ctx.setActivePointNumber(m_store);
        // Waits for the window to be on screen, since the typing helper depends on keyboard focus.
        return QTest::qWaitForWindowExposed(&w);
    }
    // Matches on the widget inside the subwindow, derived classes included, and gives nullptr when
    // there is none. CardList serves both the user list and the department list, so an earlier one
    // left open could be returned in place of the new one. The pointer belongs to the window and
    // must not be used once that window is closed.
    template <class W>
    static W* childWindow(MainWindow& w)
    {
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (auto* found = qobject_cast<W*>(sub->widget()))
                return found;
        return nullptr;
    }
    // Types the text into a cell of the grid's row as a user does and leaves the row.
    static void typeInto(DataGrid& grid, int row, const QString& field, const QString& text)
    {
        grid.setRow(row);
        grid.setCol(grid.columnByField(field)->index());
        grid.setFocus();
        // The first character goes to the grid itself, which is expected to open a line edit and
        // give it the focus. An empty text would send no key and open no editor.
        QTest::keyClicks(&grid, text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // A failed ASSERT leaves this helper only; the calling test goes on and fails at its own
        // check of the stored row.
        ASSERT_NE(editor, nullptr);
        // The editor may already hold the first letter, so it is selected and typed over:
        // Wholesale must not end up as WWholesale.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Enter);
        QCoreApplication::processEvents();
        // Moving to row 0 leaves the edited row. When the edited row is itself row 0 this changes
        // nothing, and commitRow() is the step that asks for the write.
        grid.setRow(0);
        grid.commitRow();
        QCoreApplication::processEvents();
    }
    // The text must match an entry exactly, case included; findText() gives -1 otherwise and the
    // helper stops there.
    static void choose(QComboBox& box, const QString& text)
    {
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box.setCurrentIndex(index);
        // Setting the index from code does not emit activated(), which Qt reserves for a choice
        // made by the user, so it is emitted by hand for any handler that listens to it.
        emit box.activated(index);
    }

    // Keys of the seeded rows, 0 until seed() has run. They are bound into the queries that check
    // rights.
    int m_store = 0;
    int m_anna = 0;
    int m_clerk = 0;
};

TEST_P(ClientsWalkTest, AClientIsMadeAndPickedAndADepartmentIsGivenToASecondUser)
{
    seed();
    auto c = mainDb();
    // Declared outside the block because the clerk's session, after the block, makes this
    // department active.
    int east = 0;
    {
        // The block ends the administrator's session before the clerk's begins. The window is
        // declared after the run it refers to, so it is destroyed first.
        auto run = newRun();
        MainWindow w(run->ctx, run->host);
        ASSERT_TRUE(start(w, *run, QStringLiteral("anna"), QStringLiteral("Pass-1")));

        // A client group typed into the groups list.
        w.dispatcher().doActiveMenu(Cmd::ClientGroup);
        // Runs the event loop for a moment so that work the command left queued is done before the
        // window is looked for. The same pause follows the other commands.
        QTest::qWait(20);
        auto* groups = childWindow<GroupList>(w);
        // On failure the first message number the host received is printed, or 0 if there was
        // none, which tells a refusal from a window that just did not open.
        ASSERT_NE(groups, nullptr) << run->host.numbers().value(0);
        // Headings are words of the word table, never the column names.
        const auto heading = [](DataGrid& grid, const char* field) { return grid.columnByField(QLatin1String(field))->caption(); };
        EXPECT_EQ(heading(*groups->grid(), "cli_group_number"), TranslateWord(run->ctx, QStringLiteral("cli_group_number")));
        // The check above would also pass if both sides fell back to the bare column name; this
        // one rules that out.
        EXPECT_NE(heading(*groups->grid(), "cli_group_number"), QStringLiteral("cli_group_number"));
        // The record count used as a row index is one past the last record: with three records in
        // rows 0 to 2, the text goes into row 3, the new one.
        typeInto(*groups->grid(), groups->grid()->recordRowCount(), QStringLiteral("cli_group_name"), QStringLiteral("Wholesale"));
        EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from cli_group where cli_group_name='Wholesale' and post<>0")).toInt(), 1);
        shot(w, QStringLiteral("1_client_groups"));
        w.mdiArea()->closeAllSubWindows();

        // A new client: name, group, telephone; Apply saves and closes.
        w.dispatcher().doActiveMenu(Cmd::NewClient);
        QTest::qWait(20);
        auto* card = childWindow<ClientCardWindow>(w);
        ASSERT_NE(card, nullptr);
        // The apostrophe is deliberate test data: it would end a quoted SQL literal early, so
        // saving, listing and filtering this client must each cope with it.
        card->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("O'Hara Trading"));
        choose(*card->groupList(), QStringLiteral("Wholesale"));
        card->lineNamed(QStringLiteral("telefon"))->setText(QStringLiteral("555-0142"));
        shot(w, QStringLiteral("2_client_card"));
        card->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        QTest::qWait(20);
        // A client is a point row with a nonzero post, a department one with post 0. If nothing
        // was saved, toInt() yields 0 and the next check stops the test.
        const int client = c->scalar(QStringLiteral("select point_number from point where name_point=? and post<>0"), {QStringLiteral("O'Hara Trading")}).toInt();
        ASSERT_GT(client, 0) << run->host.numbers().value(0);
        EXPECT_EQ(childWindow<ClientCardWindow>(w), nullptr);

        // The client list shows it.
        w.dispatcher().doActiveMenu(Cmd::Clients);
        QTest::qWait(20);
        auto* list = childWindow<ClientList>(w);
        ASSERT_NE(list, nullptr);
        // The seeded store is in the same table, so a count of 1 also shows that departments are
        // kept out of the client list.
        EXPECT_EQ(list->rows()->recordCount(), 1);
        // A client's number, not a department's.
        EXPECT_EQ(heading(*list->grid(), "point_number"), TranslateWord(run->ctx, QStringLiteral("point_number"), QStringLiteral("cli_list"), QStringLiteral("list_client")));
        // The same column name is looked up under two lists. This check makes sure the two words
        // differ, so that the one above really tells them apart.
        EXPECT_NE(heading(*list->grid(), "point_number"), TranslateWord(run->ctx, QStringLiteral("point_number"), QStringLiteral("point_list"), QStringLiteral("list_point")));
        shot(w, QStringLiteral("3_client_list"));
        w.mdiArea()->closeAllSubWindows();

        // A sales invoice whose receiver is picked in the selector by part of the name.
        w.dispatcher().doActiveMenu(Cmd::NewSalesInvoice);
        QTest::qWait(50);
        auto* invoice = childWindow<WaybillWindow>(w);
        ASSERT_NE(invoice, nullptr) << run->host.numbers().value(0);
        // The number of the new invoice is taken while it is the active document; the receiver is
        // checked against this row later.
        const int doc = recorded(run->ctx.state()).ActiveDocNumber;
        bool picked = false;
        // The handler has to be registered before the header button is pressed, because a modal
        // selector holds up the code that opened it until it closes.
        whenModal<ClientSelector>([&](ClientSelector* selector) {
            // Lower case and only part of the name: the filter must find O'Hara Trading regardless
            // of case and with the apostrophe inside.
            selector->nameFilter()->setText(QStringLiteral("o'h"));
            selector->btnApplyFilter_Click();
            EXPECT_EQ(selector->rows()->recordCount(), 1);
            shot(*selector, QStringLiteral("4_client_selector"));
            selector->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            // Set as the handler's last step. Without the flag, a selector that never opened would
            // skip the expectations in here unnoticed.
            picked = true;
        });
        PropertyGrid* header = invoice->findChild<PropertyGrid*>();
        ASSERT_NE(header, nullptr);
        emit header->buttonClicked(HeaderPane::idOf(int(OutgoingItem::Receiver)));
        QTest::qWait(20);
        EXPECT_TRUE(picked);
        EXPECT_EQ(c->scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {doc}).toInt(), client);
        shot(w, QStringLiteral("5_invoice_with_client"));
        w.mdiArea()->closeAllSubWindows();

        // A new department saved and closed from its ribbon; the clerk may not work there yet, so
        // the administrator is asked and the clerk's card opens with the department added.
        w.dispatcher().doActiveMenu(Cmd::NewLocation);
        QTest::qWait(20);
        auto* department = childWindow<PointCardWindow>(w);
        ASSERT_NE(department, nullptr) << run->host.numbers().value(0);
        department->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("East shop"));
        department->lineNamed(QStringLiteral("address"))->setText(QStringLiteral("1 East Road"));
        shot(w, QStringLiteral("6_department_card"));
        // Earlier messages are dropped so that the comparison below covers only what saving the
        // department raised.
        run->host.messages.clear();
        // Queued before the command, since the question is asked while the command runs.
        run->host.answers << vbYes;
        w.dispatcher().doActiveMenu(Cmd::SaveAndClose);
        QTest::qWait(50);
        EXPECT_EQ(run->host.numbers(), QList<int>{Msg::GrantDepartmentQuestion});
        east = c->scalar(QStringLiteral("select point_number from point where name_point='East shop' and post=0")).toInt();
        ASSERT_GT(east, 0);
        // The clerk's card: the new department there with nothing ticked; sales invoices made
        // viewable and editable.
        auto* userCard = childWindow<UserCardWindow>(w);
        ASSERT_NE(userCard, nullptr) << run->host.numbers().value(0);
        // The card must open on its second tab, the one with the departments and their rights, not
        // on the first.
        EXPECT_EQ(userCard->tabs()->currentIndex(), 1);
        shot(w, QStringLiteral("7_user_card"));
        DataGrid& departments = *userCard->departmentGrid();
        // The department is found by its number, so the test does not depend on the order of the
        // grid's rows. The pause afterwards lets the rights table follow the current row.
        for (int r = 0; r < departments.recordRowCount(); ++r)
            if (departments.fieldValue(r, QStringLiteral("point_number")).toInt() == east)
                departments.setRow(r);
        QTest::qWait(20);
        // Row 0 stands for sales invoices; its columns 1 and 2 are the view and edit ticks, stored
        // as 00view and 00edit. The exact row count guards against a change in the set of rights.
        ASSERT_EQ(userCard->rightsTable()->rowCount(), 17);
        EXPECT_EQ(userCard->rightsTable()->item(0, 1)->checkState(), Qt::Unchecked);
        userCard->rightsTable()->item(0, 1)->setCheckState(Qt::Checked);
        userCard->rightsTable()->item(0, 2)->setCheckState(Qt::Checked);
        shot(w, QStringLiteral("8_user_card_rights"));
        EXPECT_TRUE(userCard->btnApply_Click());
        // Both flags are tested in one row for this user and department, so the expected count is
        // 1; an absent row or a single missing tick gives 0.
        const QString viewEdit = QStringLiteral("select count(*) from user_rights where user_number=? and point_number=? and \"00view\"<>0 and \"00edit\"<>0");
        EXPECT_EQ(c->scalar(viewEdit, {m_clerk, east}).toInt(), 1);
        w.mdiArea()->closeAllSubWindows();

        // Save And New: the department is stored and an empty card takes its place.
        w.dispatcher().doActiveMenu(Cmd::NewLocation);
        QTest::qWait(20);
        childWindow<PointCardWindow>(w)->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("West shop"));
        // Declining the question must not undo the save: the department is still expected in the
        // table, and a department card, not a user card, is looked for next.
        run->host.answers << vbNo;
        w.dispatcher().doActiveMenu(Cmd::SaveAndNew);
        QTest::qWait(50);
        EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from point where name_point='West shop' and post=0")).toInt(), 1);
        auto* next = childWindow<PointCardWindow>(w);
        ASSERT_NE(next, nullptr);
        // Only the emptied name is required; the card may be the same window cleared or a new one.
        EXPECT_TRUE(next->lineNamed(QStringLiteral("name_point"))->text().isEmpty());
        w.mdiArea()->closeAllSubWindows();
    }

    // The clerk logs in and finds the department in the journal's tree.
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    ASSERT_TRUE(start(w, *run, QStringLiteral("clerk"), QStringLiteral("Pass-2")));
    // start() has made the main store active, where the clerk has no rights, so the new department
    // is set before the journal opens.
    run->ctx.setActivePointNumber(east);
    w.dispatcher().doActiveMenu(Cmd::FullDocumentList);
    QTest::qWait(50);
    auto* journal = childWindow<JournalWindow>(w);
    ASSERT_NE(journal, nullptr) << run->host.numbers().value(0);
    // The journal fetches in the background. The wait ends as soon as fetching stops and fails
    // after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
    QStringList shown;
    // The iterator visits every level of the tree, so a department nested under another node is
    // found too.
    for (QTreeWidgetItemIterator it(journal->pointTree()); *it; ++it)
        shown << (*it)->text(0);
    EXPECT_TRUE(shown.contains(QStringLiteral("East shop"))) << shown.join(QLatin1Char('|')).toStdString();
    // The clerk has no rights row for the store, so it must stay out of the tree even though it
    // exists.
    EXPECT_FALSE(shown.contains(QStringLiteral("Main store")));
    shot(w, QStringLiteral("9_clerk_journal"));
}

// A command that shows a card already open shows it as the user left it: New Client twice, a
// refused Save And New of a department, New User over a user's card with rights unticked; the
// ticks nobody applied are not written.
TEST_P(ClientsWalkTest, AnOpenCardKeepsWhatWasTyped)
{
    // No answers are queued in this scenario, and the cards are closed with changes still in them.
    seed();
    auto c = mainDb();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    ASSERT_TRUE(start(w, *run, QStringLiteral("anna"), QStringLiteral("Pass-1")));

    w.dispatcher().doActiveMenu(Cmd::NewClient);
    QTest::qWait(20);
    auto* client = childWindow<ClientCardWindow>(w);
    ASSERT_NE(client, nullptr) << run->host.numbers().value(0);
    client->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("Half typed"));
    w.dispatcher().doActiveMenu(Cmd::NewClient);
    QTest::qWait(20);
    // Comparing pointers shows that the open card was brought back, not replaced by another of the
    // same kind.
    ASSERT_EQ(childWindow<ClientCardWindow>(w), client);
    EXPECT_EQ(client->lineNamed(QStringLiteral("name_point"))->text(), QStringLiteral("Half typed"));
    w.mdiArea()->closeAllSubWindows();

    // A department without a name: Save And New is refused and the card keeps the address.
    w.dispatcher().doActiveMenu(Cmd::NewLocation);
    QTest::qWait(20);
    auto* department = childWindow<PointCardWindow>(w);
    ASSERT_NE(department, nullptr);
    department->lineNamed(QStringLiteral("address"))->setText(QStringLiteral("2 North Road"));
    run->host.messages.clear();
    w.dispatcher().doActiveMenu(Cmd::SaveAndNew);
    QTest::qWait(50);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::DepartmentNameEmpty});
    ASSERT_EQ(childWindow<PointCardWindow>(w), department);
    EXPECT_EQ(department->lineNamed(QStringLiteral("address"))->text(), QStringLiteral("2 North Road"));
    shot(w, QStringLiteral("refused_save_and_new"));
    // The address serves as the search key because the refused department has no name to look for.
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from point where address='2 North Road'")).toInt(), 0);
    w.mdiArea()->closeAllSubWindows();

    // Anna's card from the user list; her view right at the store unticked, then New User.
    w.dispatcher().doActiveMenu(Cmd::Users);
    QTest::qWait(20);
    auto* users = childWindow<CardList>(w);
    ASSERT_NE(users, nullptr);
    for (int r = 0; r < users->grid()->recordRowCount(); ++r)
        if (users->grid()->fieldValue(r, QStringLiteral("user_name")).toString() == QLatin1String("anna"))
            users->grid()->setRow(r);
    // Edit acts on the current row of the user list, so Anna's row has to be chosen first.
    w.dispatcher().doActiveMenu(Cmd::Edit);
    QTest::qWait(20);
    auto* userCard = childWindow<UserCardWindow>(w);
    ASSERT_NE(userCard, nullptr);
    userCard->tabs()->setCurrentIndex(1);
    ASSERT_GT(userCard->rightsTable()->rowCount(), 0);
    // The tick is removed in the card but never applied. Seeding stored 1 in this right, so the
    // queries below must go on counting one row.
    userCard->rightsTable()->item(0, 1)->setCheckState(Qt::Unchecked);
    w.dispatcher().doActiveMenu(Cmd::NewUser);
    QTest::qWait(20);
    ASSERT_EQ(childWindow<UserCardWindow>(w), userCard);
    EXPECT_EQ(userCard->nameBox()->text(), QStringLiteral("anna"));
    EXPECT_EQ(userCard->rightsTable()->item(0, 1)->checkState(), Qt::Unchecked);
    const QString views = QStringLiteral("select count(*) from user_rights where user_number=? and point_number=? and \"00view\"<>0");
    EXPECT_EQ(c->scalar(views, {m_anna, m_store}).toInt(), 1);
    w.mdiArea()->closeAllSubWindows();
    // The card is gone, and whatever its going did is in the books.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(childWindow<UserCardWindow>(w), nullptr);
    EXPECT_EQ(c->scalar(views, {m_anna, m_store}).toInt(), 1);
}

// On a workstation that writes numbers with a decimal comma, discount terms copied as that
// workstation writes them paste into a client's card; the department list opens ascending by
// the column it was left sorted by, with the filter bar the workstation keeps for it.
TEST_P(ClientsWalkTest, ADiscountPastesWithADecimalCommaAndTheDepartmentListKeepsItsSort)
{
    seed();
    auto c = mainDb();
    // The client starts with discount type 1, so finding index 0 after the paste proves that the
    // type was really changed.
    c->execute(QStringLiteral("insert into point(name_point, post, discount_type) values ('Baker Ltd', 1, 1)"));
    c->execute(QStringLiteral("insert into point(name_point, post) values ('Annex', 0)"));
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    ASSERT_TRUE(start(w, *run, QStringLiteral("anna"), QStringLiteral("Pass-1")));
    // German locale writes the decimal sign as a comma, the form used in the clipboard text below.
    run->ctx.setSystemLocale(QLocale(QLocale::German));

    w.dispatcher().doActiveMenu(Cmd::Clients);
    QTest::qWait(20);
    auto* list = childWindow<ClientList>(w);
    ASSERT_NE(list, nullptr) << run->host.numbers().value(0);
    ASSERT_EQ(list->rows()->recordCount(), 1);
    list->grid()->setRow(0);
    w.dispatcher().doActiveMenu(Cmd::Edit);
    QTest::qWait(20);
    auto* card = childWindow<ClientCardWindow>(w);
    ASSERT_NE(card, nullptr) << run->host.numbers().value(0);
    auto* paste = card->findChild<QPushButton*>(QStringLiteral("btnDiscountPaste"));
    ASSERT_NE(paste, nullptr);
    // Brings forward whichever tab holds the button, so the test does not rely on a fixed tab
    // position.
    for (int i = 0; i < card->tabs()->count(); ++i)
        if (card->tabs()->widget(i)->isAncestorOf(paste))
            card->tabs()->setCurrentIndex(i);
    // The amount is a fraction with a comma: 0,025 is read as 0.025 and shown in the card as 2.5
    // percent. Read with a decimal point instead, it would not give that value.
    QGuiApplication::clipboard()->setText(QStringLiteral("DiscountCopy;1;0;0,025;"));
    run->host.messages.clear();
    paste->click();
    QTest::qWait(20);
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.numbers().value(0);
    EXPECT_EQ(card->discountTypeList()->currentIndex(), 0);
    EXPECT_NEAR(card->numberNamed(QStringLiteral("discount_card_percent"))->value(), 2.5, 1e-9);
    shot(w, QStringLiteral("discount_pasted_with_comma"));
    card->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
    QTest::qWait(20);
    // Saving turns the 2.5 on the card back into the fraction 0.025. The tolerance allows for
    // floating-point rounding.
    EXPECT_NEAR(c->scalar(QStringLiteral("select discount_card_percent from point where name_point='Baker Ltd'")).toDouble(), 0.025, 1e-9);
    w.mdiArea()->closeAllSubWindows();

    // The department list sorted by name, descending; closed and opened again.
    SetLocalParam(run->ctx, QStringLiteral("point_list!list_filter"), true);
    w.dispatcher().doActiveMenu(Cmd::Locations);
    QTest::qWait(20);
    auto* departments = childWindow<CardList>(w);
    ASSERT_NE(departments, nullptr) << run->host.numbers().value(0);
    DataGrid* grid = departments->grid();
    EXPECT_TRUE(grid->filterBar());
    const int nameColumn = grid->columnByField(QStringLiteral("name_point"))->index();
    grid->headClick(nameColumn);
    // The first click on the heading sorts ascending, the second descending. Main store in row 0,
    // ahead of Annex, confirms it.
    grid->headClick(nameColumn);
    QTest::qWait(20);
    ASSERT_EQ(grid->fieldValue(0, QStringLiteral("name_point")).toString(), QStringLiteral("Main store"));
    w.mdiArea()->closeAllSubWindows();
    QTest::qWait(20);
    w.dispatcher().doActiveMenu(Cmd::Locations);
    QTest::qWait(20);
    // The earlier list was closed, so both the window and its grid are fetched anew.
    departments = childWindow<CardList>(w);
    ASSERT_NE(departments, nullptr);
    grid = departments->grid();
    // Main store and Annex; Baker Ltd has a nonzero post and does not belong here. The column
    // survives the reopening but the direction does not, so Annex now comes first.
    ASSERT_EQ(grid->recordRowCount(), 2);
    EXPECT_EQ(grid->fieldValue(0, QStringLiteral("name_point")).toString(), QStringLiteral("Annex"));
    EXPECT_EQ(grid->fieldValue(1, QStringLiteral("name_point")).toString(), QStringLiteral("Main store"));
    EXPECT_TRUE(grid->filterBar());
    shot(w, QStringLiteral("department_list_reopened"));
}

// A restaurant hall in the assembled program: its redirection page is reached on the card, the
// ribbon's destination command sets the current row's department and Delete Records removes it.
TEST_P(ClientsWalkTest, AHallRedirectsItsOrdersFromTheCard)
{
    seed();
    auto c = mainDb();
    // Point type 2 makes this department a hall, which the card's redirection tab depends on.
    c->execute(QStringLiteral("insert into point(name_point, post, point_type) values ('Hall', 0, 2)"));
    c->execute(QStringLiteral("insert into point(name_point, post) values ('Bar', 0)"));
    const int hall = c->scalar(QStringLiteral("select point_number from point where name_point='Hall'")).toInt();
    const int bar = c->scalar(QStringLiteral("select point_number from point where name_point='Bar'")).toInt();
    c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Soup')"));
    const int soup = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Soup'")).toInt();
    // The row starts out pointing at the store, so a later value of Bar can only come from the
    // ribbon command.
    c->execute(QStringLiteral("insert into OrdersRedirection(restaurant_number, point_number, tovar_number) values (?, ?, ?)"), {hall, m_store, soup});

    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    ASSERT_TRUE(start(w, *run, QStringLiteral("anna"), QStringLiteral("Pass-1")));
    // The hall is made active before the card is opened, so that the card shown is the hall's and
    // its grid holds the hall's one redirection.
    run->ctx.setActivePointNumber(hall);
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(run->ctx, w.windows(), QStringLiteral("PointCard")));
    QTest::qWait(20);
    auto* card = childWindow<PointCardWindow>(w);
    ASSERT_NE(card, nullptr) << run->host.numbers().value(0);
    // The tab is checked for being visible, not merely present, before it is selected by its
    // index.
    ASSERT_TRUE(card->tabs()->isTabVisible(5));
    card->tabs()->setCurrentIndex(5);
    DataGrid& grid = *card->redirectionPage()->grid();
    ASSERT_EQ(grid.recordRowCount(), 1);
    grid.setRow(0);
    // The other departments in name order: Bar (5505), Main store (5506).
    w.dispatcher().doActiveMenu(Cmd::FirstDestinationPoint);
    QTest::qWait(20);
    EXPECT_EQ(c->scalar(QStringLiteral("select point_number from OrdersRedirection where restaurant_number=?"), {hall}).toInt(), bar);
    run->host.messages.clear();
    run->host.answers << vbOK;
    grid.setRow(0);
    // Deletion works on selected rows, so the row is marked as well as made current. Its bookmark
    // is taken again because the destination command may have reloaded the grid.
    grid.addSelBookmark(*grid.rowBookmark(0));
    w.dispatcher().doActiveMenu(Cmd::Delete);
    QTest::qWait(20);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::DeleteSelectedRecordsQuestion});
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from OrdersRedirection where restaurant_number=?"), {hall}).toInt(), 0);
    w.mdiArea()->closeAllSubWindows();
}

// A TEST_P body runs only for parameters supplied by an instantiation, so this line must stay for
// the scenarios above to run.
ORV_ON_BOTH_ENGINES(ClientsWalkTest);

} // namespace

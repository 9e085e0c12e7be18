/*
 * Drives the windows for the chart of accounts, the templates and the department accounts as a
 * user would, and checks the outcome in the widgets, the recorded messages and the database. Lists
 * and cards are joined by one shared request: Edit in a list writes the chosen numbers into it and
 * names a window, and the card built next reads them, so the request must be set before a card is
 * constructed. No window opens by itself, because the request's callback only records the name.
 * Messages accumulate, so a test clears them just before the step it checks.
 */
#include "cash/accounts_plan.h"
#include "cash/gui/account_card.h"
#include "cash/gui/account_plan_list.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/complex_trans_card.h"
#include "cash/gui/complex_trans_list.h"
#include "cash/gui/department_account_card.h"
#include "cash/gui/department_accounts_list.h"

#include "journal/journal_tree.h"
#include "session/users.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_column.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

// Adds to the posting fixture an active user, a request that records the windows asked for, and
// helpers that write accounts and department rows straight into the tables. Rows made that way do
// not pass the checks of the cards, so a test can set up states without going through a window.
class AccountWindowsTest : public PostingTest {
protected:
    // The base class goes first, since the context, the database and m_user used below come from
    // it.
    void SetUp() override
    {
        // A skip or a fatal assertion inside this call ends only the base SetUp, not this
        // override. The test after it therefore has to return by itself, or the lines below would
        // work on a fixture that was not completed.
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before any window exists: the template card shows this user as author, and the
        // department list shows the departments this user has rights at.
        ctx().setActiveUser(m_user);
        BuildNewValueFormat(ctx());
        // The table name is quoted because user is a reserved word in SQL.
        db().execute(QStringLiteral("update \"user\" set articl_sprav = 1 where user_number = ?"), {m_user});
        // Windows asked for are only noted by name. The callback holds the fixture's address,
        // which is fine as the request is a member and goes away together with the fixture.
        request.show = [this](const QString& window) { shown << window; };
    }
    // Answers the new account_plan_number, the key by which the lists, the request and holding()
    // refer to the account. The code, such as 301, is a separate text column.
    int account(const QString& code, const QString& name, int type = AccountActive)
    {
        return insert(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"),
                      {{QStringLiteral("account_code"), code}, {QStringLiteral("account_name"), name}, {QStringLiteral("account_type"), type}});
    }
    // Gives a department a row of the account with its rest. Such a row is what makes the account
    // held and keeps it from being deleted from the chart.
    int holding(int plan, int point, double rest)
    {
        return insert(QStringLiteral("account"), QStringLiteral("account_number"),
                      {{QStringLiteral("account_plan_number"), plan}, {QStringLiteral("point_number"), point}, {QStringLiteral("rest"), rest}});
    }
    // Serves lists and cards alike, which is why it is a template. The waits use EXPECT, so a
    // window that is not exposed or activated in time fails the test but does not stop it.
    template <class W>
    void show(W& w)
    {
        w.resize(900, 500);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Keys reach only the active window: the window is made it before anything is typed.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Column 0 is left out, so entry i of the result is grid column i + 1: mid(0, 2) of a row
    // reads columns 1 and 2.
    QStringList gridRow(FlexGrid& g, int row)
    {
        QStringList out;
        for (int c = 1; c < g.cols(); ++c)
            out << g.text(row, c);
        return out;
    }
    // Builds the text of a sum as the list shows it, with two decimals and the separator of the
    // context's locale. QString::number writes a point whatever the locale, so replacing the point
    // is enough: 2.5 becomes 2,50 under a Russian locale.
    QString money(double value) { return QString::number(value, 'f', 2).replace(QLatin1Char('.'), ctx().systemLocale().decimalPoint()); }

    // Every list and card in these tests gets this same object, so a number left by an earlier
    // step is seen by the next card unless the test overwrites it.
    AccountCardRequest request;
    // Not cleared within a test: comparing the whole list with one name also proves that no
    // earlier step opened a window.
    QStringList shown;
};

// The list outlines the chart with the shared descriptions and the type by name; Edit on a
// node row opens nothing, on an account its card; the card follows the typed code with class,
// main code and their stored descriptions, and Apply stores what the list then shows.
TEST_P(AccountWindowsTest, TheChartListAndCardKeepAccountsAndDescriptions)
{
    const int cash = account(QStringLiteral("301"), QStringLiteral("Cash"));
    account(QStringLiteral("631"), QStringLiteral("Suppliers"), AccountPassive);
    SetAccountClassDescription(ctx(), QStringLiteral("3"), QStringLiteral("Money"));
    SetAccountMainCodeDescription(ctx(), QStringLiteral("30"), QStringLiteral("Cash desks"));
    AccountPlanList list(ctx(), request);
    show(list);
    FlexGrid& g = *list.grid();
    const int row = list.rowOfAccount(cash);
    // Row 0 is the heading and -1 means not found. The test must stop here in either case, because
    // the rows above this one are read next.
    ASSERT_GT(row, 0);
    // The compared columns are class, main code, code, name and type, and a last one that is empty
    // for this account.
    EXPECT_EQ(gridRow(g, row), (QStringList{QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("301"), QStringLiteral("Cash"), QStringLiteral("Active"), QString()}));
    // 301 is the first account of class 3 and of main code 30, so the row just above it is the
    // main code and the one above that the class. An account sorting before it would break these
    // offsets.
    EXPECT_EQ(gridRow(g, row - 2).mid(0, 2), (QStringList{QStringLiteral("3"), QStringLiteral("Money")}));
    EXPECT_EQ(gridRow(g, row - 1).mid(1, 2), (QStringList{QStringLiteral("30"), QStringLiteral("Cash desks")}));
    EXPECT_EQ(g.text(list.rowOfAccount(GetAccountNumberByCode(ctx(), QStringLiteral("631"))), 5), QStringLiteral("Passive"));

    // The main code row is a node and not an account, so Edit must leave the record of shown
    // windows empty.
    g.setCurrentCell(row - 1, 3);
    list.btnEdit_Click();
    EXPECT_TRUE(shown.isEmpty());
    g.setCurrentCell(row, 3);
    list.btnEdit_Click();
    EXPECT_EQ(shown, QStringList{AccountCard::kName});
    EXPECT_EQ(request.accountPlanNumber, cash);

    // A new account: the stored descriptions come with the code, what was typed before goes.
    request.accountPlanNumber = 0;
    // The zero marks a new account. Without it the card would open 301, which Edit has just put
    // into the request.
    AccountCard card(ctx(), request);
    show(card);
    card.field(QStringLiteral("txtAccClassDescr"))->setText(QStringLiteral("typed"));
    // Typed key by key, so the card sees 3, then 30, then 305. The class is the first character
    // and the main code the first two, and their stored descriptions replace the word typed above.
    QTest::keyClicks(card.field(QStringLiteral("txtAccountCode")), QStringLiteral("305"));
    EXPECT_EQ(card.field(QStringLiteral("txtAccountClass"))->text(), QStringLiteral("3"));
    EXPECT_EQ(card.field(QStringLiteral("txtAccountMainCode"))->text(), QStringLiteral("30"));
    EXPECT_EQ(card.field(QStringLiteral("txtAccClassDescr"))->text(), QStringLiteral("Money"));
    EXPECT_EQ(card.field(QStringLiteral("txtAccMainCodeDescr"))->text(), QStringLiteral("Cash desks"));
    ui().clear();
    // The name is still empty, so Apply must answer false and say why; the account is stored only
    // by the second Apply.
    EXPECT_FALSE(card.btnApply_Click());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::AccountNameEmpty});
    card.textField(QStringLiteral("txtAccountName"))->setPlainText(QStringLiteral("Safe"));
    // The type is chosen by its position in the list: index 2 is stored as AccountActivePassive,
    // and index 0 is what an active account opens with.
    card.typeList()->setCurrentIndex(2);
    card.field(QStringLiteral("txtAccClassDescr"))->setText(QStringLiteral("Money and banks"));
    EXPECT_TRUE(card.btnApply_Click());
    const int safe = GetAccountNumberByCode(ctx(), QStringLiteral("305"));
    // Fatal on failure, because the number is the key for the checks that follow.
    ASSERT_GT(safe, 0);
    EXPECT_EQ(field(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"), safe, QStringLiteral("account_type")).toInt(), AccountActivePassive);

    // Filled again so that the comparison is with what the card stored. The rows are looked up
    // anew as well, since 305 has joined the outline.
    list.PopulateFlexGrid();
    EXPECT_EQ(g.text(list.rowOfAccount(safe), 5), QStringLiteral("Active-Passive"));
    // The description was edited on the card of 305 but is read on the class row above 301, which
    // shows that it belongs to the class and not to one account.
    EXPECT_EQ(g.text(list.rowOfAccount(cash) - 2, 2), QStringLiteral("Money and banks"));

    // A stored account opens with its own values.
    request.accountPlanNumber = cash;
    AccountCard stored(ctx(), request);
    EXPECT_EQ(stored.field(QStringLiteral("txtAccountCode"))->text(), QStringLiteral("301"));
    EXPECT_EQ(stored.textField(QStringLiteral("txtAccountName"))->toPlainText(), QStringLiteral("Cash"));
    EXPECT_EQ(stored.typeList()->currentIndex(), 0);
}

// Delete from the list asks, refuses an account a department holds, and removes a free one.
TEST_P(AccountWindowsTest, TheChartListDeletesOnlyFreeAccounts)
{
    const int held = account(QStringLiteral("301"), QStringLiteral("Cash"));
    const int free = account(QStringLiteral("302"), QStringLiteral("Spare"));
    holding(held, m_department, 10);
    AccountPlanList list(ctx(), request);
    show(list);
    list.grid()->setCurrentCell(list.rowOfAccount(held), 3);
    ui().clear();
    list.btnDelete_Click();
    // The question comes first even for a held account, and the refusal after it. No answer was
    // queued, so going on past the question is what happens without one.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteAccountQuestion, Msg::AccountInUse}));
    list.grid()->setCurrentCell(list.rowOfAccount(free), 3);
    list.btnDelete_Click();
    // The test does not refill the list, so this also checks that it drops the deleted row by
    // itself.
    EXPECT_EQ(list.rowOfAccount(free), -1);
    EXPECT_GT(list.rowOfAccount(held), 0);
}

// A new template's heading is stored when its lines are entered, with its name given (346
// without), and shows its number; a line then typed belongs to it, its first account chosen by
// code; a number cell takes only a number. Delete removes the heading and its lines together.
TEST_P(AccountWindowsTest, ATemplateIsStoredBeforeItsLinesAndDeletedWithThem)
{
    const int cash = account(QStringLiteral("301"), QStringLiteral("Cash"));
    const int bank = account(QStringLiteral("311"), QStringLiteral("Bank"));
    request.complexTransNumber = 0;
    ComplexTransCard card(ctx(), request);
    show(card);
    EXPECT_EQ(card.field(QStringLiteral("txtComplexTransAuthor"))->text(), GetUserName(ctx(), m_user));
    ui().clear();
    // Called with the name still empty: 0 is the answer when nothing was stored, and the count
    // below confirms that no heading was written.
    EXPECT_EQ(card.RefreshComplexTransData(), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ComplexTransNameEmpty});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complex_trans")).toInt(), 0);

    card.field(QStringLiteral("txtComplexTransName"))->setText(QStringLiteral("Salary"));
    // Moving the focus into the lines is what stores the heading. Events are processed before the
    // number is read, so that work queued by the focus change has run.
    card.lines()->setFocus();
    QCoreApplication::processEvents();
    const int number = card.templateNumber();
    ASSERT_GT(number, 0);
    EXPECT_EQ(card.field(QStringLiteral("txtComplexTransNumber"))->text(), QString::number(number));

    DataGrid& grid = *card.lines();
    // Records are counted from 0, so the count is the index of the row below the last one, where a
    // new line is typed.
    const int fresh = grid.recordRowCount();
    grid.setRow(fresh);
    grid.setCol(grid.columnByField(QStringLiteral("account_plan1_number"))->index());
    grid.setFocus();
    // This key only opens the cell's editor, which then has the focus. Its text is selected and
    // replaced by the account's number, because the cell stores account_plan_number while showing
    // the code, 311, as checked below.
    QTest::keyClicks(&grid, QStringLiteral("3"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QString::number(bank));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    grid.setCol(grid.columnByField(QStringLiteral("percent_sum"))->index());
    QTest::keyClicks(&grid, QStringLiteral("a"));
    // Where an editor opens, letters are typed into it and confirmed. Where none opens there is
    // nothing to type, and the stored percentage must be 0 in both cases.
    if (auto* percent = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        percent->selectAll();
        QTest::keyClicks(percent, QStringLiteral("abc"));
        QTest::keyClick(percent, Qt::Key_Enter);
    }
    QCoreApplication::processEvents();
    // Writes the typed line to the table, so it has to come before the counts that look for it
    // there.
    grid.commitRow();
    QCoreApplication::processEvents();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complex_trans_list where complex_trans_number = ? and account_plan1_number = ?"), {number, bank}).toInt(), 1);
    // An empty percentage reads as 0 through coalesce, so the check holds whether the refused text
    // left null or 0.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(max(percent_sum), 0) from complex_trans_list")).toDouble(), 0.0);
    EXPECT_EQ(grid.cellText(0, grid.columnByField(QStringLiteral("account_plan1_number"))->index()), QStringLiteral("311"));
    EXPECT_GE(card.accounts()->rowOf(QStringLiteral("account_code"), QStringLiteral("301")), 0);
    EXPECT_TRUE(card.btnApply_Click());

    // A second line, written directly, names 301 so that the chart has a reason to keep it. It
    // also brings the lines to the two that must survive Cancel below.
    insert(QStringLiteral("complex_trans_list"), QStringLiteral("complex_trans_list_number"),
           {{QStringLiteral("complex_trans_number"), number}, {QStringLiteral("account_plan1_number"), cash}, {QStringLiteral("account_plan2_number"), bank}});
    // The chart keeps the accounts a template names.
    ui().clear();
    EXPECT_FALSE(deleteAccount(ctx(), cash));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteAccountQuestion, Msg::AccountInUse}));

    ComplexTransList list(ctx(), request);
    show(list);
    ASSERT_EQ(list.grid()->recordRowCount(), 1);
    EXPECT_EQ(list.currentTemplate(), number);
    ui().clear();
    // The queued Cancel serves the first question only. The second click finds no answer queued,
    // goes through, and must empty both tables.
    ui().answers.enqueue(vbCancel);
    list.btnDelete_Click();
    EXPECT_EQ(ui().messages.value(0).params.value(0), QStringLiteral("Salary"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complex_trans_list")).toInt(), 2);
    list.btnDelete_Click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complex_trans_list")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from complex_trans")).toInt(), 0);
    EXPECT_EQ(list.grid()->recordRowCount(), 0);
}

// The tree holds the firm, the groups and the user's departments; the sums of the firm and of a
// group count only the departments the user has rights at, with totals per main code, class
// and scope. The card reads the rest with the user's decimal separator, refuses what is not a
// number, a second row of the same account and a department without rights; Delete on the firm
// deletes nothing.
TEST_P(AccountWindowsTest, DepartmentAccountsSumPermittedDepartmentsAndCheckRights)
{
    // Set before the list and the cards are built; money() reads the same locale, so expected and
    // shown sums use a comma.
    ctx().setSystemLocale(QLocale(QLocale::Russian, QLocale::Russia));
    const int group = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("Shops")}, {QStringLiteral("post"), 0}});
    const int shop = addPoint(QStringLiteral("Shop"), 0, {{QStringLiteral("cli_group_number"), group}});
    // Shares the group with Shop but gets no rights. Its rest of 1000 is far larger than the
    // others, so it would stand out in any sum that wrongly counted it.
    const int hidden = addPoint(QStringLiteral("Hidden"), 0, {{QStringLiteral("cli_group_number"), group}});
    grantAll(m_user, shop);
    const int cash = account(QStringLiteral("301"), QStringLiteral("Cash"));
    const int bank = account(QStringLiteral("311"), QStringLiteral("Bank"), AccountPassive);
    holding(cash, m_department, 10);
    holding(cash, shop, 5);
    holding(cash, hidden, 1000);
    holding(bank, shop, 2.5);
    ctx().setActivePointNumber(m_department);

    DepartmentAccountsList list(ctx(), request);
    show(list);
    FlexGrid& g = *list.grid();
    // Reads each row below the heading as its code or total caption and its sum, so that order,
    // captions and amounts are compared at once.
    const auto rows = [&] {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r)
            out << QStringLiteral("%1|%2").arg(g.text(r, 3), g.text(r, 4));
        return out;
    };
    const QString mainTotal = TranslateWord(ctx(), QStringLiteral("Total by account/subaccount"), DepartmentAccountsList::kName);
    const QString classTotal = TranslateWord(ctx(), QStringLiteral("Total by account class"), DepartmentAccountsList::kName);
    const QString firmTotal = TranslateWord(ctx(), QStringLiteral("Total by organization"), DepartmentAccountsList::kName);
    // 301 is 10 + 5 = 15 and 311 is 2.5, each followed by the total of its main code, 30 and 31.
    // Both are in class 3, so the class and the firm both come to 15 + 2.5 = 17.5.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("301|") + money(15), mainTotal + QLatin1Char('|') + money(15), QStringLiteral("311|") + money(2.5),
                                   mainTotal + QLatin1Char('|') + money(2.5), classTotal + QLatin1Char('|') + money(17.5),
                                   firmTotal + QLatin1Char('|') + money(17.5)}));
    ASSERT_TRUE(list.chooseNode(groupKey(group)));
    // Of the group only Shop's 5 counts: the 10 lies outside the group, and the 1000 is at the
    // department without rights.
    EXPECT_EQ(rows().first(), QStringLiteral("301|") + money(5));
    EXPECT_FALSE(list.chooseNode(departmentKey(hidden)));

    // Delete with the firm chosen asks for a department and deletes nothing.
    ASSERT_TRUE(list.chooseNode(kFirmKey));
    // An account row is made current on purpose, so that the refusal can only be due to the firm
    // being chosen.
    g.setCurrentCell(list.rowOfCode(QStringLiteral("301")), 3);
    ui().clear();
    list.btnDelete_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoDepartmentChosen});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from account")).toInt(), 4);

    // Edit on the shop opens its row of the account.
    ASSERT_TRUE(list.chooseNode(departmentKey(shop)));
    // The row is looked up after the node has changed, because each node fills the grid with its
    // own rows.
    g.setCurrentCell(list.rowOfCode(QStringLiteral("311")), 3);
    list.btnEdit_Click();
    EXPECT_EQ(shown, QStringList{DepartmentAccountCard::kName});
    EXPECT_EQ(request.firmPointNumber, shop);
    EXPECT_EQ(request.firmPlanNumber, bank);
    DepartmentAccountCard card(ctx(), request);
    show(card);
    EXPECT_EQ(card.accounts()->currentText(), QStringLiteral("311"));
    EXPECT_EQ(card.field(QStringLiteral("txtAccountType"))->text(), GetAccountNameByType(ctx(), AccountPassive));
    EXPECT_EQ(card.field(QStringLiteral("txtAccountComment"))->text(), QStringLiteral("Bank"));
    // The card shows the rest as 2,5, without the padding to two decimals that the list uses.
    EXPECT_EQ(card.field(QStringLiteral("txtAccountRest"))->text(), QStringLiteral("2,5"));
    struct Case {
        const char* typed;
        MessageId message;  // FreeText: stored
        double stored;
    };
    // The request still names Shop and 311, so each card edits the same row. A point is read
    // although the locale uses a comma, and an empty box stores 0, but a space between thousands
    // is refused.
    for (const Case& c : {Case{"12,5", Msg::FreeText, 12.5}, Case{"7.25", Msg::FreeText, 7.25}, Case{"", Msg::FreeText, 0.0}, Case{"12,5x", Msg::AccountRestNotNumber, 0.0},
                          Case{"1 000", Msg::AccountRestNotNumber, 0.0}}) {
        DepartmentAccountCard again(ctx(), request);
        again.field(QStringLiteral("txtAccountRest"))->setText(QLatin1String(c.typed));
        ui().clear();
        const bool stored = again.btnApply_Click();
        EXPECT_EQ(stored, c.message == Msg::FreeText) << c.typed;
        if (stored)
            EXPECT_EQ(scalar(QStringLiteral("select rest from account where point_number = ? and account_plan_number = ?"), {shop, bank}).toDouble(), c.stored) << c.typed;
        else
            EXPECT_EQ(ui().numbers(), QList<int>{c.message}) << c.typed;
    }
    // A second row of an account the department holds is refused.
    request.firmPlanNumber = 0;
    // With the plan number at 0 the card adds a row to the department still in the request, Shop,
    // which already holds 301.
    DepartmentAccountCard fresh(ctx(), request);
    fresh.accounts()->setCurrentIndex(fresh.accounts()->findText(QStringLiteral("301")));
    ui().clear();
    EXPECT_FALSE(fresh.btnApply_Click());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DepartmentAccountExists});

    // Without rights at the department nothing is written.
    request.firmPointNumber = hidden;
    request.firmPlanNumber = bank;
    DepartmentAccountCard foreign(ctx(), request);
    // The rest is a valid number, so the only ground for refusal is the missing right. The card
    // itself may be built; it is Apply that refuses.
    foreign.field(QStringLiteral("txtAccountRest"))->setText(QStringLiteral("1"));
    ui().clear();
    EXPECT_FALSE(foreign.btnApply_Click());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightDepartmentAccounts});
    // The one row is the rest of 1000 on 301; a row for 311 would make it two.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from account where point_number = ?"), {hidden}).toInt(), 1);

    // Delete on the shop removes its row of the account after the question naming it.
    ASSERT_TRUE(list.chooseNode(departmentKey(shop)));
    g.setCurrentCell(list.rowOfCode(QStringLiteral("311")), 3);
    ui().clear();
    list.btnDelete_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteDepartmentAccountQuestion});
    EXPECT_EQ(ui().messages.value(0).params.value(0), QStringLiteral("Shop"));
    // Shop held 301 and 311, so one row must be left.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from account where point_number = ?"), {shop}).toInt(), 1);
    EXPECT_EQ(list.rowOfCode(QStringLiteral("311")), -1);

    // Delete takes only a code of three characters: the row of a longer one stays, unasked.
    const int subaccount = account(QStringLiteral("3011"), QStringLiteral("Petty cash"));
    holding(subaccount, shop, 3);
    // The row was added behind the list's back, so the test leaves the department and returns to
    // it to have the rows read again.
    ASSERT_TRUE(list.chooseNode(kFirmKey));
    ASSERT_TRUE(list.chooseNode(departmentKey(shop)));
    ASSERT_GT(list.rowOfCode(QStringLiteral("3011")), 0);
    g.setCurrentCell(list.rowOfCode(QStringLiteral("3011")), 3);
    ui().clear();
    // Clicked on the button itself instead of calling the handler, so the whole way from the
    // button is covered. Shop keeps both its rows, 301 and 3011.
    QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("btnDelete")), Qt::LeftButton);
    EXPECT_EQ(ui().numbers(), QList<int>{});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from account where point_number = ?"), {shop}).toInt(), 2);
}

} // namespace

// TEST_P bodies run only once their suite is instantiated, which this does for the fixture named
// here.
ORV_ON_BOTH_ENGINES(AccountWindowsTest);

} // namespace orv::test

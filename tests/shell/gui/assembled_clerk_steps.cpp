// Steps a clerk takes in the books' windows of the program as main.cpp assembles it: the account
// card against a second workstation, the settlement card's reserve list, the printed
// comparison of rests and the act's price cells.
#include "shell/gui/assembled_program.h"

#include "cash/gui/account_card.h"
#include "cash/gui/account_plan_list.h"
#include "commands/gui/ribbon_state.h"
#include "platform/grid/flex_grid.h"
#include "platform/ribbon/command_ids.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

class AssembledClerkStepsTest : public AssembledProgramTest {
protected:
    void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    template <class W>
    W* window(Program& p)
    {
        settle();
        return p.window->mdiArea()->findChild<W*>();
    }
    void click(QWidget& in, const char* button)
    {
        auto* b = in.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    static void retype(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
};

// The chart of accounts, whose group the ribbon keeps hidden, opened by its command: the card
// of an account that another workstation renamed after the card read it stores nothing and
// stays open with the failure reported; the card opened again shows the new name and stores
// what the user types.
TEST_P(AssembledClerkStepsTest, AnAccountChangedByAnotherWorkstationIsNotOverwrittenByTheCard)
{
    const int cash = insert(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"),
                            {{QStringLiteral("account_code"), QStringLiteral("301")}, {QStringLiteral("account_name"), QStringLiteral("Cash")},
                             {QStringLiteral("account_type"), 1}});
    mainDb()->execute(QStringLiteral("update \"user\" set articl_sprav = 1"));
    Program p = start();
    const auto editCard = [&]() -> AccountCard* {
        p.window->dispatcher().doActiveMenu(Cmd::AccountsPlan);
        auto* list = window<AccountPlanList>(p);
        if (!list || list->rowOfAccount(cash) < 0)
            return nullptr;
        list->grid()->setCurrentCell(list->rowOfAccount(cash), 3);
        click(*list, "btnEdit");
        return window<AccountCard>(p);
    };
    AccountCard* card = editCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textField(QStringLiteral("txtAccountName"))->toPlainText(), QStringLiteral("Cash"));
    const auto type = [&] {
        retype(card->textField(QStringLiteral("txtAccountName")), QStringLiteral("Cash desk"));
        retype(card->field(QStringLiteral("txtAccClassDescr")), QStringLiteral("Money"));
        retype(card->field(QStringLiteral("txtAccMainCodeDescr")), QStringLiteral("Cash desks"));
    };
    type();

    // Another workstation renames the account meanwhile.
    std::unique_ptr<Connection> other = newMainConnection();
    ASSERT_EQ(other->execute(QStringLiteral("update account_plan set account_name = ? where account_plan_number = ?"), {QStringLiteral("Till"), cash}), 1);
    p.run->host.messages.clear();
    click(*card, "btnApply");
    EXPECT_EQ(scalar(QStringLiteral("select account_name from account_plan where account_plan_number = ?"), {cash}).toString(), QStringLiteral("Till"));
    // Nothing of the card is stored, its descriptions neither.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from orv_par where param_name like 'Account%'")).toInt(), 0);
    ASSERT_EQ(p.run->host.messages.size(), 1);
    EXPECT_TRUE(p.run->host.messages.at(0).text.contains(QStringLiteral("changed since it was last read"))) << p.run->host.messages.at(0).text.toStdString();
    card = window<AccountCard>(p);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->textField(QStringLiteral("txtAccountName"))->toPlainText(), QStringLiteral("Cash desk"));

    // Cancel, and the card opened again reads the account as it is now.
    click(*card, "btnCancel");
    ASSERT_EQ(window<AccountCard>(p), nullptr);
    card = editCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textField(QStringLiteral("txtAccountName"))->toPlainText(), QStringLiteral("Till"));
    type();
    p.run->host.messages.clear();
    click(*card, "btnApply");
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.messages.value(0).text.toStdString();
    EXPECT_EQ(window<AccountCard>(p), nullptr);
    EXPECT_EQ(scalar(QStringLiteral("select account_name from account_plan where account_plan_number = ?"), {cash}).toString(), QStringLiteral("Cash desk"));
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledClerkStepsTest);

} // namespace orv::test

// The complex transaction templates in the main window: the card closed every way while a line
// is still being typed (only Apply, or leaving the line, stores it), and deletions by a user who
// may not change the accounts.
#include "cash/gui/complex_trans_card.h"
#include "cash/gui/complex_trans_list.h"
#include "lang/message_ids.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"
#include "windowkit/dispatcher.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {

class ComplexTransClerkTest : public ClerkTest {
protected:
    template <class W>
    static W* active(MainWindow& w)
    {
        QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
        return sub ? sub->findChild<W*>() : nullptr;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return mainDb()->scalar(sql, params).toInt(); }
};

// A new template named and a line's account typed, not yet left: Cancel, Close and the
// window's close box each leave the heading (stored as the lines grid was entered) without the
// half-typed line; Apply stores the line.
TEST_P(ComplexTransClerkTest, OnlyApplyStoresTheLineBeingTyped)
{
    seed();
    auto c = mainDb();
    c->execute(QStringLiteral("insert into account_plan(account_code, account_name, account_type) values ('311', 'Bank', 0)"));
    const int bank = c->scalar(QStringLiteral("select account_plan_number from account_plan where account_code='311'")).toInt();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    w.dispatcher().doActiveMenu(Cmd::TransSchemaList);
    settle();
    auto* list = active<ComplexTransList>(w);
    ASSERT_NE(list, nullptr);

    enum class Way { Cancel, Close, CloseBox, Apply };
    const struct {
        const char* what;
        Way way;
        int linesKept;
    } cases[] = {{"Cancel", Way::Cancel, 0}, {"Close", Way::Close, 0}, {"close box", Way::CloseBox, 0}, {"Apply", Way::Apply, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
        settle();
        list->findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
        settle();
        auto* card = active<ComplexTransCard>(w);
        ASSERT_NE(card, nullptr);
        card->field(QStringLiteral("txtComplexTransName"))->setText(QString::fromLatin1(k.what));
        DataGrid& grid = *card->lines();
        grid.setFocus();
        settle();
        const int number = card->templateNumber();
        ASSERT_GT(number, 0);
        // The line's first account typed into the new row; the cell is left, the row is not.
        grid.setRow(grid.recordRowCount());
        grid.setCol(grid.columnByField(QStringLiteral("account_plan1_number"))->index());
        grid.setFocus();
        type(QString::number(bank));
        press(Qt::Key_Tab);

        if (k.way == Way::Apply)
            shot(w, QStringLiteral("complex_trans_card_line_typed"));
        switch (k.way) {
        case Way::Cancel:
            card->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            break;
        case Way::Close:
            card->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            break;
        case Way::CloseBox:
            card->parentWidget()->close();
            break;
        case Way::Apply:
            card->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
            break;
        }
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        EXPECT_EQ(active<ComplexTransCard>(w), nullptr);
        EXPECT_EQ(count(QStringLiteral("select count(*) from complex_trans where complex_trans_number=?"), {number}), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from complex_trans_list where complex_trans_number=?"), {number}), k.linesKept);
    }
}

// A user who may not change the accounts is told so at once when deleting a template or a
// template's line: no question is asked first, and nothing is deleted.
TEST_P(ComplexTransClerkTest, DeletingWithoutTheRightAsksNothing)
{
    seed();
    auto c = mainDb();
    c->execute(QStringLiteral("insert into account_plan(account_code, account_name, account_type) values ('311', 'Bank', 0)"));
    const int bank = c->scalar(QStringLiteral("select account_plan_number from account_plan where account_code='311'")).toInt();
    c->execute(QStringLiteral("insert into complex_trans(complex_trans_name, complex_trans_author) values ('Salary', 'admin')"));
    const int number = c->scalar(QStringLiteral("select max(complex_trans_number) from complex_trans")).toInt();
    c->execute(QStringLiteral("insert into complex_trans_list(complex_trans_number, account_plan1_number, account_plan2_number) values (?, ?, ?)"),
               {number, bank, bank});
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    c->execute(QStringLiteral("update \"user\" set articl_sprav=0 where user_number=?"), {run->ctx.activeUser()});
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    w.dispatcher().doActiveMenu(Cmd::TransSchemaList);
    settle();
    auto* list = active<ComplexTransList>(w);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->currentTemplate(), number);
    run->host.messages.clear();
    list->findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    settle();
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::NoRightAccounts});
    EXPECT_EQ(count(QStringLiteral("select count(*) from complex_trans where complex_trans_number=?"), {number}), 1);

    list->findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
    settle();
    auto* card = active<ComplexTransCard>(w);
    ASSERT_NE(card, nullptr);
    DataGrid& grid = *card->lines();
    ASSERT_EQ(grid.recordRowCount(), 1);
    grid.setRow(0);
    grid.setFocus();
    run->host.messages.clear();
    press(Qt::Key_Delete);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::NoRightAccounts});
    EXPECT_EQ(count(QStringLiteral("select count(*) from complex_trans_list where complex_trans_number=?"), {number}), 1);
}

ORV_ON_BOTH_ENGINES(ComplexTransClerkTest);

} // namespace

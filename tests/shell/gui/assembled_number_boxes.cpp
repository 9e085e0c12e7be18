// The number boxes and card titles of the program's own control library, where the windows of
// the assembled program place them: each window opened by its command shows its figures in the
// library's number box, as designed (spin button, step, locked), and its title in the shadowed
// caption; the clerk spins the payment's rate and types its sum, and closing the window keeps
// what was typed.
#include "shell/gui/assembled_program.h"
#include "support/gui/number_box_typing.h"

#include "cash/gui/cash_order_window.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "orvfield/spin_button.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/command_ids.h"
#include "stock/gui/inventory_bottom_line.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A number box as its window was designed with it.
struct Box {
    const char* name;
    bool spinner = false;
    double increment = 1;
    bool locked = false;
};

// A window opened by its command, with the library's controls it places.
struct Placed {
    const char* what;
    int command;   // the ribbon's command that opens it, or the list whose New button does
    QList<Box> boxes;
    const char* title = nullptr;   // the name of its shadowed caption, when it has one
};

class AssembledNumberBoxesTest : public AssembledProgramTest {
protected:
    void SetUp() override
    {
        AssembledProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clerk may edit every list whose cards the walk opens.
        mainDb()->execute(QStringLiteral("update \"user\" set admin=1, cli_sprav=1, point_sprav=1, tovar_sprav=1, route_sprav=1, r_l_view=1, r_l_edit=1, cash_report_access=1"));
    }
    void run(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        ASSERT_TRUE(control && control->isEnabled()) << id;
        control->execute();
        QTest::qWait(50);
    }
    // The window the command brought up: the active child window, or the inventory totals, which
    // are a window of their own.
    static QWidget* opened(Program& p)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* totals = qobject_cast<InventoryBottomLine*>(top); totals && totals->isVisible())
                return totals;
        QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    static void closeIt(Program& p, QWidget* w)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        QTest::qWait(50);
        (void)p;
    }
};

TEST_P(AssembledNumberBoxesTest, EachWindowShowsItsFiguresInTheNumberBoxAndItsTitleInTheShadowedCaption)
{
    const QList<Placed> windows = {
        {"a new pay-in slip", Cmd::NewPayInSlip, {{"kurs", true, 0.01}, {"summa"}, {"summa_dol"}}, "ShadowLabel1"},
        {"a new client", Cmd::NewClient, {{"kredit"}, {"kredit_dol"}, {"DayZad"}, {"transport_pr"}, {"client_kurs"}, {"nds"}, {"discount_card_percent"}},
         "ShadowLabel1"},
        {"a new department", Cmd::NewLocation, {}, "ShadowLabel1"},
        {"a new user (the user list's New)", Cmd::Users, {{"days_backward", true}, {"days_forward", true}, {"max_discount", true}}},
        {"a new goods item", Cmd::NewGoodsItem, {{"size"}, {"self_cost"}, {"self_cost_dol"}}},
        {"a new route waybill", Cmd::NewSiRoute,
         {{"distance", false, 1, true}, {"volume", false, 1, true}, {"weight", false, 1, true}, {"sum_rozn", false, 1, true}, {"sum_dol", false, 1, true}},
         "ShadowLabel1"},
        {"a new route", Cmd::NewRoute, {}, "ShadowLabel1"},
        {"the inventory totals", Cmd::InventoryBottomLine,
         {{"kol", false, 1, true}, {"summa_opt", false, 1, true}, {"summa_rozn", false, 1, true}, {"profit", false, 1, true}, {"PercProfit", false, 1, true}}},
    };
    Program p = start();
    p.window->resize(1400, 900);
    p.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.window.get()));
    // The store is the department the clerk works at.
    p.run->ctx.setActivePointNumber(m_books.store);
    for (const Placed& w : windows) {
        SCOPED_TRACE(w.what);
        ASSERT_NO_FATAL_FAILURE(run(p, w.command));
        if (w.command == Cmd::Users) {
            QWidget* list = opened(p);
            ASSERT_NE(list, nullptr);
            auto* add = list->findChild<QPushButton*>(QStringLiteral("btnNew"));
            ASSERT_NE(add, nullptr);
            QTest::mouseClick(add, Qt::LeftButton);
            QTest::qWait(50);
        }
        QPointer<QWidget> window = opened(p);
        ASSERT_TRUE(window) << p.run->host.numbers().value(0);
        for (const Box& b : w.boxes) {
            SCOPED_TRACE(b.name);
            auto* box = window->findChild<ORVTextBox*>(QLatin1String(b.name));
            ASSERT_NE(box, nullptr) << "not the library's number box in " << window->metaObject()->className() << " " << p.run->host.numbers().value(0);
            EXPECT_EQ(box->Spinner(), b.spinner);
            EXPECT_EQ(box->upDown1()->isVisible(), b.spinner && box->isVisible());
            EXPECT_DOUBLE_EQ(box->IncrementValue(), b.increment);
            EXPECT_EQ(box->Locked(), b.locked);
            // The program's money pattern shows a figure, never the pattern's other sections.
            EXPECT_FALSE(box->text1()->text().contains(QLatin1Char(';'))) << box->text1()->text().toStdString();
        }
        if (w.title) {
            auto* title = window->findChild<ShadowLabel*>(QLatin1String(w.title));
            ASSERT_NE(title, nullptr) << "not the library's shadowed caption";
            EXPECT_FALSE(title->Caption().isEmpty());
            EXPECT_EQ(title->label1()->text(), title->label2()->text());
        }
        closeIt(p, window);
    }
}

// The clerk spins the payment's rate one step up, types the sum and closes the window with its
// close box, never leaving the sum's box: the slip keeps the sum typed and the rate spun.
TEST_P(AssembledNumberBoxesTest, ASpunRateAndASumTypedIntoThePayInSlipAreKeptWhenItCloses)
{
    Program p = start();
    p.window->resize(1400, 900);
    p.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.window.get()));
    // The store is the department the clerk works at.
    p.run->ctx.setActivePointNumber(m_books.store);
    ASSERT_NO_FATAL_FAILURE(run(p, Cmd::NewPayInSlip));
    QWidget* shownWindow = opened(p);
    auto* cash = qobject_cast<CashOrderWindow*>(shownWindow);
    ASSERT_NE(cash, nullptr) << p.run->host.numbers().value(0) << (shownWindow ? shownWindow->metaObject()->className() : "none");
    const int slip = cash->documentNumber();
    ASSERT_GT(slip, 0);
    EXPECT_EQ(cash->title()->Caption(), QStringLiteral("Pay-In Slip No."));

    ORVTextBox* rate = cash->kurs();
    const double before = rate->Value();
    QTest::mouseClick(rate->upDown1()->upArrow(), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_NEAR(rate->Value(), before + 0.01, 1e-9);
    EXPECT_NEAR(cash->amounts().kurs, before + 0.01, 1e-9);

    cash->summa()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(cash->summa()->text1(), Qt::Key_Backspace);
    QTest::keyClicks(cash->summa()->text1(), QStringLiteral("200"));
    closeIt(p, cash);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number=?"), {slip}).toDouble(), 200);
    EXPECT_NEAR(scalar(QStringLiteral("select kurs from nakl where nakl_number=?"), {slip}).toDouble(), before + 0.01, 1e-9);
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledNumberBoxesTest);

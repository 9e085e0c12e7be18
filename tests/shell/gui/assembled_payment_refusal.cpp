// A payment the clerk may not make, from the ribbon of the document's window: the refusal comes
// first and the cash window already open stays as it is.
#include "shell/gui/assembled_program.h"

#include "lang/message_ids.h"
#include "platform/ribbon/ribbon_control.h"
#include "shell/gui/main_window.h"
#include "windowkit/window_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledPaymentRefusalTest : public AssembledProgramTest {
protected:
    void pay(Program& p)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, Cmd::Payment);
        ASSERT_TRUE(command && command->isEnabled());
        command->execute();
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(AssembledPaymentRefusalTest, ARefusedPaymentLeavesTheOpenCashWindowAsItIs)
{
    // The clerk may write payment orders but no pay-in slips.
    mainDb()->execute(QStringLiteral("update user_rights set \"07edit\"=0"));
    Program p = start();
    ASSERT_NE(open(p, QStringLiteral("nakl_prihod"), m_books.purchase), nullptr);
    ASSERT_NO_FATAL_FAILURE(pay(p));
    ASSERT_NE(p.window->windows().loaded(QStringLiteral("CashOrder")), nullptr);
    const int documents = scalar(QStringLiteral("select count(*) from nakl")).toInt();

    ASSERT_NE(open(p, QStringLiteral("nakl_rashod"), m_books.sale), nullptr);
    p.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(pay(p));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::NoRightToEditType});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl")).toInt(), documents);
    EXPECT_NE(p.window->windows().loaded(QStringLiteral("CashOrder")), nullptr);

    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
}

ORV_ON_BOTH_ENGINES(AssembledPaymentRefusalTest);

} // namespace

// Commands of the ribbon as a clerk meets them in the program as main.cpp assembles it, where
// there is nothing for them to act on: Set Check Point stays pressable and says why nothing
// was marked.
#include "shell/gui/assembled_program.h"

#include "lang/message_ids.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/ribbon_control.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledCommandsReadingTest : public AssembledProgramTest {
protected:
    // The cash journal on books without cash documents: the journal is active and has no
    // current document.
    void emptyJournal(Program& p)
    {
        mainDb()->execute(QStringLiteral("delete from nakl where nakl_type in (7, 8, 9, 15)"));
        p.window->dispatcher().doActiveMenu(Cmd::CashList);
        (void)QTest::qWaitFor([&] { return !p.window->paneProgress() || !p.window->paneProgress()->isVisible(); }, 20000);
        QApplication::processEvents();
        ASSERT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_list"));
    }
    QList<int> said(Program& p) { return p.run->host.numbers(); }
    int marked() { return scalar(QStringLiteral("select count(*) from nakl where check_point > 0")).toInt(); }
};

// With no current document Set Check Point can still be pressed: it says there is no document
// to mark, and a user who is no administrator is told that it is for administrators.
TEST_P(AssembledCommandsReadingTest, SetCheckPointTellsWhyNothingIsMarkedWithoutADocument)
{
    Program p = start();
    MainWindow& w = *p.window;
    ASSERT_NO_FATAL_FAILURE(emptyJournal(p));
    const int before = marked();
    const struct {
        bool administrator;
        QList<int> messages;
    } cases[] = {
        {true, {Msg::NoCurrentDocument}},
        {false, {Msg::AdministratorsOnly}},
    };
    const int administrator = p.run->ctx.activeUser();
    const int clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                             {{QStringLiteral("user_name"), QStringLiteral("clerk")}, {QStringLiteral("admin"), 0}, {QStringLiteral("closed"), 0}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.administrator ? "administrator" : "clerk");
        p.run->ctx.setActiveUser(c.administrator ? administrator : clerk);
        p.run->host.messages.clear();
        refreshCommands(w);
        ribbon::RibbonControl* button = ribbonControl(w, Cmd::SetCheckPoint);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        button->execute();
        QApplication::processEvents();
        EXPECT_EQ(said(p), c.messages);
        EXPECT_EQ(marked(), before);
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledCommandsReadingTest);

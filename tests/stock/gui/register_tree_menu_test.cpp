// The firm-structure tree of the stock register in the main window: what a right-click on a
// node leaves chosen, as the register's list and the context menu's commands read it.
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"
#include "stock/gui/stock_register_window.h"
#include "stock/register_tree.h"
#include "ui/gui/category_tree.h"
#include "windowkit/dispatcher.h"

#include <QMenu>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

class RegisterTreeMenuTest : public ClerkTest {
protected:
    static bool settled(StockRegisterWindow& reg)
    {
        return QTest::qWaitFor([&] { return !reg.isFetching(); }, 20000);
    }
    static QPoint centreOf(QTreeWidget& tree, const QString& key)
    {
        QTreeWidgetItem* node = nodeOfKey(tree, key);
        EXPECT_NE(node, nullptr) << key.toStdString();
        if (!node)
            return {};
        tree.scrollToItem(node);
        return tree.visualItemRect(node).center();
    }
};

// A right-click on another node opens the tree's menu over the node that is chosen: the chosen
// node, the department the list shows and what the menu's commands act on stay as they were.
TEST_P(RegisterTreeMenuTest, ARightClickOnAnotherNodeLeavesTheChosenNode)
{
    seed();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    grantAllRights(run->ctx.activeUser(), {m_store});
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* reg = w.findChild<StockRegisterWindow*>();
    ASSERT_NE(reg, nullptr);
    ASSERT_TRUE(settled(*reg));
    w.dispatcher().doActiveMenu(Cmd::Refresh);
    ASSERT_TRUE(settled(*reg));
    QTreeWidget& tree = *reg->tree();

    const QString store = departmentKey(m_store);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, store));
    ASSERT_TRUE(settled(*reg));
    ASSERT_EQ(run->ctx.activePointNumber(), m_store);
    ASSERT_EQ(reg->selectedNodeKey(), store);

    const QPoint firm = centreOf(tree, QStringLiteral("f"));
    QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, firm);
    QTest::mouseRelease(tree.viewport(), Qt::RightButton, Qt::NoModifier, firm);
    // The window system follows the right button with the request for the menu.
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, firm, tree.viewport()->mapToGlobal(firm));
    QCoreApplication::sendEvent(tree.viewport(), &menuAsked);
    settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(menu, nullptr);
    EXPECT_EQ(reg->selectedNodeKey(), store);
    EXPECT_EQ(tree.currentItem(), nodeOfKey(tree, store));
    EXPECT_EQ(run->ctx.activePointNumber(), m_store);
    shot(w, QStringLiteral("register_tree_menu"));
    if (menu)
        menu->close();
    settle();

    // Coming back to the register reads the chosen node again: still the store.
    w.dispatcher().doActiveMenu(Cmd::Refresh);
    ASSERT_TRUE(settled(*reg));
    EXPECT_EQ(reg->selectedNodeKey(), store);
    EXPECT_EQ(run->ctx.activePointNumber(), m_store);
}

ORV_ON_BOTH_ENGINES(RegisterTreeMenuTest);

} // namespace

/*
 * Checks keyboard shortcuts in two stages: the conversion of flags and key codes to Qt key
 * sequences, then key presses sent to a shown window. The fixture lets MenuCreate register the
 * bindings, so the presses run against what it sets up, not a list made for the test. Delivered
 * ids arrive through CommandBars::executed, and the harness records them in order.
 */
#include "ribbon_harness.h"

#include "platform/ribbon/key_bindings.h"
#include "platform/ribbon/menu_create.h"

#include <gtest/gtest.h>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

// Key code 13 covers both Return and the keypad's Enter, so it gives two sequences in that order.
// 0xFF has no key to map to and gives an empty list, not an error.
TEST(KeyBindings, FlagsAndVirtualKeysBecomeKeySequences)
{
    using KS = QKeySequence;
    const struct {
        int flags;
        int keyCode;
        QList<QKeySequence> expected;
    } cases[] = {
        {KeyFlag::None, 116, {KS(Qt::Key_F5)}},
        {KeyFlag::Ctrl, 80, {KS(Qt::CTRL | Qt::Key_P)}},
        {KeyFlag::Ctrl, 13, {KS(Qt::CTRL | Qt::Key_Return), KS(Qt::CTRL | Qt::Key_Enter)}},
        {KeyFlag::Ctrl | KeyFlag::Shift, 13,
         {KS(Qt::CTRL | Qt::SHIFT | Qt::Key_Return), KS(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)}},
        {KeyFlag::Ctrl, 82, {KS(Qt::CTRL | Qt::Key_R)}},
        {KeyFlag::Alt, 0x31, {KS(Qt::ALT | Qt::Key_1)}},
        {KeyFlag::None, 0xFF, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyBindings::keySequences(c.flags, c.keyCode), c.expected) << c.flags << "," << c.keyCode;
}

class MainWindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        RibbonGroup* actions = h.ribbon->insertTab(0, QStringLiteral("Actions"))->addGroup(QStringLiteral("Document Actions"), 5043);
        approve = actions->addControl(ControlKind::Button, 52, QStringLiteral("Approve"));
        orv::MenuCompiler::MenuCreate({h.bars, h.workspace, {}}, services);
        h.show();
        // Qt matches window-level shortcuts only in the active window, so without this wait the
        // presses could go unanswered.
        QApplication::setActiveWindow(h.window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.window.get()));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Keys go to the widget with the focus, as typing would, or to the window itself when
        // nothing has it.
        QTest::keyClick(h.window->focusWidget() ? h.window->focusWidget() : h.window.get(), key, modifiers);
    }

    RibbonHarness h;
    PlainMenuHost services;
    RibbonControl* approve = nullptr;
};

TEST_F(MainWindowKeys, DeliverTheirIdsAsAClickWould)
{
    // Six bindings answer the seven presses below, because Ctrl+Return and Ctrl+Enter belong to
    // one binding and both deliver 52.
    EXPECT_EQ(h.bars->keyBindings().bindings().size(), 6);
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    press(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_F5, Qt::NoModifier);
    press(Qt::Key_P, Qt::ControlModifier);
    press(Qt::Key_R, Qt::ControlModifier);
    press(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(h.delivered, (QList<int>{52, 52, 64, 58, 57, 53, 5137}));
    h.delivered.clear();
    h.click(approve);
    EXPECT_EQ(h.delivered, QList<int>{52});
}

// A greyed Approve cannot be reached through its keys either.
TEST_F(MainWindowKeys, DisabledCommandIsNotDelivered)
{
    approve->setEnabled(false);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(h.delivered.isEmpty());
    // The binding survives while its command is disabled, so enabling the control is enough to
    // make the same keys work again.
    approve->setEnabled(true);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(h.delivered, QList<int>{52});
}

} // namespace

/*
 * Drives ribbon controls and menus with simulated mouse and keyboard input and checks which
 * command ids arrive. A test builds tabs, groups, controls and command bars in a harness, shows
 * the window, operates the views and compares the harness's list of delivered ids with the
 * expected one. Whole lists are compared, so an extra or repeated delivery fails as well as a
 * missing one. Menus may finish their work in later events, so several tests let the event loop
 * run before they look at the result.
 */
#include "ribbon_harness.h"

#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/gallery_items.h"
#include "platform/ribbon/gallery_view.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_button_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

// How a user makes a control of each kind do its thing, and which ids arrive.
struct KindCase {
    ControlKind kind;
    const char* name;
    QList<int> expected;  // 700 is the control's own id, 701 the entry of its sub-bar
};

// GoogleTest finds this by argument type and prints the name of the kind in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class EveryKind : public ::testing::TestWithParam<KindCase> {};

// Finds the view of the control and uses it as its kind requires. The function returns void
// because the ASSERT macros need that; a failed one leaves only this helper, and the calling test
// goes on to compare the delivered ids.
void operate(RibbonHarness& h, RibbonControl* control)
{
    QWidget* view = h.viewOf(control);
    ASSERT_NE(view, nullptr);
    switch (control->kind()) {
    case ControlKind::Popup:
    case ControlKind::ButtonPopup: {
        // The first click only opens the sub-bar. The id expected for these kinds is 701, from the
        // second click on the entry, and a 700 from the opening click would fail the comparison.
        h.click(control);
        QMenu* menu = RibbonHarness::openMenu();
        ASSERT_NE(menu, nullptr) << "the sub-bar did not open";
        QAction* entry = static_cast<PopupMenu*>(menu)->actionFor(701);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        break;
    }
    case ControlKind::SplitButton:
        // The button part executes; the arrow part only opens the sub-bar.
        h.click(control, QPoint(view->width() / 2, 8));
        break;
    case ControlKind::ComboBox: {
        auto* combo = view->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        // The key chooses an entry without opening the list, and that one change must deliver the
        // control's id once. The focus is set first because the key is meant for the combo box.
        QTest::keyClick(combo, Qt::Key_Down);
        break;
    }
    case ControlKind::Edit: {
        auto* edit = view->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Typing two characters and pressing Return is expected to deliver the id once, so the
        // single characters must not deliver anything. The text is already stored in the control
        // when Return has been handled.
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(control->text(), QStringLiteral("12"));
        break;
    }
    case ControlKind::Gallery: {
        auto* gallery = qobject_cast<GalleryView*>(view);
        ASSERT_NE(gallery, nullptr);
        // Clicks the item at index 1, which has the id 11. The selected item is therefore an id
        // and not a position.
        QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->itemRect(1).center());
        EXPECT_EQ(control->selectedItem(), 11);
        break;
    }
    // Buttons, check boxes and radio buttons answer a plain click. Labels and custom controls get
    // the same click and must deliver nothing.
    default:
        h.click(control);
        break;
    }
}

TEST_P(EveryKind, DeliversItsIdThroughTheOneSignal)
{
    const KindCase& c = GetParam();
    RibbonHarness h;
    RibbonGroup* group = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("Group"), 5106);
    RibbonControl* control = group->addControl(c.kind, 700, QString::fromLatin1(c.name));
    // Declared after the harness and so destroyed before it. A widget on the stack must be gone
    // before a parent that took it in, because a Qt parent deletes its children.
    QLineEdit hosted;
    // Only the kinds that need content get some. The split button also has the entry 701, so that
    // its result of 700 alone shows that the button part did not use the sub-bar.
    switch (c.kind) {
    case ControlKind::Popup:
    case ControlKind::ButtonPopup:
    case ControlKind::SplitButton:
        control->commandBar()->addControl(ControlKind::Button, 701, QStringLiteral("Entry"));
        break;
    case ControlKind::ComboBox:
        control->addListItem(QStringLiteral("Whole Page"));
        control->addListItem(QStringLiteral("Page Width"));
        break;
    case ControlKind::Gallery: {
        // The items are held by the command bars under an id and are attached to the control; the
        // width leaves room to show the second item that is clicked later.
        GalleryItems* items = h.bars->galleryItems(700);
        items->addItem(10, QStringLiteral("Standard"));
        items->addItem(11, QStringLiteral("Light Fill"));
        control->setItems(items);
        control->setWidth(235);
        break;
    }
    case ControlKind::Custom:
        control->setHostedWidget(&hosted);
        break;
    default:
        break;
    }
    h.show();

    operate(h, control);
    // Closes whatever is still open, so that no pop-up is left to take input from the next case.
    RibbonHarness::closePopups();

    EXPECT_EQ(h.delivered, c.expected) << c.name;
    EXPECT_EQ(h.ribbon->findControl(700), control);
}

// The last argument turns the kind into the test name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ribbon, EveryKind,
    ::testing::Values(
        KindCase{ControlKind::Button, "Button", {700}},
        // Pop-ups open their sub-bar; what is chosen there arrives.
        KindCase{ControlKind::Popup, "Popup", {701}},
        KindCase{ControlKind::ButtonPopup, "ButtonPopup", {701}},
        KindCase{ControlKind::SplitButton, "SplitButton", {700}},
        KindCase{ControlKind::ComboBox, "ComboBox", {700}},
        KindCase{ControlKind::Edit, "Edit", {700}},
        // A custom control's window takes its own input; a label is text.
        KindCase{ControlKind::Custom, "Custom", {}},
        KindCase{ControlKind::Label, "Label", {}},
        KindCase{ControlKind::CheckBox, "CheckBox", {700}},
        KindCase{ControlKind::Gallery, "Gallery", {700}},
        KindCase{ControlKind::RadioButton, "RadioButton", {700}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(RibbonControls, SplitButtonArrowOpensItsBarWithoutExecuting)
{
    RibbonHarness h;
    RibbonGroup* group = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("Zoom"), 5062);
    RibbonControl* split = group->addControl(ControlKind::SplitButton, 303, QStringLiteral("One Page"));
    split->commandBar()->addControl(ControlKind::Button, 304, QStringLiteral("Two Pages"));
    split->commandBar()->addControl(ControlKind::Button, 305, QStringLiteral("Multi Pages"));
    // Records the bars that announce their opening, to show that the arrow opens the split
    // button's own bar, and only once.
    QList<CommandBar*> opened;
    QObject::connect(h.bars, &CommandBars::popupAboutToOpen, h.bars,
                     [&](CommandBar* bar) { opened.append(bar); });
    h.show();

    auto* view = qobject_cast<RibbonButtonView*>(h.viewOf(split));
    ASSERT_NE(view, nullptr);
    // The arrow's rectangle comes from the view, so the test does not depend on where the button
    // is divided.
    h.click(split, view->arrowRect().center());
    QMenu* menu = RibbonHarness::openMenu();
    ASSERT_NE(menu, nullptr);
    // Checked while the menu is still open: opening alone has delivered neither the button's id
    // 303 nor an entry.
    EXPECT_TRUE(h.delivered.isEmpty());
    EXPECT_EQ(opened, QList<CommandBar*>{split->commandBar()});
    // Index 1 is the second entry, with the id 305. It is triggered directly, since the mouse path
    // through a menu is covered by the tests of the kinds.
    menu->actions().at(1)->trigger();
    RibbonHarness::closePopups();
    EXPECT_EQ(h.delivered, QList<int>{305});
}

TEST(RibbonControls, DisabledControlDeliversNothing)
{
    RibbonHarness h;
    RibbonGroup* group = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("G"), 1);
    RibbonControl* approve = group->addControl(ControlKind::Button, 52, QStringLiteral("Approve"));
    // Disabled before the window is shown and enabled again afterwards, so the existing view has
    // to follow the change. The second click also proves that the first one was aimed at the
    // button and was ignored only because of its state.
    approve->setEnabled(false);
    h.show();
    h.click(approve);
    EXPECT_TRUE(h.delivered.isEmpty());
    approve->setEnabled(true);
    h.click(approve);
    EXPECT_EQ(h.delivered, QList<int>{52});
}

TEST(RibbonControls, SameIdFromGroupQuickAccessAndApplicationMenu)
{
    RibbonHarness h;
    RibbonGroup* general = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("General"), 5106);
    RibbonControl* inGroup = general->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
    RibbonControl* quick = h.ribbon->quickAccessControls()->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
    RibbonControl* system = h.ribbon->addSystemButton();
    RibbonControl* inMenu = system->commandBar()->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
    // The id alone cannot tell the three controls apart, so the sender that comes with the signal
    // is recorded as well. It must be the very control that was used, not the first one with that
    // id.
    QList<RibbonControl*> senders;
    QObject::connect(h.bars, &CommandBars::executed, h.bars,
                     [&](int, RibbonControl* control) { senders.append(control); });
    h.show();

    h.click(inGroup);
    h.click(quick);
    // The application menu deletes itself once it has closed.
    QPointer<ApplicationMenu> menu = h.ribbon->showSystemMenu();
    ASSERT_NE(menu, nullptr);
    QWidget* entry = menu->widgetOf(inMenu);
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    // Lets the events that follow the click run, so that the command has arrived and the menu has
    // closed before the checks.
    QApplication::processEvents();

    EXPECT_EQ(h.delivered, (QList<int>{103, 103, 103}));
    EXPECT_EQ(senders, (QList<RibbonControl*>{inGroup, quick, inMenu}));
    EXPECT_EQ(h.ribbon->findControls(103).size(), 3);
    // Both outcomes count as closed: the menu may already be deleted, which makes the guarded
    // pointer null, or it may only be hidden.
    EXPECT_TRUE(!menu || !menu->isVisible()) << "choosing an entry closes the application menu";
}

TEST(RibbonControls, GroupOptionButtonDeliversTheGroupId)
{
    RibbonHarness h;
    RibbonGroup* inventory = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("Inventory"), 5013);
    inventory->addControl(ControlKind::Button, 31, QStringLiteral("Purchase"));
    inventory->setOptionButtonVisible(true);
    inventory->optionButton()->setToolTipTitle(QStringLiteral("Inventory Document List"));
    h.show();
    h.click(inventory->optionButton());
    // The small button of the group carries the group's id 5013, not the id 31 of the control
    // inside the group.
    EXPECT_EQ(h.delivered, QList<int>{5013});
}

TEST(RibbonControls, ApplicationMenuKeepsOrderListCaptionAndBottomRow)
{
    RibbonHarness h;
    CommandBar* menuBar = h.ribbon->addSystemButton()->commandBar();
    for (int id : {103, 5138, 5139, 5164})
        menuBar->addControl(ControlKind::Button, id, QString::number(id));
    // The caption is added after the four commands and before the bottom buttons. Starting a group
    // here must not add an entry of its own to the shown controls, which are seven in all.
    menuBar->addListCaption(QStringLiteral("Recent Documents"))->setBeginGroup(true);
    RibbonControl* settings = menuBar->addBottomButton(76, QStringLiteral("Settings"));
    menuBar->addBottomButton(722, QStringLiteral("Exit"));
    h.show();

    ApplicationMenu* menu = h.ribbon->showSystemMenu();
    ASSERT_NE(menu, nullptr);
    QList<int> ids;
    // The caption is no command, so it is entered as -1 and the list then shows its place without
    // relying on its id.
    for (RibbonControl* c : menu->shownControls())
        ids << (c->role() == ControlRole::SystemMenuListCaption ? -1 : c->id());
    EXPECT_EQ(ids, (QList<int>{103, 5138, 5139, 5164, -1, 76, 722}));

    QWidget* settingsView = menu->widgetOf(settings);
    ASSERT_NE(settingsView, nullptr);
    // A bottom button is clicked as well, to show that this row delivers its id like the entries
    // above it.
    QTest::mouseClick(settingsView, Qt::LeftButton, {}, settingsView->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(h.delivered, QList<int>{76});
}

TEST(RibbonControls, ContextMenuBarDeliversChosenEntry)
{
    RibbonHarness h;
    // The window is shown before the menu, because the menu's position is worked out from the
    // window's place on the screen.
    h.show();
    CommandBar* bar = h.bars->addCommandBar(QStringLiteral("CreateReportContext"), BarPosition::Popup);
    bar->addControl(ControlKind::Button, 63, QStringLiteral("Print"));
    // Beginning a group puts the separator in front of Copy, which is why the menu has four
    // actions for three controls.
    bar->addControl(ControlKind::Button, 302, QStringLiteral("Copy"))->setBeginGroup(true);
    RibbonControl* exportPopup = bar->addControl(ControlKind::ButtonPopup, 307, QStringLiteral("Report Export"));
    exportPopup->commandBar()->addControl(ControlKind::Button, 308, QStringLiteral("Export to HTML"));

    auto* menu = qobject_cast<PopupMenu*>(bar->showPopup(h.window->mapToGlobal(QPoint(200, 200))));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    // Print, a separator, Copy, and the export sub-menu.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_TRUE(menu->actions().at(1)->isSeparator());
    // The pop-up control becomes an action with a sub-menu of its own.
    EXPECT_NE(menu->actionFor(307)->menu(), nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actionFor(302)).center());
    QApplication::processEvents();
    EXPECT_EQ(h.delivered, QList<int>{302});
}

// How the user chooses an entry of a context menu: Enter on it, a click on it, or a click on an
// entry of its sub-menu.
enum class Choosing { Enter, Click, ClickInSubMenu };

// The parameter is the way of choosing; the same bar and the same checks serve all the ways.
class ContextMenuChoice : public ::testing::TestWithParam<Choosing> {};

// A command chosen in a context menu runs once the menu has closed and the event that chose it is
// over, and while it runs (showing a box, letting the event loop run) the menu's bar and its
// controls stay; once it has ended the bar goes.
TEST_P(ContextMenuChoice, TheCommandRunsAfterTheMenuClosedAndTheBarOutlivesIt)
{
    RibbonHarness h;
    h.show();
    // Held by a guarded pointer, because the bar is expected to be deleted during the test and the
    // pointer then turns null.
    QPointer<CommandBar> bar = h.bars->addCommandBar(QStringLiteral("NaklTovarContext"), BarPosition::Popup);
    bar->addControl(ControlKind::Button, 302, QStringLiteral("Copy"));
    RibbonControl* paste = bar->addControl(ControlKind::Button, 5161, QStringLiteral("Paste"));
    RibbonControl* columns = bar->addControl(ControlKind::Popup, 601, QStringLiteral("Grid Columns Settings"));
    RibbonControl* column = columns->commandBar()->addControl(ControlKind::Button, 2001, QStringLiteral("Name"));
    const bool inSubMenu = GetParam() == Choosing::ClickInSubMenu;
    // The control whose command is expected: the column entry in the sub-menu, or Paste for the
    // two ways that stay in the main menu.
    QPointer<RibbonControl> chosen(inSubMenu ? column : paste);

    // The starting values are the failing ones, so a handler that never runs cannot pass the
    // checks by accident.
    struct Seen {
        bool ran = false;
        bool menuOpen = true;
        bool controlKept = false;
        bool barKept = false;
    } seen;
    QObject::connect(h.bars, &CommandBars::executed, h.bars, [&](int, RibbonControl* control) {
        seen.ran = true;
        // Noted before the event loop runs below, so that it tells whether a pop-up was open at
        // the moment the command began.
        seen.menuOpen = QApplication::activePopupWidget() != nullptr;
        // What a command's box or progress does: the event loop runs, deferred deletions too.
        for (int i = 0; i < 3; ++i) {
            // Deferred deletions are sent explicitly, since processEvents alone need not carry
            // them out. Several rounds are made because one deletion may post another. A bar or
            // control given up too early would vanish here, while the command still needs it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        // The guarded pointer is tested first: if the control had been deleted, comparing the
        // addresses would say nothing.
        seen.controlKept = chosen && control == chosen;
        seen.barKept = !bar.isNull();
    });

    QPointer<QMenu> menu = bar->showPopup(h.window->mapToGlobal(QPoint(200, 200)));
    ASSERT_TRUE(menu && menu->isVisible());
    auto* popup = static_cast<PopupMenu*>(menu.data());
    switch (GetParam()) {
    case Choosing::Enter:
        // Steps down until the wanted entry is active, so the test does not depend on how many
        // entries or separators come before it.
        while (menu->activeAction() != popup->actionFor(5161))
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        break;
    case Choosing::Click:
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(popup->actionFor(5161)).center());
        break;
    case Choosing::ClickInSubMenu: {
        QMenu* sub = popup->actionFor(601)->menu();
        while (menu->activeAction() != popup->actionFor(601))
            QTest::keyClick(menu, Qt::Key_Down);
        // The right arrow key opens the sub-menu of the active entry. It may appear after a delay,
        // so the test waits until it is visible before it asks for the place of the entry.
        QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sub->isVisible(); }));
        auto* subPopup = static_cast<PopupMenu*>(sub);
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(subPopup->actionFor(2001)).center());
        break;
    }
    }
    // The input above has been handled completely at this point, and the command must not have run
    // within it. It is expected only from a later turn of the event loop, which the next line
    // waits for, up to two seconds.
    EXPECT_FALSE(seen.ran) << "the command ran inside the menu's own event";
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.ran; }, 2000));
    EXPECT_FALSE(seen.menuOpen);
    EXPECT_TRUE(seen.controlKept);
    EXPECT_TRUE(seen.barKept);
    EXPECT_EQ(h.delivered, QList<int>{inSubMenu ? 2001 : 5161});
    // The command has ended, so now the bar and the menu must go. Deletions are sent twice with
    // ordinary events in between, because the first round may post the second.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull()) << "the bar stays after its menu and its command";
    EXPECT_TRUE(menu.isNull());
}

INSTANTIATE_TEST_SUITE_P(Ribbon, ContextMenuChoice, ::testing::Values(Choosing::Enter, Choosing::Click, Choosing::ClickInSubMenu),
                         [](const ::testing::TestParamInfo<Choosing>& info) {
                             // Turns the way of choosing into the last part of the test name.
                             return std::string(info.param == Choosing::Enter ? "Enter" : info.param == Choosing::Click ? "Click" : "ClickInSubMenu");
                         });

TEST(RibbonControls, StateWalkFindsVisibleControlsInSubBars)
{
    RibbonHarness h;
    RibbonTab* tab = h.ribbon->insertTab(0, QStringLiteral("Main"));
    RibbonGroup* group = tab->addGroup(QStringLiteral("Discount/MarkUp"), 5103);
    RibbonControl* popup = group->addControl(ControlKind::ButtonPopup, 5231, QStringLiteral("Get from Price List"));
    RibbonControl* inner = popup->commandBar()->addControl(ControlKind::Button, 5226, QStringLiteral("cena_rozn_sprav"));
    // By default the search goes down into sub-bars. With the third argument false it stays out of
    // them, and the same id is not found.
    EXPECT_EQ(h.ribbon->findControl(5226), inner);
    EXPECT_EQ(h.ribbon->findControl(5226, false, false), nullptr);
    // The inner control itself stays visible. With the second argument true it is still not found,
    // because the pop-up that leads to it is hidden.
    popup->setVisible(false);
    EXPECT_EQ(h.ribbon->findControl(5226, true), nullptr);
    // Now the pop-up is visible again but its group is hidden, so the search for visible controls
    // fails one level higher. With the second argument false the hidden group does not matter.
    group->setVisible(false);
    popup->setVisible(true);
    EXPECT_EQ(h.ribbon->findControl(5231, true), nullptr);
    EXPECT_EQ(h.ribbon->findControl(5231, false), popup);
}

TEST(RibbonControls, GalleryDropDownSharesItsItemsAndDeliversTheChosenItem)
{
    RibbonHarness h;
    RibbonGroup* styles = h.ribbon->insertTab(0, QStringLiteral("Report View"))->addGroup(QStringLiteral("Styles"), 5064);
    GalleryItems* items = h.bars->galleryItems(5065);
    // The item size decides the layout checked below: 235 / 72 gives three columns, and the height
    // of 170 / 56 gives three rows in the drop-down.
    items->setItemSize(QSize(72, 56));
    for (int id = 0; id < 12; ++id)
        items->addItem(id, QStringLiteral("Style %1").arg(id));
    RibbonControl* inRibbon = styles->addControl(ControlKind::Gallery, 5065, QStringLiteral("Styles"));
    inRibbon->setItems(items);
    inRibbon->setWidth(235);
    CommandBar* dropDown = h.bars->addCommandBar(QStringLiteral("Styles"), BarPosition::Popup);
    // The bar given to the gallery is what its drop-down part opens. It holds a second gallery
    // control with the same id and a button under it.
    inRibbon->setCommandBar(dropDown);
    RibbonControl* inMenu = dropDown->addControl(ControlKind::Gallery, 5065, QStringLiteral("Styles"));
    // Asked for again by id and not through the variable, so the test also shows that the same id
    // leads to the twelve items added above.
    inMenu->setItems(h.bars->galleryItems(5065));
    inMenu->setWidth(235);
    inMenu->setHeight(170);
    dropDown->addControl(ControlKind::Button, 0, QStringLiteral("Save Style"));
    h.show();

    auto* view = qobject_cast<GalleryView*>(h.viewOf(inRibbon));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->columns(), 3);
    // Five pixels from the bottom right corner lies the part of the gallery that opens the
    // drop-down, not an item.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 5, view->height() - 5));
    auto* menu = qobject_cast<PopupMenu*>(RibbonHarness::openMenu());
    ASSERT_NE(menu, nullptr);
    auto* dropView = menu->findChild<GalleryView*>();
    ASSERT_NE(dropView, nullptr);
    EXPECT_EQ(dropView->columns(), 3);
    EXPECT_EQ(dropView->visibleRows(), 3);
    // Item 8 is the last of the three by three items in view, so it can be clicked without
    // scrolling.
    QTest::mouseClick(dropView, Qt::LeftButton, {}, dropView->itemRect(8).center());
    RibbonHarness::closePopups();
    // Only the item chosen in the drop-down delivers the shared id, once; opening the drop-down
    // delivered nothing.
    EXPECT_EQ(h.delivered, QList<int>{5065});
    EXPECT_EQ(inMenu->selectedItem(), 8);
}

TEST(RibbonControls, HoveringReportsTheSelectedControl)
{
    RibbonHarness h;
    RibbonGroup* group = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("G"), 1);
    RibbonControl* approve = group->addControl(ControlKind::Button, 52, QStringLiteral("Approve"));
    QList<RibbonControl*> selected;
    QObject::connect(h.bars, &CommandBars::controlSelected, h.bars,
                     [&](RibbonControl* control) { selected.append(control); });
    h.show();
    QWidget* view = h.viewOf(approve);
    ASSERT_NE(view, nullptr);
    QTest::mouseMove(view, view->rect().center());
    // The leave event is sent by hand, so the result does not depend on where the real pointer is.
    // Leaving is reported as a null control, which tells a listener that nothing is selected any
    // more.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(selected, (QList<RibbonControl*>{approve, nullptr}));
}

} // namespace

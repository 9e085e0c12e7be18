// Builds a ribbon with a tab of every kind of control, the way the main window carries it,
// and grabs it to PNG files in the temporary folder for a person to look at.

#include "ribbon_harness.h"

#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/gallery_items.h"
#include "platform/ribbon/menu_create.h"
#include "platform/ribbon/ribbon_tooltip.h"

#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

// Draws a small sample for a gallery item: an accent band over five rows that alternate between
// grey and a light accent. Rows start every 7 pixels, at y = 15, 22, 29, 36 and 43, and are 5
// high, so the last one ends at 47, inside the 52-pixel height.
QPixmap stylePicture(QColor accent)
{
    QPixmap pm(68, 52);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.fillRect(QRect(4, 4, 60, 8), accent);
    for (int row = 0; row < 5; ++row)
        p.fillRect(QRect(4, 15 + row * 7, 60, 5), row % 2 ? accent.lighter(170) : QColor(0xf4, 0xf4, 0xf4));
    p.setPen(accent.darker(130));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height.
    // Without the adjustment the right and bottom edges would fall outside the pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

void addQuickAccess(RibbonBar& ribbon)
{
    // The first element spells out std::pair so that the type of the braced list can be deduced;
    // the other elements are then converted to that pair type.
    for (auto [id, caption] : {std::pair{103, "Inventory Reestr"}, {52, "Approve"}, {53, "RollBack"}})
        ribbon.quickAccessControls()->addControl(ControlKind::Button, id, QString::fromLatin1(caption));
}

// Fills the ribbon for the pictures. The tests below rely on positions set here: Main is tab 0
// with Inventory Reestr as the first control of its first group, Options is the first tab-row
// control, and Editor is third from the end. Inserting or moving tabs or controls means checking
// those indexes.
void addTabs(RibbonBar& ribbon, CommandBars& bars, QLineEdit* pageNumber)
{
    RibbonTab* main = ribbon.insertTab(0, QStringLiteral("Main"));
    RibbonGroup* general = main->addGroup(QStringLiteral("General"), 5106);
    RibbonControl* reestr = general->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
    // The tooltip picture is taken of this control, so it gets both a title and a description.
    reestr->setToolTipTitle(QStringLiteral("Inventory Reestr"));
    reestr->setDescription(QStringLiteral("Show the stock register of every department"));
    general->addControl(ControlKind::Button, 30, QStringLiteral("Full Document List"));
    general->addControl(ControlKind::Button, 36, QStringLiteral("Settlements"));

    RibbonGroup* kinds = main->addGroup(QStringLiteral("Every Kind"), 5043);
    kinds->addControl(ControlKind::Button, 52, QStringLiteral("Approve"));
    // The menu test finds this control by id 500 and opens its sub-bar, so it needs at least one
    // entry to show.
    RibbonControl* create = kinds->addControl(ControlKind::Popup, 500, QStringLiteral("New"));
    create->commandBar()->addControl(ControlKind::Button, 1, QStringLiteral("New Purchase Invoice"));
    create->commandBar()->addControl(ControlKind::Button, 3, QStringLiteral("New Sales Invoice"));
    kinds->addControl(ControlKind::ButtonPopup, 89, QStringLiteral("Printer Select"))
        ->commandBar()->addControl(ControlKind::Button, 120, QStringLiteral("Office Printer"));
    RibbonControl* onePage = kinds->addControl(ControlKind::SplitButton, 303, QStringLiteral("One Page"));
    onePage->setBeginGroup(true);
    onePage->commandBar()->addControl(ControlKind::Button, 304, QStringLiteral("Two Pages"));
    kinds->addControl(ControlKind::CheckBox, 206, QStringLiteral("Table of Content"))->setChecked(true);
    kinds->addControl(ControlKind::RadioButton, 5221, QStringLiteral("Round to 0.1"))->setChecked(true);
    kinds->addControl(ControlKind::Label, 0, QStringLiteral("Rounding"));
    RibbonControl* zoom = kinds->addControl(ControlKind::ComboBox, 306, QStringLiteral("Zoom"));
    zoom->setBeginGroup(true);
    zoom->setWidth(90);
    for (const char* item : {"Whole Page", "Page Width", "100%", "75%"})
        zoom->addListItem(QString::fromLatin1(item));
    zoom->setText(QStringLiteral("100%"));
    RibbonControl* percent = kinds->addControl(ControlKind::Edit, 5201, QStringLiteral("Percent Value, %"));
    percent->setWidth(60);
    percent->setText(QStringLiteral("0"));
    RibbonControl* page = kinds->addControl(ControlKind::Custom, 595, QStringLiteral("Page Number"));
    // The caller creates this line edit as a child of the window, and the control hosts that
    // existing widget instead of making one of its own.
    page->setHostedWidget(pageNumber);
    page->setWidth(50);

    RibbonGroup* clipboard = main->addGroup(QStringLiteral("Clipboard"), 5044);
    clipboard->addControl(ControlKind::Button, 5161, QStringLiteral("Paste"));
    clipboard->addControl(ControlKind::Button, 302, QStringLiteral("Copy"));
    clipboard->addControl(ControlKind::Button, 5167, QStringLiteral("Cut"));
    clipboard->setOptionButtonVisible(true);

    RibbonGroup* flags = main->addGroup(QStringLiteral("Flags"), 5045);
    // With grouping on, the buttons show small, and the group start on Yellow Flag splits the four
    // into two pairs: red and green, then yellow and none.
    flags->setControlsGrouping(true);
    flags->addControl(ControlKind::Button, 108, QStringLiteral("Red Flag"));
    flags->addControl(ControlKind::Button, 106, QStringLiteral("Green Flag"));
    flags->addControl(ControlKind::Button, 107, QStringLiteral("Yellow Flag"))->setBeginGroup(true);
    flags->addControl(ControlKind::Button, 105, QStringLiteral("No Flag"));

    RibbonGroup* styles = main->addGroup(QStringLiteral("Styles"), 5064);
    // The item list comes from the command bars by id and is handed to the gallery control further
    // down, which uses the same id, 5065.
    GalleryItems* items = bars.galleryItems(5065);
    const QColor accents[] = {QColor(0x70, 0x70, 0x70), QColor(0x4f, 0x81, 0xbd), QColor(0xc0, 0x50, 0x4d),
                              QColor(0x9b, 0xbb, 0x59), QColor(0x80, 0x64, 0xa2), QColor(0xf7, 0x96, 0x46)};
    // The loop index serves as item id, caption number and index into accents, so the bound has to
    // match the six colours.
    for (int i = 0; i < 6; ++i) {
        items->addItem(i, QStringLiteral("Light Fill - Accent %1").arg(i));
        items->setPicture(i, stylePicture(accents[i]));
    }
    RibbonControl* gallery = styles->addControl(ControlKind::Gallery, 5065, QStringLiteral("Styles"));
    gallery->setItems(items);
    gallery->setWidth(235);

    ribbon.insertTab(5000, QStringLiteral("Creating"));
    ribbon.insertTab(5020, QStringLiteral("Lists"));
    ribbon.insertTab(5040, QStringLiteral("Actions"));
    // The layout test reaches this control as control(0) of the tab row. Its id would not do,
    // since the Styles popup below and the Rounding label also use 0.
    RibbonControl* options = ribbon.controls()->addControl(ControlKind::Popup, 0, QStringLiteral("Options"));
    options->setRightAligned(true);
    // A popup inside a popup, which gives the ribbon a second menu level.
    RibbonControl* stylesPopup = options->commandBar()->addControl(ControlKind::Popup, 0, QStringLiteral("Styles"));
    stylesPopup->commandBar()->addControl(ControlKind::Button, 700, QStringLiteral("Blue"));
    stylesPopup->commandBar()->addControl(ControlKind::Button, 701, QStringLiteral("Black"));
    stylesPopup->commandBar()->addControl(ControlKind::Button, 702, QStringLiteral("Aqua"));
    ribbon.controls()->addControl(ControlKind::Button, 5137, QStringLiteral("Help"))->setRightAligned(true);
    ribbon.insertTab(5126, QStringLiteral("Extended Features"));

    // Context tabs that windows add while they are active.
    for (const char* caption : {"Editor", "Tools"}) {
        // Using the current tab count as the position appends the tab, so Editor and Tools end up
        // next to each other in that order.
        RibbonTab* tab = ribbon.insertTab(ribbon.tabCount(), QString::fromLatin1(caption));
        tab->setContextCaption(QStringLiteral("Purchase Invoice"));
        tab->setContextColor(ContextColor::Blue);
    }
    // Report View is not inserted yet, so the last two tabs are Editor and Tools, and the count
    // minus 2 is Editor. Moving this below that insertion would pick Tools.
    RibbonTab* editor = ribbon.tab(ribbon.tabCount() - 2);
    RibbonGroup* newGroup = editor->addGroup(QStringLiteral("New"), 5101);
    newGroup->addControl(ControlKind::Button, 1002, QStringLiteral("Save"));
    newGroup->addControl(ControlKind::Button, 5403, QStringLiteral("Save and Close"));
    RibbonGroup* approveTools = editor->addGroup(QStringLiteral("Approve Tools"), 5102);
    // Ids 52 and 53 are also on the quick access bar, and 52 is in the Every Kind group too: one
    // command may have several controls.
    for (auto [id, caption] : {std::pair{5105, "Good Select"}, {52, "Approve"}, {64, "Approve as Fiscal"},
                               {53, "RollBack"}, {54, "Delete"}})
        approveTools->addControl(ControlKind::Button, id, QString::fromLatin1(caption));
    RibbonGroup* card = editor->addGroup(QStringLiteral("Actions"), 5401);
    for (auto [id, caption] : {std::pair{5404, "Save"}, {5405, "Save and Copy"}, {5406, "Save and New"},
                               {5407, "Copy"}, {5408, "Paste"}, {5411, "Scale"}})
        card->addControl(ControlKind::Button, id, QString::fromLatin1(caption));
    // The position is far beyond the number of tabs, so this tab lands at the end. That leaves
    // Editor third from the end, which is why the context picture selects tabCount() - 3.
    RibbonTab* report = ribbon.insertTab(5060, QStringLiteral("Report View"));
    report->setContextCaption(QStringLiteral("Reports"));
    report->setContextColor(2);
}

// Gives the application menu plain commands, a captioned section and two bottom buttons, so that
// one picture shows all of these parts together.
void addSystemMenu(RibbonBar& ribbon)
{
    CommandBar* menu = ribbon.addSystemButton()->commandBar();
    menu->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
    menu->addControl(ControlKind::Button, 5138, QStringLiteral("Create Database Reserve Copy"));
    menu->addControl(ControlKind::Button, 5139, QStringLiteral("Restore Database From Reserve Copy"));
    menu->addControl(ControlKind::Button, 5164, QStringLiteral("User Action Log"));
    menu->addListCaption(QStringLiteral("Recent Documents"))->setBeginGroup(true);
    menu->addBottomButton(76, QStringLiteral("Settings"));
    menu->addBottomButton(722, QStringLiteral("Exit"));
}

// The name is fixed, so each run overwrites the pictures of the run before. Nothing deletes the
// folder, since the pictures are meant to be opened after the test ends. mkpath also succeeds when
// the folder is already there.
QString lookFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("orv-ribbon-look"));
    QDir().mkpath(folder);
    return folder;
}

class RibbonLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.window->resize(1320, 400);
        // Created before the build because the tabs step passes it on. The window is its parent,
        // so it is freed even if the step never runs.
        pageNumber = new QLineEdit(QStringLiteral("1"), h.window.get());
        MenuFrameSite site{h.bars, h.workspace, {}};
        TestMenuHost services;
        // Errors are collected and not checked here. MenuCreate returns the ribbon even when a
        // step fails, so the assertion on its result would not notice; the first test checks this
        // list before it saves a picture.
        services.onError = [this](const QString& name, const QString& text) {
            errors << name + QStringLiteral(": ") + text;
        };
        MainRibbonSteps steps;
        steps.quickAccess = addQuickAccess;
        // Steps receive just the ribbon, so the lambda supplies the command bars and the line edit
        // that addTabs also needs.
        steps.tabs = [this](RibbonBar& ribbon) { addTabs(ribbon, *h.bars, pageNumber); };
        steps.systemMenu = addSystemMenu;
        ASSERT_EQ(orv::MenuCompiler::MenuCreate(site, services, steps), h.ribbon);
        for (const char* title : {"Stock Register", "Purchase Invoice 105"}) {
            // Made without a parent because addSubWindow wraps it in a sub-window that takes
            // ownership, and the workspace owns that in turn.
            auto* text = new QTextEdit;
            text->setPlainText(QString::fromLatin1(title));
            h.workspace->addSubWindow(text)->setWindowTitle(QString::fromLatin1(title));
            text->show();
        }
        // The pointer rests outside the ribbon, so no control shows as hovered in the pictures.
        QCursor::setPos(h.window->mapToGlobal(QPoint(700, 380)));
        h.show();
    }

    RibbonHarness h;
    QLineEdit* pageNumber = nullptr;
    QStringList errors;
};

TEST_F(RibbonLook, EveryKindOnOneTabInEachColourStyle)
{
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString folder = lookFolder();
    for (Look look : {Look::Blue, Look::Black, Look::Aqua}) {
        h.bars->setLook(look);
        // grab() draws the layout as it stands, so the ribbon is laid out for the new look and
        // pending events are handled before the picture is taken.
        h.ribbon->recalcLayout();
        QApplication::processEvents();
        const QImage shot = h.window->grab().toImage();
        // The look's name is part of the file name, which keeps the pictures of the loop from
        // overwriting one another.
        const QString file = QDir(folder).filePath(QStringLiteral("ribbon-%1.png").arg(lookName(look).toLower()));
        ASSERT_TRUE(shot.save(file)) << file.toStdString();
    }

    // A window's context tab, selected.
    h.ribbon->tab(h.ribbon->tabCount() - 3)->setSelected(true);
    QApplication::processEvents();
    ASSERT_TRUE(h.window->grab().save(QDir(folder).filePath(QStringLiteral("ribbon-context.png"))));
    // Main is selected again because the narrow picture is about its groups; Editor has fewer
    // controls to squeeze.
    h.ribbon->tab(0)->setSelected(true);

    // On a narrow window the groups at the right give up their large buttons first.
    h.window->resize(820, 400);
    QApplication::processEvents();
    ASSERT_TRUE(h.window->grab().save(QDir(folder).filePath(QStringLiteral("ribbon-narrow.png"))));
    // The full width is restored, and its events handled, before the position checks, so the
    // geometry they read belongs to 1320 pixels and not to 820.
    h.window->resize(1320, 400);
    QApplication::processEvents();

    // The tab-row controls stand at the right end, after every tab, context tabs included.
    const QRect lastTab = h.ribbon->tabRect(h.ribbon->tab(h.ribbon->tabCount() - 1));
    // Help has an id of its own and can be looked up by it; Options is taken by index. Both
    // widgets are checked for null before their positions are read.
    QWidget* help = h.ribbon->widgetOf(h.ribbon->findControl(5137));
    QWidget* options = h.ribbon->widgetOf(h.ribbon->controls()->control(0));
    ASSERT_NE(help, nullptr);
    ASSERT_NE(options, nullptr);
    EXPECT_GT(options->x(), lastTab.right());
    EXPECT_LT(options->x(), help->x());
    // QRect::right() is the last pixel inside the rectangle. In a ribbon 1320 wide, Help has to
    // reach at least pixel 1312, which leaves no more than 7 pixels free beside it.
    EXPECT_GE(help->geometry().right(), h.ribbon->width() - 8);
    // The workspace shows its child windows as tabs.
    EXPECT_EQ(h.workspace->viewMode(), QMdiArea::TabbedView);
}

TEST_F(RibbonLook, OpenMenusAndTooltip)
{
    const QString folder = lookFolder();
    ApplicationMenu* menu = h.ribbon->showSystemMenu();
    ASSERT_NE(menu, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(menu->grab().save(QDir(folder).filePath(QStringLiteral("application-menu.png"))));
    // Each menu or tip is closed once its picture is saved, so the next one is opened with nothing
    // left over it.
    menu->close();

    // This is Inventory Reestr, reached by position: first tab, first group, first control.
    RibbonControl* reestr = h.ribbon->tab(0)->group(0)->control(0);
    RibbonToolTip::showFor(*reestr, h.window->mapToGlobal(QPoint(80, 120)));
    // The visible tip is reached through current(), so it has to be checked and grabbed before
    // hideTip() is called.
    ASSERT_NE(RibbonToolTip::current(), nullptr);
    ASSERT_TRUE(RibbonToolTip::current()->grab().save(QDir(folder).filePath(QStringLiteral("tooltip.png"))));
    RibbonToolTip::hideTip();

    RibbonControl* create = h.ribbon->findControl(500);
    // The test depends on the menu opening without blocking. If it ran its own event loop, the
    // click would not return until the menu was closed, and there would be nothing left to grab.
    h.click(create);
    QMenu* popup = RibbonHarness::openMenu();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->grab().save(QDir(folder).filePath(QStringLiteral("popup.png"))));
    RibbonHarness::closePopups();
}

} // namespace

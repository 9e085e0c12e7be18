#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "catalog/gui/fake_goods_card.h"
#include "catalog/gui/goods_card_window.h"

#include "catalog/catalog_fixture.h"
#include "catalog/gui/category_drop_down.h"
#include "catalog/gui/recipes_page.h"
#include "catalog/selector_apply.h"
#include "commands/print_commands.h"
#include "db/value.h"
#include "exchange/gui/barcode_finder_window.h"
#include "lang/message_ids.h"
#include "session/global_params.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/grid_navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace orv::test {
namespace {

class GoodsCardWindowTest : public CatalogTest {
protected:
    std::unique_ptr<GoodsCardWindow> open(int tovar)
    {
        auto card = std::make_unique<GoodsCardWindow>(ctx(), links);
        card->useDialogs(dialogs);
        card->resize(1100, 760);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        card->LoadData(tovar);
        QCoreApplication::processEvents();
        return card;
    }
    HookedGoodsCardLinks links;
    HookedGoodsCardDialogs dialogs;
    QVariant stored(int tovar, const char* column)
    {
        return scalar(QStringLiteral("select %1 from tovar where tovar_number = ?").arg(QLatin1String(column)), {tovar});
    }
};

// The type decides the third tab; a job refused for a received item keeps the stored type and
// its tabs.
TEST_P(GoodsCardWindowTest, TheTabsFollowTheTypeAndAJobIsGuarded)
{
    auto card = open(greenTea);
    auto* type = card->findChild<QComboBox*>(QStringLiteral("TovarType_list"));
    const QStringList four{QStringLiteral("More Details"), QStringLiteral("Rests by Departments"), QStringLiteral("Weight, Volume, Tare"),
                           QStringLiteral("Picture")};
    EXPECT_EQ(card->tabCaptions(), four);
    type->setCurrentIndex(1);
    EXPECT_EQ(card->tabCaptions().value(2), QStringLiteral("Production Details"));
    card->tabBar()->setCurrentIndex(2);
    EXPECT_EQ(card->recipesPage()->recipeList()->count(), 1);   // the first recipe, made on the page
    type->setCurrentIndex(0);
    EXPECT_EQ(card->tabCaptions(), four);

    const int reestr = scalar(QStringLiteral("select min(reestr_number) from reestr where tovar_number = ?"), {greenTea}).toInt();
    insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"), {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_type"), 1}});
    ui().clear();
    type->setCurrentIndex(2);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoodsWithPurchasesNotJob});
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(card->tabCaptions(), four);
}

// The drop-down tree chooses a category into the path box (OK on the root is refused), renames
// a category for a user with the catalogue right only, and adds one under the selected node.
TEST_P(GoodsCardWindowTest, TheCategoryTreeChoosesRenamesAndAdds)
{
    auto card = open(bread);
    card->tree_drop_Click();
    CategoryDropDown* drop = card->categoryDropDown();
    ASSERT_TRUE(drop->isVisible());
    QTreeWidget* tree = drop->tree();
    EXPECT_EQ(keyOf(tree->currentItem()), katKey(food));

    tree->setCurrentItem(nodeOfKey(*tree, QStringLiteral("a0")));
    ui().clear();
    drop->btnTreeOk_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ChooseCategoryNotRoot});
    EXPECT_TRUE(drop->isVisible());

    tree->setCurrentItem(nodeOfKey(*tree, katKey(green)));
    drop->btnTreeOk_Click();
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(card->katPathText(), QStringLiteral("All Categories\\Drinks\\Tea\\Green"));
    ASSERT_TRUE(card->SaveTovarData());
    EXPECT_EQ(stored(bread, "kat_number").toInt(), green);

    // Renaming: refused without the catalogue right, done with it.
    const auto rename = [&](const QString& text) {
        card->tree_drop_Click();
        if (!drop->isVisible())
            card->tree_drop_Click();
        tree->setCurrentItem(nodeOfKey(*tree, katKey(tea)));
        drop->editSelectedLabel();
        tree->currentItem()->setText(0, text);
        QCoreApplication::processEvents();
    };
    db().execute(QStringLiteral("update \"user\" set tovar_sprav = 0 where user_number = ?"), {ctx().activeUser()});
    ui().clear();
    rename(QStringLiteral("Teas"));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditGoods});
    EXPECT_EQ(path(green), QStringLiteral("\\Drinks\\Tea\\Green"));
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Tea"));
    db().execute(QStringLiteral("update \"user\" set tovar_sprav = 1 where user_number = ?"), {ctx().activeUser()});
    rename(QStringLiteral("Teas"));
    EXPECT_EQ(path(green), QStringLiteral("\\Drinks\\Teas\\Green"));

    // A new category under the selected one; going to it is asked.
    drop->askName = [](const QString&) { return std::optional<QString>(QStringLiteral("Herbal")); };
    ui().answers.enqueue(vbOK);
    drop->btnNewKat_Click();
    const int herbal = scalar(QStringLiteral("select kat_number from kat where kat_name = 'Herbal'")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("select top_kat from kat where kat_number = ?"), {herbal}).toInt(), tea);
    EXPECT_EQ(keyOf(tree->currentItem()), katKey(herbal));
}

// Reset gives the workstation's default style; a picture keeps the box's height and takes its
// proportions, and Clear asks first; a video link that is not a web address is refused, an
// empty one does nothing.
TEST_P(GoodsCardWindowTest, StylePictureAndVideoLink)
{
    auto card = open(bread);
    QFont chosen = card->nameBox()->font();
    chosen.setFamily(QStringLiteral("Courier"));
    chosen.setBold(true);
    dialogs.onFont = [&](const QFont&, const QString&) { return std::optional<QFont>(chosen); };
    card->ChangeTovarFont_Click();
    EXPECT_TRUE(card->nameBox()->font().bold());
    dialogs.onColor = [](const QColor&, const QString&) { return std::optional<QColor>(QColor(0, 0, 255)); };
    card->ChangeBackColor_Click();
    EXPECT_EQ(card->nameBox()->palette().color(QPalette::Base), QColor(0, 0, 255));
    card->ResetToDefault_Click();
    EXPECT_FALSE(card->nameBox()->font().bold());
    EXPECT_EQ(card->nameBox()->font().pointSizeF(), 8);
    ASSERT_TRUE(card->SaveTovarData());
    EXPECT_EQ(stored(bread, "tovar_backcolor").toLongLong(), qint64(NameStyle::kWindow));
    EXPECT_EQ(stored(bread, "tovar_font_bold").toInt(), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wide.png"));
    QImage wide(1200, 400, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    ASSERT_TRUE(wide.save(file));
    QString filter;
    dialogs.onFile = [&](const QString&, const QString& offered) {
        filter = offered;
        return file;
    };
    card->resize(1500, 760);   // room for the wide picture
    QCoreApplication::processEvents();
    card->btnOpen_Click();
    // The dialog offers every kind of picture the card names, the Windows metafiles among them.
    for (const char* kind : {"*.bmp", "*.gif", "*.jpg", "*.jpeg", "*.png", "*.tif", "*.wmf", "*.emf"})
        EXPECT_TRUE(filter.contains(QLatin1String(kind))) << kind << " in " << filter.toStdString();
    QLabel* image = card->pictureBox();
    EXPECT_EQ(image->width(), 3 * image->height());
    ui().clear();
    ui().answers.enqueue(vbCancel);
    card->btnClear_Click();
    EXPECT_FALSE(image->pixmap().isNull());
    ui().answers.enqueue(vbOK);
    card->btnClear_Click();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ClearPictureQuestion, Msg::ClearPictureQuestion}));
    EXPECT_TRUE(image->pixmap().isNull());

    QList<QUrl> opened;
    dialogs.onUrl = [&](const QUrl& url) { return opened << url, true; };
    auto* link = card->findChild<QLineEdit*>(QStringLiteral("txtVideoHyperlink"));
    ui().clear();
    for (const char* refused : {"/usr/bin/xterm", "file:///etc/passwd", "javascript:alert(1)"}) {
        link->setText(QLatin1String(refused));
        card->btnShowVideo_Click();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ui().numbers(), QList<int>(3, Msg::VideoLinkRefused));
    // An empty link box opens nothing and says nothing.
    ui().clear();
    for (const char* empty : {"", "   "}) {
        link->setText(QLatin1String(empty));
        card->btnShowVideo_Click();
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
    link->setText(QStringLiteral("https://video.example/watch?v=1"));
    card->btnShowVideo_Click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://video.example/watch?v=1"))});
}

// In franchise mode an item the service sent has its name, category button and unit list
// locked; the next item loaded, not sent, has them editable again. Off franchise mode nothing
// is locked.
TEST_P(GoodsCardWindowTest, FranchiseItemsKeepTheirNameCategoryAndUnit)
{
    db().execute(QStringLiteral("update tovar set franch_top_id = 5 where tovar_number = ?"), {bread});
    auto card = open(bread);
    auto* drop = card->findChild<QPushButton*>(QStringLiteral("tree_drop"));
    auto* unit = card->findChild<QComboBox*>(QStringLiteral("uom_list"));
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(card->nameBox()->isReadOnly());
    setParam(QStringLiteral("UseFranchiseService"), ParamBool, true);
    for (const auto& [item, locked] : {std::pair{bread, true}, std::pair{greenTea, false}, std::pair{bread, true}}) {
        card->LoadData(item);
        EXPECT_EQ(card->nameBox()->isReadOnly(), locked) << item;
        EXPECT_EQ(drop->isEnabled(), !locked) << item;
        EXPECT_EQ(unit->isEnabled(), !locked) << item;
    }
    card->tree_drop_Click();
    EXPECT_FALSE(card->categoryDropDown()->isVisible());
}

// A picture kept only as a file path shows from that file; the main currency's name stands
// beside the last self-cost; a unit added elsewhere and the stored tax group show when the
// card is activated again, the unit chosen kept.
TEST_P(GoodsCardWindowTest, PicturePathCurrencyAndListsOnActivation)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bread.png"));
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::darkYellow);
    ASSERT_TRUE(square.save(file));
    db().execute(QStringLiteral("update tovar set tov_picture = ?, image1 = null, fiscal_group_number = 2 where tovar_number = ?"), {file, bread});
    setParam(QStringLiteral("money_name"), ParamText, QStringLiteral("UAH"));
    auto card = open(bread);
    EXPECT_FALSE(card->pictureBox()->pixmap().isNull());
    EXPECT_EQ(card->pictureBox()->toolTip(), file);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("money_name"))->text(), QStringLiteral("UAH"));

    auto* unit = card->findChild<QComboBox*>(QStringLiteral("uom_list"));
    auto* tax = card->findChild<QComboBox*>(QStringLiteral("cmbTaxGroup"));
    EXPECT_EQ(tax->currentIndex(), 2);
    const int boxes = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("box")}});
    EXPECT_EQ(unit->findData(boxes), -1);
    unit->setCurrentIndex(unit->findData(kg));
    tax->setCurrentIndex(4);
    card->Form_Activate();
    ASSERT_GE(unit->findData(boxes), 0);
    EXPECT_EQ(unit->currentData().toInt(), kg);
    EXPECT_EQ(tax->currentIndex(), 4);
    ASSERT_TRUE(card->SaveTovarData());
    EXPECT_EQ(stored(bread, "izmer_number").toInt(), kg);
    EXPECT_EQ(stored(bread, "fiscal_group_number").toInt(), 4);
}

// A higher card shares the extra height between the price table and the barcode list with the
// comment; it is never made smaller than its minimum.
TEST_P(GoodsCardWindowTest, ExtraHeightIsSharedByThePricesAndTheBarcodes)
{
    auto card = open(bread);
    auto* comment = card->findChild<QWidget*>(QStringLiteral("comment"));
    const int prices = card->priceTable()->height();
    const int codes = card->barcodeList()->height();
    const int notes = comment->height();
    card->resize(card->width(), card->height() + 300);
    QCoreApplication::processEvents();
    const int pricesGrew = card->priceTable()->height() - prices;
    const int lowerGrew = card->barcodeList()->height() - codes;
    EXPECT_GT(pricesGrew, 60);
    EXPECT_GT(lowerGrew, 60);
    EXPECT_GT(comment->height(), notes);
    EXPECT_LT(std::abs(pricesGrew - lowerGrew), 160);
    card->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(card->size(), QSize(7400 / 15, 6990 / 15));
}

// Under the price table and under the barcode list stands each one's navigator bar. The price
// bar walks the fifteen levels and adds none; the barcode bar's New Record puts the cursor on
// the new-row line, where a code typed is stored with its row, and its find box finds a code.
TEST_P(GoodsCardWindowTest, ThePricesAndTheBarcodesHaveTheirNavigatorBars)
{
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
           {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4820000000024")}});
    auto card = open(bread);
    const auto barOf = [&](const char* frame) -> QToolBar* {
        auto* holder = card->findChild<QWidget*>(QLatin1String(frame));
        return holder ? holder->findChild<QToolBar*>(QStringLiteral("NavigatorBar")) : nullptr;
    };
    const auto click = [](QToolBar& bar, QAction* action) {
        ASSERT_NE(action, nullptr);
        QWidget* button = bar.widgetForAction(action);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const struct {
        const char* frame;
        DataGrid* grid;
    } bars[] = {{"CommandBarsFrame2", card->priceTable()}, {"CommandBarsFrame1", card->barcodeList()}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.frame);
        QToolBar* bar = barOf(b.frame);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        // Right under its grid, at its left edge.
        const QRect grid(b.grid->mapTo(card.get(), QPoint(0, 0)), b.grid->size());
        const QPoint at = bar->mapTo(card.get(), QPoint(0, 0));
        EXPECT_GE(at.y(), grid.bottom());
        EXPECT_LT(at.y(), grid.bottom() + 12);
        EXPECT_NEAR(at.x(), grid.left(), 4);
    }

    QToolBar& priceBar = *barOf("CommandBarsFrame2");
    GridNavigator& prices = *card->priceNavigator();
    ASSERT_NO_FATAL_FAILURE(click(priceBar, prices.action(NavigatorCommand::MoveLast)));
    EXPECT_EQ(card->priceTable()->row(), PriceTable::kLevels - 1);
    EXPECT_EQ(prices.recordNumberBox()->text(), QString::number(PriceTable::kLevels));
    ASSERT_NO_FATAL_FAILURE(click(priceBar, prices.action(NavigatorCommand::MovePrevious)));
    EXPECT_EQ(card->priceTable()->row(), PriceTable::kLevels - 2);
    EXPECT_FALSE(prices.action(NavigatorCommand::NewRecord)->isEnabled());
    EXPECT_EQ(card->priceTable()->recordRowCount(), PriceTable::kLevels);

    QToolBar& codeBar = *barOf("CommandBarsFrame1");
    GridNavigator& codes = *card->barcodeNavigator();
    DataGrid& list = *card->barcodeList();
    ASSERT_NO_FATAL_FAILURE(click(codeBar, codes.action(NavigatorCommand::NewRecord)));
    ASSERT_TRUE(list.isAddNewRow(list.row()));
    list.setFocus();
    list.setCol(list.indexOf(list.columnByField(QStringLiteral("tovar_bar_code"))));
    // Each key to whatever has the keyboard: the first one opens the cell's editor.
    for (const QChar c : QStringLiteral("4820000000031"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(click(codeBar, codes.action(NavigatorCommand::MoveFirst)));
    EXPECT_EQ(count(QStringLiteral("tovar_code"), QStringLiteral("tovar_number = ? and tovar_bar_code = '4820000000031'"), {bread}), 1);
    EXPECT_EQ(list.row(), 0);
    codes.findBox()->setFocus();
    QTest::keyClicks(codes.findBox(), QStringLiteral("4820000000031"));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.fieldValue(list.row(), QStringLiteral("tovar_bar_code")).toString(), QStringLiteral("4820000000031"));
    EXPECT_TRUE(ui().messages.isEmpty()) << ::testing::PrintToString(ui().numbers());

    // Loaded again, the workstation's table holds the fifteen levels once.
    card->LoadData(bread);
    EXPECT_EQ(ctx().local(LocalDatabase::Lp).scalar(QStringLiteral("select count(*) from tovar_price_tmp")).toInt(), PriceTable::kLevels);
}

// The rests grid's columns as the user left them (one hidden, one wider) are stored when the
// program ends, not when only the card is closed, and are there at the next run.
TEST_P(GoodsCardWindowTest, TheGridsColumnsAreKeptFromOneRunToTheNext)
{
    const auto restsOf = [](GoodsCardWindow& card) { return card.findChild<DataGrid*>(QStringLiteral("RestsByPointList")); };
    {
        auto card = open(bread);
        DataGrid* rests = restsOf(*card);
        ASSERT_NE(rests, nullptr);
        rests->columnByField(QStringLiteral("kol_min"))->setVisible(false);
        rests->columnByField(QStringLiteral("name_point"))->setWidth(211);
        card->close();
        auto other = open(bread);
        EXPECT_TRUE(restsOf(*other)->columnByField(QStringLiteral("kol_min"))->visible()) << "closing the card alone stores nothing";
        card->unloadWithProgram();
        card->close();
    }
    auto card = open(bread);
    auto* rests = card->findChild<DataGrid*>(QStringLiteral("RestsByPointList"));
    ASSERT_NE(rests, nullptr);
    EXPECT_FALSE(rests->columnByField(QStringLiteral("kol_min"))->visible());
    EXPECT_TRUE(rests->columnByField(QStringLiteral("kol"))->visible());
    EXPECT_NEAR(rests->columnByField(QStringLiteral("name_point"))->width(), 211, 1);
}

// Closing hides the card and drops what was not saved, asking nothing; the next opening shows
// the same window with the item as stored, on its first tab.
TEST_P(GoodsCardWindowTest, ClosingHidesTheCardAndDropsItsEdits)
{
    QMdiArea area;
    area.resize(1200, 800);
    auto* card = new GoodsCardWindow(ctx(), links);
    QMdiSubWindow* frame = area.addSubWindow(card);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const auto openOn = [&](int tovar) {
        frame->show();
        area.setActiveSubWindow(frame);
        card->LoadData(tovar);
        QCoreApplication::processEvents();
    };
    openOn(bread);
    QPointer<GoodsCardWindow> alive(card);
    card->nameBox()->setText(QStringLiteral("Typed and never saved"));
    card->tabBar()->setCurrentIndex(1);
    ui().clear();
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(ui().numbers().isEmpty());
    EXPECT_TRUE(frame->isHidden());
    ASSERT_TRUE(alive);
    EXPECT_FALSE(card->model().loaded());
    EXPECT_EQ(stored(bread, "tovar_name").toString(), QStringLiteral("Bread"));

    openOn(bread);
    EXPECT_EQ(card->nameBox()->text(), QStringLiteral("Bread"));
    EXPECT_EQ(card->tabBar()->currentIndex(), 0);

    // With the program the card goes.
    card->unloadWithProgram();
    EXPECT_TRUE(frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// Coming back to the card puts the focus where it was; the price table is editing its cell
// again when its cell editor had it. Loading an item forgets the control.
TEST_P(GoodsCardWindowTest, ComingBackPutsTheFocusWhereItWas)
{
    QMdiArea area;
    area.resize(1200, 800);
    auto* card = new GoodsCardWindow(ctx(), links);
    QMdiSubWindow* frame = area.addSubWindow(card);
    auto* other = new QLineEdit;
    QMdiSubWindow* otherFrame = area.addSubWindow(other);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(frame);
    card->LoadData(bread);
    QCoreApplication::processEvents();
    const auto leaveAndComeBack = [&] {
        other->setFocus();
        area.setActiveSubWindow(otherFrame);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        area.setActiveSubWindow(frame);
        QCoreApplication::processEvents();
    };

    DataGrid* prices = card->priceTable();
    // An open cell editor is the widget of the current cell.
    const auto editingCell = [prices] { return prices->indexWidget(prices->currentIndex()) != nullptr; };
    prices->setFocus();
    prices->setRowCol(1, 2);
    prices->setEditActive(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(editingCell());
    // The editor lets go of its cell once it has lost the focus (on some desktops only when it
    // is told so); coming back opens it again.
    QPointer<QWidget> editor = prices->indexWidget(prices->currentIndex());
    other->setFocus();
    area.setActiveSubWindow(otherFrame);
    QCoreApplication::processEvents();
    if (editingCell() && editor) {
        QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(editor, &lost);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editingCell());
    area.setActiveSubWindow(frame);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editingCell());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(prices->isAncestorOf(QApplication::focusWidget()));

    auto* articul = card->findChild<QLineEdit*>(QStringLiteral("articul"));
    ASSERT_NE(articul, nullptr);
    articul->setFocus();
    leaveAndComeBack();
    EXPECT_EQ(QApplication::focusWidget(), articul);

    // An opening shows the card and then loads the item, which forgets the control: the name
    // box has the focus.
    other->setFocus();
    area.setActiveSubWindow(otherFrame);
    QCoreApplication::processEvents();
    area.setActiveSubWindow(frame);
    card->LoadData(bread);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), card->nameBox());
}

// The linked tare from the selector: a link leading back to the item is refused with 450 and
// leaves no link; "X" empties the link and both ratios.
TEST_P(GoodsCardWindowTest, TheLinkedTareIsChosenRefusedAndCleared)
{
    db().execute(QStringLiteral("update tovar set tara1_number = ? where tovar_number = ?"), {blackTea, greenTea});
    auto card = open(blackTea);
    int pick = 0;
    // The selector's Apply with the picked item as its current row, nothing selected.
    links.onSelector = [&] {
        GoodsSelectorTarget* target = card->goodsSelectorTarget();
        ASSERT_NE(target, nullptr);
        SelectorList list;
        list.exists = list.open = true;
        list.rowCount = 3;
        list.currentTovar = pick;
        EXPECT_EQ(ApplyGoods(ctx(), list, target), ApplyResult::Closes);
    };
    auto* name = card->findChild<QLineEdit*>(QStringLiteral("LinkTare1"));
    ui().clear();
    pick = greenTea;   // green tea's stored tare is black tea: a cycle
    card->Tare1SelectBtn_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::TareLinkCycle});
    EXPECT_EQ(card->tare1Number(), 0);
    pick = bread;
    card->Tare1SelectBtn_Click();
    EXPECT_EQ(card->tare1Number(), bread);
    EXPECT_EQ(name->text(), QStringLiteral("Bread"));
    EXPECT_EQ(card->goodsSelectorTarget(), nullptr);
    card->findChild<QLineEdit*>(QStringLiteral("kol_osn1"))->setText(QStringLiteral("6"));
    ASSERT_TRUE(card->SaveTovarData());
    EXPECT_EQ(stored(blackTea, "tara1_number").toInt(), bread);
    EXPECT_DOUBLE_EQ(stored(blackTea, "kol_osn1").toDouble(), 6);
    card->ListTara1ClearBtn_Click();
    EXPECT_TRUE(name->text().isEmpty());
    ASSERT_TRUE(card->SaveTovarData());
    EXPECT_EQ(stored(blackTea, "tara1_number").toInt(), 0);
    EXPECT_DOUBLE_EQ(stored(blackTea, "kol_osn1").toDouble(), 0);
}

// Copied price rules go onto another card through the clipboard; a barcode row is deleted
// after a question; the label prints only a stored item, asking the report engine for its own
// item, and says "not available yet" when there is no report engine.
// The name chosen in the barcode finder becomes the card's name, selected whole; closing the
// finder without a choice leaves the name as it was.
TEST_P(GoodsCardWindowTest, TheNameFoundByBarcodeBecomesTheCardsName)
{
    auto card = open(bread);
    const QString before = card->nameBox()->text();
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        bool driven = false;
        QTimer::singleShot(50, [&] {
            auto* finder = qobject_cast<BarcodeFinderWindow*>(QApplication::activeModalWidget());
            if (!finder)
                return;
            driven = true;
            if (!choose) {
                finder->reject();
                return;
            }
            finder->lstGoodsItems()->addItem(QStringLiteral("Rye bread 500 g"));
            finder->lstGoodsItems()->setCurrentRow(0);
            emit finder->lstGoodsItems()->itemDoubleClicked(finder->lstGoodsItems()->item(0));
        });
        card->SearchByBarcode();
        ASSERT_TRUE(driven) << "the barcode finder did not open";
        EXPECT_EQ(card->nameBox()->text(), choose ? QStringLiteral("Rye bread 500 g") : before);
        if (choose) {
            EXPECT_EQ(card->nameBox()->selectedText(), QStringLiteral("Rye bread 500 g"));
        }
    }
    EXPECT_EQ(stored(bread, "tovar_name").toString(), before);   // stored by the save only
}

TEST_P(GoodsCardWindowTest, PricesCopyBarcodesDeleteAndLabelsPrintAfterTheSave)
{
    db().execute(QStringLiteral("update tovar set discount_markup = 1, discount_percent3 = 0.4, discount_calc_on3 = 1 where tovar_number = ?"), {greenTea});
    auto from = open(greenTea);
    from->btnPriceRuleCopy_Click();
    from.reset();
    auto card = open(bread);
    card->pastePriceRule(true);
    EXPECT_EQ(card->methodList()->currentIndex(), 1);
    EXPECT_EQ(card->priceTable()->cellText(2, 5).remove(QLatin1Char('%')).trimmed(), ctx().systemLocale().toString(40.0, 'f', 2));
    EXPECT_EQ(stored(bread, "discount_markup").toInt(), 0);   // stored by the save only

    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4820000000024")}});
    card->LoadData(bread);
    DataGrid* codes = card->barcodeList();
    ASSERT_EQ(codes->recordRowCount(), 1);
    // Delete on the row, as the clerk presses it.
    const auto pressDelete = [codes] {
        codes->setFocus();
        codes->setRowCol(0, codes->indexOf(codes->columnByField(QStringLiteral("tovar_bar_code"))));
        QTest::keyClick(codes, Qt::Key_Delete);
        QCoreApplication::processEvents();
    };
    ui().clear();
    ui().answers.enqueue(vbCancel);
    pressDelete();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteRecordQuestion});
    EXPECT_EQ(count(QStringLiteral("tovar_code"), QStringLiteral("tovar_number = ?"), {bread}), 1);
    ui().answers.enqueue(vbOK);
    pressDelete();
    EXPECT_EQ(count(QStringLiteral("tovar_code"), QStringLiteral("tovar_number = ?"), {bread}), 0);

    QList<ReportRequest> printed;
    links.onReport = [&](const ReportRequest& r) { printed << r; };
    card->nameBox()->setText(QStringLiteral("Green tea"));   // refused: the name is taken
    ui().clear();
    card->btnBarCodePrint_Click();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoodsNameTaken});
    card->nameBox()->setText(QStringLiteral("Rye bread"));
    card->btnBarCodePrint_Click();
    card->btnPriceShieldPrint_Click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0).number, 40);
    EXPECT_EQ(printed.at(1).number, 34);
    EXPECT_EQ(printed.at(0).filter, QStringLiteral("tovar_number=%1").arg(bread));
    EXPECT_EQ(stored(bread, "tovar_name").toString(), QStringLiteral("Rye bread"));
}

// A loaded item's name shows in its own style, and the next item loaded, styled by nothing,
// shows in the number box's font and the system's colours, not in the style of the one before;
// an item loaded over unsaved edits shows as stored, the edits dropped.
TEST_P(GoodsCardWindowTest, EachItemLoadedShowsItsOwnNameStyle)
{
    db().execute(QStringLiteral("update tovar set tovar_forecolor = 255, tovar_backcolor = 0, tovar_font_name = 'Courier', tovar_font_bold = 1, "
                                "tovar_font_size = 14 where tovar_number = ?"),
                 {bread});
    db().execute(QStringLiteral("update tovar set tovar_forecolor = 0, tovar_backcolor = null, tovar_font_name = null, tovar_font_bold = 1 "
                                "where tovar_number = ?"),
                 {greenTea});
    auto card = open(bread);
    QLineEdit* name = card->nameBox();
    auto* number = card->findChild<QLineEdit*>(QStringLiteral("tovar_number"));
    ASSERT_NE(number, nullptr);
    const QPalette plain = QApplication::palette(name);
    EXPECT_EQ(name->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(name->font().bold());
    name->setText(QStringLiteral("Typed and not saved"));
    card->LoadData(greenTea);
    QCoreApplication::processEvents();
    EXPECT_EQ(name->palette().color(QPalette::Text), plain.color(QPalette::Text));
    EXPECT_EQ(name->palette().color(QPalette::Base), plain.color(QPalette::Base));
    EXPECT_EQ(name->font().family(), number->font().family());
    EXPECT_EQ(name->font().bold(), number->font().bold());
    EXPECT_EQ(name->font().pointSizeF(), number->font().pointSizeF());
    card->LoadData(bread);
    QCoreApplication::processEvents();
    EXPECT_EQ(name->text(), stored(bread, "tovar_name").toString());
}

ORV_ON_BOTH_ENGINES(GoodsCardWindowTest);

} // namespace
} // namespace orv::test

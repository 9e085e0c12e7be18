// A walk through the goods catalogue in the assembled program, as a new user would go: the
// goods list, a new category, two goods dragged into it, a purchase invoice whose lines are
// picked from that category, an unused goods item deleted, a unit of measure added and a
// picture given to the new category.
#include "support/working_state_probe.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "catalog/gui/category_picture_editor.h"
#include "catalog/gui/fake_goods_card.h"
#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/category_drop_down.h"
#include "catalog/gui/goods_list_window.h"
#include "catalog/gui/job_points_page.h"
#include "catalog/gui/recipes_page.h"
#include "catalog/gui/tovar_selector.h"
#include "catalog/gui/uom_list.h"
#include "windowkit/dispatcher.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/ribbon_bar.h"
#include "session/global_params.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "ui/gui/category_tree.h"
#include "waybill/line_drag.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <functional>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

class CatalogWalkTest : public ShellTest {
protected:
    // The rows tests/scripts/seed_walk_data.sh gives a data folder, and an item nobody uses.
    void seed()
    {
        auto c = mainDb();
        for (const auto& [name, post] : {std::pair{"Main store", 0}, {"Branch", 0}, {"Supplier Ltd", 1}, {"Client Co", 1}})
            c->execute(QStringLiteral("insert into point(name_point, post) values (?, ?)"), {QString::fromLatin1(name), post});
        c->execute(QStringLiteral("insert into articl(articl_name, act_pass) values ('Goods', 0)"));
        for (const auto& [name, price] : {std::pair{"Milk 1 l", 40}, {"Bread", 20}, {"Old sample", 5}})
            c->execute(QStringLiteral("insert into tovar(tovar_name, cena_rozn_sprav) values (?, ?)"), {QString::fromLatin1(name), price});
        m_store = c->scalar(QStringLiteral("select point_number from point where name_point = 'Main store'")).toInt();
    }
    // Every document right at the two departments for the user who logged in, and the
    // catalogue right.
    void grantRights(int user)
    {
        auto c = mainDb();
        QList<int> points;
        for (const char* point : {"Main store", "Branch"})
            points << c->scalar(QStringLiteral("select point_number from point where name_point = ?"), {QString::fromLatin1(point)}).toInt();
        grantAllRights(user, points);
        c->execute(QStringLiteral("update \"user\" set tovar_sprav = 1 where user_number = ?"), {user});
    }
    // The program started and shown, the user given the rights, the store current.
    void start(MainWindow& w, Run& run)
    {
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
        grantRights(run.ctx.activeUser());
        w.resize(1280, 800);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        run.ctx.setActivePointNumber(m_store);
    }
    int goodsNumber(const char* name)
    {
        return mainDb()->scalar(QStringLiteral("select tovar_number from tovar where tovar_name = ?"), {QString::fromLatin1(name)}).toInt();
    }
    void shot(QWidget& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(50);
        w.grab().save(folder + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")) + name +
                      QStringLiteral(".png"));
    }
    // A click on the cell of the row (the new-row line past the last) and the field's column.
    static void clickCell(DataGrid& grid, int row, const char* field)
    {
        const int column = grid.indexOf(grid.columnByField(QLatin1String(field)));
        grid.scrollTo(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          QPoint(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2, grid.rowViewportPosition(row) + grid.rowHeight() / 2));
        QTest::qWait(20);
    }
    // The text typed into the cell, key by key to whatever has the keyboard, and Enter.
    static void typeIntoCell(DataGrid& grid, int row, const char* field, const QString& text)
    {
        clickCell(grid, row, field);
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(20);
    }
    // Clicks the row of the item in a goods grid, with the modifiers.
    static void clickRow(DataGrid& grid, int tovar, Qt::KeyboardModifiers modifiers)
    {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == tovar) {
                const QRect cell = grid.visualRect(grid.model()->index(r, 3));
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
                return;
            }
        ADD_FAILURE() << "no row of goods item " << tovar;
    }
    static QPoint centreOf(QTreeWidget& tree, const QString& key)
    {
        return tree.visualItemRect(nodeOfKey(tree, key)).center();
    }
    // A unit typed into the bottom line of the units list as a user types it: the first letter
    // opens the cell's editor, the rest goes into it, Enter ends the cell.
    static void typeNewUnit(UomList& units, const QString& name)
    {
        DataGrid& grid = *units.grid();
        grid.setRow(grid.recordRowCount());
        grid.setCol(grid.columnByField(QStringLiteral("izmer_name"))->index());
        grid.setFocus();
        QTest::keyClicks(&grid, name.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, name.mid(1));
        QTest::keyClick(editor, Qt::Key_Enter);
    }

    int m_store = 0;
};

TEST_P(CatalogWalkTest, ACategoryIsMadeFilledPickedFromAndPictured)
{
    seed();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    start(w, *run);
    if (HasFatalFailure())
        return;
    const QString errorReport = dataFile(QStringLiteral("report.txt"));
    const int milk = goodsNumber("Milk 1 l");
    const int bread = goodsNumber("Bread");
    const int unused = goodsNumber("Old sample");

    // The goods list, from the ribbon's command.
    w.dispatcher().doActiveMenu(Cmd::Goods);
    QTest::qWait(20);
    auto* list = w.findChild<GoodsListWindow*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows()->recordCount(), 3);
    shot(w, QStringLiteral("1_goods_list"));

    // A new category: its name asked, then the question whether to go to it.
    whenModal<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("Dairy"));
        d->accept();
    });
    QTest::mouseClick(list->buttonNamed(QStringLiteral("btnNewKat")), Qt::LeftButton);
    QTest::qWait(20);
    const int dairy = mainDb()->scalar(QStringLiteral("select kat_number from kat where kat_name = 'Dairy'")).toInt();
    ASSERT_GT(dairy, 0);
    EXPECT_EQ(run->ctx.activeKatNumber(), dairy);
    shot(w, QStringLiteral("2_category_added"));

    // Two goods of the whole list dragged onto it.
    QTreeWidget& tree = *list->categoryTree();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, QStringLiteral("a0")));
    QTest::qWait(20);
    DataGrid& grid = *list->goodsGrid();
    clickRow(grid, milk, Qt::NoModifier);
    clickRow(grid, bread, Qt::ControlModifier);
    EXPECT_EQ(list->selectedGoods(), (QList<int>{milk, bread}));
    QMimeData data;
    data.setData(QLatin1String(LineDrag::mimeType), LineDrag{QStringLiteral("tovar_sprav_list"), list->selectedGoods()}.encode());
    const QPoint at = centreOf(tree, QStringLiteral("k%1").arg(dairy));
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &move);
    shot(w, QStringLiteral("3_dragging"));
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &drop);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from tovar where kat_number = ?"), {dairy}).toInt(), 2);
    EXPECT_EQ(list->rows()->recordCount(), 3);   // the root lists every item
    shot(w, QStringLiteral("4_goods_moved"));

    // A new purchase invoice; its goods picked from the category with the goods picker.
    w.dispatcher().doActiveMenu(Cmd::NewPurchaseInvoice);
    QTest::qWait(20);
    const int doc = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(doc, 0);
    shot(w, QStringLiteral("5_purchase_invoice"));
    bool picked = false;
    whenModal<TovarSelector>([&](TovarSelector* s) {
        QTreeWidget& kats = *s->categoryTree();
        // The filter holds the name of the goods list's current item: the whole category is
        // shown by Show All.
        QTest::mouseClick(kats.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(kats, QStringLiteral("k%1").arg(dairy)));
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnShowAll")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isReading() && s->rows(); }, 20000));
        QTest::qWait(20);
        clickRow(*s->goodsGrid(), bread, Qt::NoModifier);
        clickRow(*s->goodsGrid(), milk, Qt::ControlModifier);
        shot(*s, QStringLiteral("6_selector"));
        picked = true;
        QTest::mouseClick(s->applyButton(), Qt::LeftButton);
    });
    w.dispatcher().doActiveMenu(Cmd::GoodSelect);
    QTest::qWait(50);
    EXPECT_TRUE(picked);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from list where nakl_number = ?"), {doc}).toInt(), 2);
    shot(w, QStringLiteral("7_lines_picked"));

    // The unused item deleted from the goods list: one question, then it is gone.
    w.dispatcher().doActiveMenu(Cmd::Goods);
    QTest::qWait(20);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, QStringLiteral("a0")));
    QTest::qWait(20);
    clickRow(grid, unused, Qt::NoModifier);
    run->host.messages.clear();
    QTest::mouseClick(list->buttonNamed(QStringLiteral("btnDelete")), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from tovar where tovar_number = ?"), {unused}).toInt(), 0);
    EXPECT_EQ(run->host.messages.size(), 1);
    shot(w, QStringLiteral("8_item_deleted"));

    // A new unit from the ribbon's New UOM: the units list, the name typed into its bottom line.
    w.dispatcher().doActiveMenu(Cmd::NewUom);
    QTest::qWait(20);
    auto* units = w.findChild<UomList*>();
    ASSERT_NE(units, nullptr);
    DataGrid& unitGrid = *units->grid();
    ASSERT_NO_FATAL_FAILURE(typeNewUnit(*units, QStringLiteral("litre")));
    shot(w, QStringLiteral("9_unit_typed"));
    QTest::keyClick(&unitGrid, Qt::Key_Up);
    QTest::qWait(20);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from izmer where izmer_name = 'litre'")).toInt(), 1);

    // A picture for the new category, from the tree's context menu: a wide photo is stored
    // fitted into 384 x 256.
    w.dispatcher().doActiveMenu(Cmd::Goods);
    QTest::qWait(20);
    const QString photo = dataFile(QStringLiteral("dairy.png"));
    QImage wide(800, 400, QImage::Format_RGB32);
    wide.fill(QColor(70, 130, 180));
    ASSERT_TRUE(wide.save(photo));
    const QPoint dairyNode = centreOf(tree, QStringLiteral("k%1").arg(dairy));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, dairyNode);
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, dairyNode);
    QTest::qWait(50);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* setPicture = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Set Picture"))
            setPicture = a;
    ASSERT_NE(setPicture, nullptr);
    shot(w, QStringLiteral("10_category_menu"));
    if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
        menu->grab().save(qEnvironmentVariable("ORV_WALK_SHOTS") + QStringLiteral("/%1_10_category_menu_popup.png")
                                                                    .arg(engine() == Engine::PostgreSQL ? QStringLiteral("pg") : QStringLiteral("lite")));
    bool pictured = false;
    whenModal<CategoryPictureEditor>([&](CategoryPictureEditor* e) {
        // The file is chosen as the open-file dialog would answer: a modal file dialog under the
        // test's event loop sometimes lets an accept pass while it reads its folder, and waits.
        e->setFileAsker([&](const QString&, const QString&) { return photo; });
        QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("btnLoad")), Qt::LeftButton);
        QTest::qWait(20);
        shot(*e, QStringLiteral("11_picture_editor"));
        pictured = e->nameLabel()->text() == QStringLiteral("Dairy") && !e->shownPicture().isNull();
        QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
    });
    menu->hide();
    setPicture->trigger();
    QTest::qWait(20);
    EXPECT_TRUE(pictured);
    QImage stored;
    stored.loadFromData(mainDb()->scalar(QStringLiteral("select kat_image from kat where kat_number = ?"), {dairy}).toByteArray(), "JPG");
    EXPECT_EQ(stored.size(), QSize(384, 192));
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

// A new goods item from the goods list, as a new user makes one: named, given a unit, three
// price levels set by markup, saved and closed; opened again, it shows what was saved, and
// the card's ribbon tab is there once however often the card opens.
TEST_P(CatalogWalkTest, ANewItemIsNamedPricedSavedAndOpenedAgain)
{
    seed();
    mainDb()->execute(QStringLiteral("insert into izmer(izmer_name) values ('pcs')"));
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    start(w, *run);
    if (HasFatalFailure())
        return;
    const QString errorReport = dataFile(QStringLiteral("report.txt"));
    const auto cardTabs = [&] {
        int n = 0;
        for (int i = 0; i < w.ribbonBar()->tabCount(); ++i)
            n += w.ribbonBar()->tab(i)->contextCaption() == QStringLiteral("Goods Item Card");
        return n;
    };

    // The goods list, then New Goods Item: the card opens on the stored new item.
    w.dispatcher().doActiveMenu(Cmd::Goods);
    QTest::qWait(20);
    w.dispatcher().doActiveMenu(Cmd::NewGoodsItem);
    QTest::qWait(50);
    auto* card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr);
    const int item = card->tovarNumber();
    ASSERT_GT(item, 0);
    EXPECT_EQ(cardTabs(), 1);
    EXPECT_EQ(card->tabCaptions().size(), 4);
    shot(w, QStringLiteral("card_1_new_item"));

    auto* name = card->findChild<QLineEdit*>(QStringLiteral("tovar_name"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Cheese"));
    auto* unit = card->findChild<QComboBox*>(QStringLiteral("uom_list"));
    unit->setCurrentIndex(unit->findText(QStringLiteral("pcs")));
    // A production item shows its own page third.
    auto* type = card->findChild<QComboBox*>(QStringLiteral("TovarType_list"));
    type->setCurrentIndex(1);
    EXPECT_EQ(card->tabCaptions().value(2), QStringLiteral("Production Details"));
    type->setCurrentIndex(0);
    EXPECT_EQ(card->tabCaptions().size(), 4);

    // Markup on the purchase price: with none yet, each level is its fixed markup plus the
    // level's markup, to whole units.
    card->methodList()->setCurrentIndex(1);
    DataGrid& prices = *card->priceTable();
    EXPECT_TRUE(prices.columnByField(QStringLiteral("fixed_markup"))->visible());
    // The markup is typed as the fraction the cell shows as a percentage; the rounding to whole
    // units (the fourth of the list) is picked from its drop-down.
    for (int row = 0; row < 3; ++row) {
        typeIntoCell(prices, row, "fixed_markup", QStringLiteral("50"));
        typeIntoCell(prices, row, "discount_percent", run->ctx.systemLocale().toString(0.1 * (row + 1)));
        typeIntoCell(prices, row, "round_to", QStringLiteral("3"));
        clickCell(prices, row, "discount_calc_on");
        QTest::keyClick(&prices, Qt::Key_Space);
        QTest::qWait(20);
    }
    EXPECT_EQ(prices.cellText(2, prices.indexOf(prices.columnByField(QStringLiteral("cena_rozn")))), QStringLiteral("65.00"));
    EXPECT_EQ(prices.cellText(2, prices.indexOf(prices.columnByField(QStringLiteral("round_to")))), QStringLiteral("1"));

    // A barcode typed into the list's new-row line, and an in-store code from the ribbon.
    DataGrid& codes = *card->barcodeList();
    typeIntoCell(codes, codes.recordRowCount(), "tovar_bar_code", QStringLiteral("4820000000017"));
    codes.commitRow();
    QTest::qWait(20);
    w.dispatcher().doActiveMenu(Cmd::GenerateOwnCode);
    QTest::qWait(20);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from tovar_code where tovar_number = ?"), {item}).toInt(), 2);
    EXPECT_EQ(codes.recordRowCount(), 2);
    EXPECT_EQ(codes.fieldValue(1, QStringLiteral("tovar_bar_code")).toString(), QStringLiteral("2600000000017"));
    shot(w, QStringLiteral("card_2_priced"));

    run->host.messages.clear();
    w.dispatcher().doActiveMenu(Cmd::SaveAndClose);   // Save and Close
    QTest::qWait(50);
    EXPECT_EQ(run->host.numbers(), QList<int>{});
    auto stored = [&](const char* column) {
        return mainDb()->scalar(QStringLiteral("select %1 from tovar where tovar_number = ?").arg(QLatin1String(column)), {item});
    };
    EXPECT_EQ(stored("tovar_name").toString(), QStringLiteral("Cheese"));
    EXPECT_EQ(stored("discount_markup").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored("cena_rozn_sprav").toDouble(), 55);
    EXPECT_DOUBLE_EQ(stored("cena_rozn2").toDouble(), 60);
    EXPECT_DOUBLE_EQ(stored("cena_rozn3").toDouble(), 65);
    EXPECT_DOUBLE_EQ(stored("discount_percent3").toDouble(), 0.3);
    // Closed by the save, the card is hidden (made once a run), and so is its ribbon tab.
    ASSERT_EQ(w.findChild<GoodsCardWindow*>(), card);
    EXPECT_TRUE(card->parentWidget()->isHidden());
    EXPECT_EQ(cardTabs(), 1);
    for (int i = 0; i < w.ribbonBar()->tabCount(); ++i) {
        if (w.ribbonBar()->tab(i)->contextCaption() == QStringLiteral("Goods Item Card")) {
            EXPECT_FALSE(w.ribbonBar()->tab(i)->isVisible());
        }
    }

    // Opened again on the saved item, then twice more with Goods Item Card on the card itself
    // (the command takes the item the active window shows): what was saved, one ribbon tab.
    for (QMdiSubWindow* frame : w.findChild<QMdiArea*>()->subWindowList())
        frame->close();
    QTest::qWait(20);
    ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), QStringLiteral("tovar_form"), item));
    QTest::qWait(20);
    for (int i = 0; i < 2; ++i) {
        w.dispatcher().doActiveMenu(Cmd::GoodsItemCard);
        QTest::qWait(20);
    }
    card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->tovarName(), QStringLiteral("Cheese"));
    EXPECT_EQ(card->priceTable()->cellText(1, 1), QStringLiteral("60.00"));
    EXPECT_EQ(cardTabs(), 1);
    EXPECT_EQ(w.findChildren<GoodsCardWindow*>().size(), 1);
    int frames = 0;
    for (QMdiSubWindow* frame : w.findChild<QMdiArea*>()->subWindowList())
        frames += frame->windowTitle().startsWith(QStringLiteral("Goods Card"));
    EXPECT_EQ(frames, 1);
    shot(w, QStringLiteral("card_3_reopened"));

    // Closing drops an edit without a question.
    card->findChild<QLineEdit*>(QStringLiteral("tovar_name"))->setText(QStringLiteral("Not kept"));
    card->parentWidget()->close();
    QTest::qWait(20);
    EXPECT_EQ(stored("tovar_name").toString(), QStringLiteral("Cheese"));
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

// A goods item made from a purchase invoice goes into the invoice as a line when it is saved;
// the card opens again from that line, and the item, made a production item, gets a recipe of
// two components picked with the goods selector.
TEST_P(CatalogWalkTest, AnItemMadeFromAnInvoiceIsItsLineAndGetsARecipe)
{
    seed();
    mainDb()->execute(QStringLiteral("insert into izmer(izmer_name) values ('pcs')"));
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    start(w, *run);
    if (HasFatalFailure())
        return;
    const QString errorReport = dataFile(QStringLiteral("report.txt"));
    const int milk = goodsNumber("Milk 1 l");
    const int bread = goodsNumber("Bread");

    w.dispatcher().doActiveMenu(Cmd::NewPurchaseInvoice);   // a new purchase invoice
    QTest::qWait(20);
    const int doc = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(doc, 0);
    w.dispatcher().doActiveMenu(Cmd::NewGoodsItem);   // New Goods Item, asked by the invoice
    QTest::qWait(50);
    auto* card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr);
    const int item = card->tovarNumber();
    auto* name = card->findChild<QLineEdit*>(QStringLiteral("tovar_name"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Sandwich"));
    auto* unit = card->findChild<QComboBox*>(QStringLiteral("uom_list"));
    unit->setCurrentIndex(unit->findText(QStringLiteral("pcs")));
    shot(w, QStringLiteral("card_4_from_invoice"));
    run->host.messages.clear();
    w.dispatcher().doActiveMenu(Cmd::SaveAndClose);   // Save and Close
    QTest::qWait(50);
    EXPECT_EQ(run->host.numbers(), QList<int>{});
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from list where nakl_number = ? and tovar_number = ?"), {doc, item}).toInt(), 1);
    EXPECT_TRUE(recorded(run->ctx.state()).CallForm.isEmpty());
    shot(w, QStringLiteral("card_5_invoice_line"));

    // Opened again from the invoice's line, once the clerk is on it: the invoice read its
    // lines again when it became the active window, and stands on the new-line row.
    auto* invoiceLines = w.findChild<DataGrid*>(QStringLiteral("perech"));
    ASSERT_NE(invoiceLines, nullptr);
    // The stock register opened at the start is closed: read again behind the invoice it
    // would make its own row the current goods (left open on the register's issue).
    if (ProgramWindow* stock = w.windows().loaded(WindowNames::StockRegister))
        stock->unloadWindow();
    // On a loaded machine the invoice's read of its lines may land after the first click and
    // put it back on the new-line row: the clerk clicks again, as a user would.
    for (int attempt = 0; attempt < 20 && recorded(run->ctx.state()).ActiveTovarNumber != item; ++attempt) {
        clickRow(*invoiceLines, item, Qt::NoModifier);
        QTest::qWait(50);
    }
    EXPECT_EQ(recorded(run->ctx.state()).ActiveTovarNumber, item);
    w.dispatcher().doActiveMenu(Cmd::GoodsItemCard);
    QTest::qWait(50);
    card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->tovarNumber(), item);
    EXPECT_EQ(card->tovarName(), QStringLiteral("Sandwich"));

    // A production item: its recipe page makes the first recipe; two components are picked.
    card->findChild<QComboBox*>(QStringLiteral("TovarType_list"))->setCurrentIndex(1);
    card->tabBar()->setCurrentIndex(2);
    QTest::qWait(20);
    RecipesPage* page = card->recipesPage();
    ASSERT_EQ(page->recipeList()->count(), 1);
    bool picked = false;
    whenModal<TovarSelector>([&](TovarSelector* s) {
        QTreeWidget& kats = *s->categoryTree();
        QTest::mouseClick(kats.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(kats, QStringLiteral("a0")));
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnShowAll")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isReading() && s->rows(); }, 20000));
        QTest::qWait(20);
        clickRow(*s->goodsGrid(), milk, Qt::NoModifier);
        clickRow(*s->goodsGrid(), bread, Qt::ControlModifier);
        shot(*s, QStringLiteral("card_6_components"));
        picked = true;
        QTest::mouseClick(s->applyButton(), Qt::LeftButton);
    });
    page->btnTovarSelect_Click(page->lineTable()->rowCount() - 1);
    QTest::qWait(50);
    EXPECT_TRUE(picked);
    EXPECT_EQ(page->lineTable()->rowCount(), 3);   // two components and the empty row
    QTableWidget& lines = *page->lineTable();
    lines.item(0, 2)->setText(QStringLiteral("2"));
    QTest::qWait(20);
    shot(w, QStringLiteral("card_7_recipe"));
    w.dispatcher().doActiveMenu(Cmd::Save);   // Save
    QTest::qWait(20);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select tovar_type from tovar where tovar_number = ?"), {item}).toInt(), 1);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from recipe_list inner join recipe on recipe.recipe_number = recipe_list.recipe_number "
                                              "where recipe.tovar_number = ?"),
                               {item})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(mainDb()->scalar(QStringLiteral("select sum(kol) from recipe_list inner join recipe on recipe.recipe_number = recipe_list.recipe_number "
                                                     "where recipe.tovar_number = ?"),
                                      {item})
                         .toDouble(),
                     2);

    // The category drop-down from the ribbon, the tare and picture pages, and the departments
    // of a job.
    card->tabBar()->setCurrentIndex(0);
    w.dispatcher().doActiveMenu(Cmd::GoodsCategories);
    QTest::qWait(20);
    EXPECT_TRUE(card->categoryDropDown()->isVisible());
    shot(w, QStringLiteral("card_8_categories"));
    w.dispatcher().doActiveMenu(Cmd::GoodsCategories);
    EXPECT_FALSE(card->categoryDropDown()->isVisible());
    card->tabBar()->setCurrentIndex(3);
    QTest::qWait(20);
    shot(w, QStringLiteral("card_9_tare"));
    const QString photo = dataFile(QStringLiteral("sandwich.png"));
    QImage wide(900, 600, QImage::Format_RGB32);
    wide.fill(QColor(200, 160, 90));
    ASSERT_TRUE(wide.save(photo));
    HookedGoodsCardDialogs dialogs;
    dialogs.onFile = [&](const QString&, const QString&) { return photo; };
    card->useDialogs(dialogs);
    card->tabBar()->setCurrentIndex(4);
    card->btnOpen_Click();
    QTest::qWait(20);
    shot(w, QStringLiteral("card_10_picture"));
    card->findChild<QComboBox*>(QStringLiteral("TovarType_list"))->setCurrentIndex(2);
    card->tabBar()->setCurrentIndex(2);
    QTest::qWait(20);
    card->jobPage()->btnAddPoint_Click();
    QTest::qWait(20);
    EXPECT_EQ(card->jobPage()->jobList()->count(), 1);
    shot(w, QStringLiteral("card_11_job"));
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from reestr where tovar_number = ? and kol = 1"), {item}).toInt(), 1);
    EXPECT_FALSE(mainDb()->scalar(QStringLiteral("select image1 from tovar where tovar_number = ?"), {item}).isNull());
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

ORV_ON_BOTH_ENGINES(CatalogWalkTest);

// The rests grid of the goods card shows the item's batches at every department; its context
// menu's "Grid Columns Settings" hides a column and shows it again.
TEST_P(CatalogWalkTest, TheCardsRestsGridHidesAndShowsItsColumnsFromItsMenu)
{
    seed();
    const int milk = goodsNumber("Milk 1 l");
    mainDb()->execute(QStringLiteral("insert into reestr(point_number, tovar_number, kol, cena_rozn, cena_dol) values (?, ?, 7, 40, 1)"), {m_store, milk});
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    start(w, *run);
    if (HasFatalFailure())
        return;
    const QString errorReport = dataFile(QStringLiteral("report.txt"));
    ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), QStringLiteral("tovar_form"), milk));
    QTest::qWait(20);
    auto* card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr);
    auto* rests = card->findChild<DataGrid*>(QStringLiteral("RestsByPointList"));
    ASSERT_NE(rests, nullptr);
    auto* tabs = card->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);   // Rests by Departments
    QTest::qWait(20);
    ASSERT_EQ(rests->recordRowCount(), 1);
    EXPECT_EQ(rests->cellText(0, 0), QStringLiteral("Main store"));
    const int quantity = rests->columnByField(QStringLiteral("kol"))->index();
    EXPECT_EQ(rests->cellText(0, quantity), QStringLiteral("7"));

    const auto columnsMenu = [&]() -> QMenu* {
        const QPoint at(20, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, rests->viewport()->mapToGlobal(at));
        QApplication::sendEvent(rests->viewport(), &click);
        QTest::qWait(50);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Grid Columns Settings") && a->menu()) {
                emit a->menu()->aboutToShow();   // a sub-menu is filled as it opens
                return a->menu();
            }
        return nullptr;
    };
    QMenu* columns = columnsMenu();
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->actions().size(), rests->columnCount());
    shot(w, QStringLiteral("card_rests_menu"));
    QApplication::activePopupWidget()->close();
    w.dispatcher().doActiveMenu(CommandId(Cmd::FirstGridColumn + quantity));
    EXPECT_FALSE(rests->column(quantity)->visible());
    ASSERT_NE(columnsMenu(), nullptr);
    QApplication::activePopupWidget()->close();
    w.dispatcher().doActiveMenu(CommandId(Cmd::FirstGridColumn + quantity));
    EXPECT_TRUE(rests->column(quantity)->visible());
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

// From the goods card: a unit added through the card's U.O.M. button is offered as soon as the
// user comes back to the card; a category is deleted from the card's tree through its context
// menu; in franchise mode an item the service sent keeps its name, category and unit.
TEST_P(CatalogWalkTest, TheCardAddsAUnitDeletesACategoryAndLocksAFranchiseItem)
{
    seed();
    auto c = mainDb();
    c->execute(QStringLiteral("insert into izmer(izmer_name) values ('pcs')"));
    c->execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Empty shelf', 0, ?)"), {QStringLiteral("\\Empty shelf")});
    const int shelf = c->scalar(QStringLiteral("select kat_number from kat where kat_name = 'Empty shelf'")).toInt();
    const int milk = goodsNumber("Milk 1 l");
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    start(w, *run);
    if (HasFatalFailure())
        return;
    const QString errorReport = dataFile(QStringLiteral("report.txt"));
    ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), QStringLiteral("tovar_form"), milk));
    QTest::qWait(20);
    auto* card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr);
    QMdiSubWindow* cardFrame = w.mdiArea()->activeSubWindow();
    ASSERT_NE(cardFrame, nullptr);

    // U.O.M. from the card's ribbon; a unit typed there; back on the card it is offered.
    w.dispatcher().doActiveMenu(Cmd::Uom);
    QTest::qWait(20);
    auto* units = w.findChild<UomList*>();
    ASSERT_NE(units, nullptr);
    DataGrid& unitGrid = *units->grid();
    ASSERT_NO_FATAL_FAILURE(typeNewUnit(*units, QStringLiteral("box")));
    QTest::keyClick(&unitGrid, Qt::Key_Up);
    QTest::qWait(20);
    ASSERT_EQ(c->scalar(QStringLiteral("select count(*) from izmer where izmer_name = 'box'")).toInt(), 1);
    w.mdiArea()->setActiveSubWindow(cardFrame);
    QTest::qWait(20);
    auto* unit = card->findChild<QComboBox*>(QStringLiteral("uom_list"));
    EXPECT_GE(unit->findText(QStringLiteral("box")), 0);
    shot(w, QStringLiteral("card_unit_offered"));

    // The tree's context menu is the category menu; Category Delete removes the empty shelf.
    card->tree_drop_Click();
    QTreeWidget* tree = card->categoryDropDown()->tree();
    ASSERT_TRUE(tree->isVisible());
    tree->setCurrentItem(nodeOfKey(*tree, QStringLiteral("k%1").arg(shelf)));
    const QPoint at = centreOf(*tree, QStringLiteral("k%1").arg(shelf));
    QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::qWait(50);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << a->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(captions.contains(QStringLiteral("Category Delete"))) << captions.join(QLatin1Char('|')).toStdString();
    shot(w, QStringLiteral("card_category_menu"));
    menu->close();
    run->host.messages.clear();
    run->host.answers << vbOK;
    w.dispatcher().doActiveMenu(Cmd::Delete);
    QTest::qWait(20);
    EXPECT_EQ(run->host.numbers().value(0), Msg::DeleteCategoryQuestion);
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from kat where kat_number = ?"), {shelf}).toInt(), 0);
    EXPECT_EQ(nodeOfKey(*tree, QStringLiteral("k%1").arg(shelf)), nullptr);
    EXPECT_EQ(keyOf(tree->currentItem()), QStringLiteral("a0"));
    shot(w, QStringLiteral("card_category_deleted"));
    card->tree_drop_Click();

    // Away to the unit list from a price being typed, and back: the price cell is edited again.
    // Focus moves only within the active window, as on a user's desktop.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    DataGrid* prices = card->priceTable();
    // An open cell editor is the widget of the current cell.
    const auto editingCell = [prices] { return prices->indexWidget(prices->currentIndex()) != nullptr; };
    prices->setFocus();
    prices->setRowCol(0, 2);
    prices->setEditActive(true);
    QTest::qWait(20);
    ASSERT_TRUE(editingCell());
    w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(units->parentWidget()));
    unitGrid.setFocus();
    QTest::qWait(20);
    w.mdiArea()->setActiveSubWindow(cardFrame);
    QTest::qWait(20);
    EXPECT_TRUE(editingCell());
    EXPECT_TRUE(QApplication::focusWidget() && prices->isAncestorOf(QApplication::focusWidget()));
    shot(w, QStringLiteral("card_price_editing_again"));

    // Closed with the price typed, the card asks; without the typing it is hidden with its
    // edits dropped, and the next opening shows the same window on its first tab with the item
    // as stored.
    card->nameBox()->setText(QStringLiteral("Never saved"));
    card->tabBar()->setCurrentIndex(1);
    run->host.messages.clear();
    run->host.answers.enqueue(vbNo);
    cardFrame->close();
    QTest::qWait(20);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::UnsavedTypingQuestion});
    EXPECT_TRUE(cardFrame->isHidden());
    EXPECT_NE(w.mdiArea()->activeSubWindow(), cardFrame);
    ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), QStringLiteral("tovar_form"), milk));
    QTest::qWait(20);
    ASSERT_EQ(w.findChild<GoodsCardWindow*>(), card);
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), cardFrame);
    // Its workspace tab is back with it.
    QTabBar* windowTabs = w.mdiArea()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(windowTabs, nullptr);
    const int cardTab = int(w.mdiArea()->subWindowList(QMdiArea::CreationOrder).indexOf(cardFrame));
    ASSERT_GE(cardTab, 0);
    EXPECT_TRUE(windowTabs->isTabVisible(cardTab));
    EXPECT_FALSE(windowTabs->tabRect(cardTab).isEmpty()) << "the tab is shown where it has room";
    EXPECT_EQ(card->nameBox()->text(), QStringLiteral("Milk 1 l"));
    EXPECT_EQ(card->tabBar()->currentIndex(), 0);
    shot(w, QStringLiteral("card_opened_again"));

    // Franchise mode: the milk came from the service.
    c->execute(QStringLiteral("update tovar set franch_top_id = 12 where tovar_number = ?"), {milk});
    SetORVParam(run->ctx, QStringLiteral("UseFranchiseService"), ParamBool, true);
    w.dispatcher().doActiveMenu(Cmd::GoodsItemCard);
    QTest::qWait(20);
    card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->nameBox()->isReadOnly());
    EXPECT_FALSE(card->findChild<QComboBox*>(QStringLiteral("uom_list"))->isEnabled());
    w.dispatcher().doActiveMenu(Cmd::GoodsCategories);
    QTest::qWait(20);
    EXPECT_FALSE(card->categoryDropDown()->isVisible());
    shot(w, QStringLiteral("card_franchise_item"));
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace

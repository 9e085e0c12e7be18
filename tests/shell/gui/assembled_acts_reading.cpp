// The act windows as a clerk meets them in the program as main.cpp assembles it: the party and
// recipe lists of an act's lines, the cursor of the shop, a product typed by its barcode, the
// footers of a selection and the evening out of negative parties from the ribbon.
#include "shell/gui/assembled_program.h"
#include "lang/message_ids.h"
#include "shell/gui/keyboard_steps.h"
#include "shell/gui/modal_driver.h"

#include "acts/act_header.h"
#include "acts/gui/production_lines_view.h"
#include "acts/production_header.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_tab.h"
#include "stock/gui/reestr_selector.h"
#include "catalog/gui/tovar_selector.h"
#include "support/scripted_ui.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/line_aids.h"
#include "waybill/gui/price_drop_down.h"
#include "waybill/price_history.h"
#include "ui/gui/grid_navigator.h"
#include "waybill/gui/lines_pane.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledActsReadingTest : public AssembledProgramTest, protected KeyboardSteps {
protected:
    int batchOf(int goods)
    {
        return scalar(QStringLiteral("select reestr_number from reestr where tovar_number=? and point_number=?"), {goods, m_books.store}).toInt();
    }
    int document(int type, int partner, int utv, int daysAgo = 0)
    {
        const QDateTime day(QDate::currentDate().addDays(-daysAgo), QTime(0, 0));
        return insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type}, {QStringLiteral("doc_number"), QStringLiteral("A-%1").arg(type)},
                       {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), partner},
                       {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), day}, {QStringLiteral("date_utv"), day},
                       {QStringLiteral("rash_prih"), 1}, {QStringLiteral("utv"), utv}});
    }
    int line(int doc, int goods, double kol, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), kol},
                      {QStringLiteral("kol_in_pak"), 1.0}, {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}};
        v.insert(more);
        return insert(QStringLiteral("list"), QStringLiteral("list_number"), v);
    }
    // An approved receipt of bread into the store's batch, `daysAgo` old, whose line still holds
    // `rest`; the receipt's line.
    int party(double rest, int daysAgo)
    {
        const int doc = document(1, m_books.supplier, 1, daysAgo);
        return line(doc, m_books.bread, 10,
                    {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}, {QStringLiteral("kol_current"), rest},
                     {QStringLiteral("cena_opt"), 15.0}, {QStringLiteral("cena_opt_dol"), 15.0}});
    }

    // Drops the list of the line's cell down as the clerk does: a key typed into the cell opens
    // its editor, F4 the list. The list, or none when it did not open.
    static DataDropDown* dropDown(DataGrid& grid, int row, int column)
    {
        clickCell(grid, row, column);
        type(QStringLiteral("0"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        QTest::keyClick(editor, Qt::Key_F4);
        settle();
        DataDropDown* list = grid.column(column)->dropDown();
        return list && list->isVisible() ? list : nullptr;
    }
    // Closes the list and takes back what was typed into the cell.
    static void closeDropDown(DataGrid& grid, DataDropDown* list)
    {
        if (list)
            list->hide();
        settle();
        for (int i = 0; i < 3 && (grid.editActive() || (grid.dataSource() && grid.dataSource()->editMode() != EditMode::None)); ++i) {
            if (QWidget* to = QApplication::focusWidget())
                QTest::keyClick(to, Qt::Key_Escape);
            settle();
        }
    }
    static QList<int> offered(DataDropDown& list, const char* field)
    {
        QList<int> out;
        DataGrid& g = *list.grid();
        for (int r = 0; r < g.recordRowCount(); ++r)
            out << g.fieldValue(r, QLatin1String(field)).toInt();
        return out;
    }
    // A click on a heading of the list, as the clerk's mouse gives it.
    static void clickHeading(DataDropDown& list, int column)
    {
        QHeaderView* h = list.grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
        settle();
    }
    // "v" shown, "l" shown and locked, "-" hidden, for the columns of the fields named.
    static QString columnStates(const DataGrid& grid, std::initializer_list<const char*> fields)
    {
        QString out;
        for (const char* f : fields) {
            const GridColumn* c = grid.columnByField(QLatin1String(f));
            out += !c || !c->visible() ? QLatin1Char('-') : c->locked() ? QLatin1Char('l') : QLatin1Char('v');
        }
        return out;
    }
    // What the clerk types into an item of the header grid; false when the grid refused it.
    static bool typeInto(WaybillWindow& window, int key, const QVariant& value)
    {
        const bool taken = window.pane().grid().typeValue(HeaderPane::idOf(key), value);
        settle();
        return taken;
    }
    static void collapsePane(WaybillWindow& window)
    {
        auto* button = window.pane().findChild<QToolButton*>(QStringLiteral("paneCollapse"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // The lines take the whole window beside the header pane, whether it is folded or not.
    static testing::AssertionResult linesFillTheWindow(WaybillWindow& window)
    {
        QTest::qWait(30);
        const int pane = window.pane().width();
        const int lines = window.lines().width();
        // The splitter's handle between them.
        if (pane + lines + 12 >= window.width())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "pane " << pane << " and lines " << lines << " in a window of " << window.width();
    }
    QString tabShown(Program& p)
    {
        const ribbon::RibbonTab* tab = p.window->ribbonBar()->selectedTab();
        return tab ? tab->contextCaption().trimmed() + QLatin1Char('/') + tab->caption().trimmed() : QString();
    }
    QVariant docField(int doc, const char* field)
    {
        return scalar(QStringLiteral("select %1 from nakl where nakl_number=?").arg(QLatin1String(field)), {doc});
    }
    // The close box of the window's workspace frame, and Qt's deferred deletion after it.
    static void closeBox(WaybillWindow& window)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
            sub->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty() || engine() != Engine::SQLite)
            return;
        QTest::qWait(30);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/acts_") + name + QStringLiteral(".png"));
    }
};

// The party list of a correction's line opens, each time the act is opened, in the order of the
// heading the workstation names, ascending; every heading sorts it, the first one (the party's
// number) included: ascending, then descending. "Zero balance items" lists the emptied parties
// too, for that act: the next opening starts without them.
TEST_P(AssembledActsReadingTest, ThePartyListOpensInTheSavedOrderEachTimeAndEveryHeadingSortsIt)
{
    const int older = party(8, 2);
    const int newer = party(2, 1);
    const int emptied = party(0, 3);
    const int act = document(5, m_books.store, 0);
    line(act, m_books.bread, 100, {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}, {QStringLiteral("kol_after"), 100.0}, {QStringLiteral("new_rest"), 0.0}});
    // The rest of the party ("kol_current"), the list's fourth column.
    setParam(QStringLiteral("akt_per!party_data.Sort"), 3);
    Program p = start();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        WaybillWindow* window = open(p, QStringLiteral("akt_per"), act);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        EXPECT_EQ(window->pane().grid().value(HeaderPane::idOf(key(ActItem::ZeroBalance))).toBool(), false);
        DataDropDown* list = dropDown(grid, 0, columnOf(grid, "list_prih_number"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(offered(*list, "list_number"), (QList<int>{newer, older}));
        if (opening == 1) {
            closeDropDown(grid, list);
            EXPECT_TRUE(typeInto(*window, key(ActItem::ZeroBalance), true));
            list = dropDown(grid, 0, columnOf(grid, "list_prih_number"));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(offered(*list, "list_number"), (QList<int>{emptied, newer, older}));
        }
        if (opening == 2) {
            shot(QStringLiteral("party_list"));
            clickHeading(*list, 0);
            EXPECT_EQ(offered(*list, "list_number"), (QList<int>{older, newer}));
            clickHeading(*list, 0);
            EXPECT_EQ(offered(*list, "list_number"), (QList<int>{newer, older}));
        }
        closeDropDown(grid, list);
        closeBox(*window);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {act}).toInt(), 1);
}

// One act window shows one act at a time, its columns, caption and tab by the act's type; what
// the clerk types into its header grid, or takes from the price list, is stored at once and
// shown there; an act approved elsewhere takes
// nothing; the pane folded away gives its room to the lines and stays so over a restart of the
// program, and unfolded takes it back.
TEST_P(AssembledActsReadingTest, TheActWindowShowsOneActAtATimeByTypeAndStoresItsHeaderAtOnce)
{
    const int correction = document(5, m_books.store, 0);
    line(correction, m_books.bread, 100, {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}, {QStringLiteral("kol_after"), 100.0}, {QStringLiteral("new_rest"), 0.0}});
    const char* const fields[] = {"kol", "kol_after", "new_rest", "list_prih_number", "cena_rozn", "cena_rozn_after", "cena_opt_after"};
    mainDb()->execute(QStringLiteral("update tovar set cena_rozn2=23 where tovar_number=?"), {m_books.bread});
    {
        Program p = start();
        WaybillWindow* window = open(p, QStringLiteral("akt_per"), m_books.act);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Revaluation No.R-1"));
        EXPECT_EQ(columnStates(lineGrid(*window), {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]}), QStringLiteral("l---lv-"));
        EXPECT_EQ(tabShown(p), QStringLiteral("Acts/Editor"));
        refreshCommands(*p.window);
        EXPECT_NE(ribbonControl(*p.window, Cmd::PercentValue), nullptr);
        EXPECT_EQ(ribbonControl(*p.window, Cmd::NegativeRestsPartiesEquation), nullptr);

        EXPECT_TRUE(typeInto(*window, key(ActItem::DocumentNo), QStringLiteral("R-2")));
        EXPECT_EQ(docField(m_books.act, "doc_number").toString(), QStringLiteral("R-2"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Revaluation No.R-2"));
        EXPECT_TRUE(typeInto(*window, key(ActItem::Note), QStringLiteral("shelf 3")));
        EXPECT_EQ(docField(m_books.act, "prim").toString(), QStringLiteral("shelf 3"));
        // "Get from Price List", its second level: the line's new price, the level in the header.
        ribbon::RibbonControl* level2 = ribbonControl(*p.window, Cmd::FirstPriceLevel + 1);
        ASSERT_TRUE(level2 && level2->isEnabled());
        level2->execute();
        settle();
        EXPECT_EQ(docField(m_books.act, "cena_rozn_select").toInt(), 2);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn_after from list where nakl_number=?"), {m_books.act}).toDouble(), 23);
        EXPECT_EQ(window->pane().grid().value(HeaderPane::idOf(key(ActItem::SalePrice))).toInt(), 2);
        EXPECT_DOUBLE_EQ(docField(m_books.act, "sum_rozn").toDouble(), 300);
        ASSERT_NO_FATAL_FAILURE(collapsePane(*window));
        EXPECT_TRUE(linesFillTheWindow(*window));
        shot(QStringLiteral("revaluation"));

        // Another act: the same window, now a correction's.
        WaybillWindow* again = open(p, QStringLiteral("akt_per"), correction);
        EXPECT_EQ(again, window);
        EXPECT_EQ(p.window->mdiArea()->findChildren<WaybillWindow*>(QStringLiteral("akt_per")).size(), 1);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Correction No.A-5"));
        EXPECT_EQ(columnStates(lineGrid(*window), {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]}), QStringLiteral("lvvvl--"));
        refreshCommands(*p.window);
        EXPECT_EQ(ribbonControl(*p.window, Cmd::PercentValue), nullptr);
        EXPECT_NE(ribbonControl(*p.window, Cmd::NegativeRestsPartiesEquation), nullptr);
        shot(QStringLiteral("correction"));

        // Approved on another workstation: the header takes no edit.
        mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {correction});
        EXPECT_FALSE(typeInto(*window, key(ActItem::Note), QStringLiteral("late")));
        EXPECT_TRUE(docField(correction, "prim").isNull() || docField(correction, "prim").toString().trimmed().isEmpty());
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    }
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("akt_per"), m_books.act);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->pane().isCollapsed());
    EXPECT_TRUE(linesFillTheWindow(*window));
    // Unfolded again: the header grid has its room back.
    ASSERT_NO_FATAL_FAILURE(collapsePane(*window));
    EXPECT_FALSE(window->pane().isCollapsed());
    EXPECT_GE(window->pane().width(), 200);
    EXPECT_TRUE(linesFillTheWindow(*window));
    EXPECT_EQ(docField(correction, "utv").toInt(), 1);
}

// An act of imported books whose second department is none opens as any other: its header
// shown, no box.
TEST_P(AssembledActsReadingTest, AnActWithNoSecondDepartmentOpensWithItsHeader)
{
    mainDb()->execute(QStringLiteral("update nakl set point2_number=0 where nakl_number=?"), {m_books.act});
    Program p = start();
    p.run->host.messages.clear();
    WaybillWindow* window = open(p, QStringLiteral("akt_per"), m_books.act);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Revaluation No.R-1"));
    EXPECT_EQ(window->pane().grid().value(HeaderPane::idOf(key(ActItem::DocumentNo))).toString(), QStringLiteral("R-1"));
    shot(QStringLiteral("act_without_second_department"));
}

// The production act window: its caption, columns and tab; the article chosen in its header
// is the next act's of its type once it closes; an approval date before the first day of the
// document view is taken as that day; a price level reprices its product and the footers
// follow; the pane folded away gives its room to the lines and stays so over a restart.
TEST_P(AssembledActsReadingTest, TheProductionActWindowStoresItsHeaderAndLendsItsArticleToTheNextAct)
{
    const int bakery = insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("Bakery")}, {QStringLiteral("closed"), 0}});
    mainDb()->execute(QStringLiteral("update tovar set cena_rozn3=25 where tovar_number=?"), {m_books.bread});
    {
        Program p = start();
        WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Production No.M-1"));
        DataGrid& grid = lineGrid(*window);
        EXPECT_EQ(columnStates(grid, {"list_prih_number", "recipe_number", "kol", "cena_rozn"}), QStringLiteral("-vvv"));
        EXPECT_EQ(tabShown(p), QStringLiteral("Document Works/Production Act"));

        EXPECT_TRUE(typeInto(*window, key(ProductionItem::Article), bakery));
        EXPECT_EQ(docField(m_books.production, "articl_number").toInt(), bakery);
        EXPECT_TRUE(typeInto(*window, key(ProductionItem::DateApproved), QDateTime(QDate(1970, 1, 1), QTime(0, 0))));
        EXPECT_EQ(docField(m_books.production, "date_utv").toDateTime().date(), QDate(1980, 1, 1));
        EXPECT_TRUE(typeInto(*window, key(ProductionItem::SalePrice), 3));
        EXPECT_EQ(docField(m_books.production, "cena_rozn_select").toInt(), 3);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {m_books.production}).toDouble(), 25);
        EXPECT_EQ(grid.column(columnOf(grid, "summa_rozn"))->footerText(), QStringLiteral("50.00"));
        EXPECT_EQ(grid.column(columnOf(grid, "kol"))->footerText(), QStringLiteral("2"));
        ASSERT_NO_FATAL_FAILURE(collapsePane(*window));
        EXPECT_TRUE(linesFillTheWindow(*window));
        shot(QStringLiteral("production"));
        // The next production act, made from the ribbon while this one is shown: the window
        // lets this one go and takes that article for the new one.
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* made = ribbonControl(*p.window, Cmd::NewProductionAct);
        ASSERT_TRUE(made && made->isEnabled());
        made->execute();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(GetLocalParam(p.run->ctx, QStringLiteral("ArticlNumber17"), 0).toInt(), bakery);
        const int next = scalar(QStringLiteral("select max(nakl_number) from nakl where nakl_type=17")).toInt();
        ASSERT_NE(next, m_books.production) << testing::PrintToString(p.run->host.numbers());
        EXPECT_EQ(docField(next, "articl_number").toInt(), bakery);
        EXPECT_EQ(window->documentNumber(), next);
        EXPECT_TRUE(window->pane().isCollapsed());
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    }
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->pane().isCollapsed());
    EXPECT_TRUE(linesFillTheWindow(*window));
}

// "Good Select" of a correction's ribbon opens the stock picker; the two batches chosen there
// become the act's lines, each filled from its batch as a correction counts it (nothing counted
// yet), and the act's sums follow once. An approved act opens no picker.
TEST_P(AssembledActsReadingTest, TheStockPickerTurnsTheChosenBatchesIntoTheCorrectionsLines)
{
    const int act = document(5, m_books.store, 0);
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("akt_per"), act);
    ASSERT_NE(window, nullptr);
    {
        ModalDriver<ReestrSelector> drive([&](ReestrSelector* picker) {
            // Every batch of the department: "Show All".
            auto* all = picker->findChild<QPushButton*>(QStringLiteral("btnShowAll"));
            ASSERT_NE(all, nullptr);
            QTest::mouseClick(all, Qt::LeftButton);
            picker->waitForReads();
            settle();
            DataGrid& list = *picker->list();
            for (int r = 0; r < list.recordRowCount(); ++r) {
                const int goods = list.fieldValue(r, QStringLiteral("tovar_number")).toInt();
                if (goods == m_books.milk || goods == m_books.bread) {
                    list.setRow(r);
                    list.addSelBookmark(*list.rowBookmark(r));
                }
            }
            shot(QStringLiteral("stock_picker"));
            QTest::mouseClick(picker->applyButton(), Qt::LeftButton);
        });
        refreshCommands(*p.window);
        ribbon::RibbonControl* pick = ribbonControl(*p.window, Cmd::GoodSelect);
        ASSERT_TRUE(pick && pick->isEnabled());
        pick->execute();
        settle();
        EXPECT_EQ(drive.runs(), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto rows = mainDb()->query(QStringLiteral("select tovar_number, reestr_number, tovar_code_number, list_prih_number, kol, kol_after, new_rest,"
                                               " cena_rozn, cena_rozn_after from list where nakl_number=? order by tovar_number"),
                                {act});
    QStringList lines;
    while (rows.next()) {
        QStringList v;
        for (int i = 0; i < 9; ++i)
            v << QString::number(rows.value(i).toDouble());
        lines << v.join(QLatin1Char(' '));
    }
    const auto expected = [&](int goods, double price) {
        return QStringLiteral("%1 %2 -1 0 100 0 100 %3 %3").arg(goods).arg(batchOf(goods)).arg(price);
    };
    EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(), QStringList({expected(m_books.milk, 40), expected(m_books.bread, 20)}).join(QLatin1Char('|')).toStdString());
    // Nothing counted yet: the whole stock is the act's loss.
    EXPECT_DOUBLE_EQ(docField(act, "sum_rozn").toDouble(), -6000);
    DataGrid& grid = lineGrid(*window);
    EXPECT_EQ(grid.recordRowCount(), 2);
    EXPECT_EQ(grid.column(columnOf(grid, "new_rest"))->footerText(), QStringLiteral("200.00"));

    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {act});
    ModalDriver<QWidget> none([](QWidget* modal) { ADD_FAILURE() << "a modal window opened: " << modal->metaObject()->className(); }, 0);
    refreshCommands(*p.window);
    if (ribbon::RibbonControl* pick = ribbonControl(*p.window, Cmd::GoodSelect); pick && pick->isEnabled())
        pick->execute();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {act}).toInt(), 2);
}

// The second-currency sale price of a production line dropped down by F4: no earlier price at
// the department, the card's five levels in the second currency; the one the clerk goes down to
// and takes with Enter is the line's, the home price follows at the current rate.
TEST_P(AssembledActsReadingTest, ASalePriceTakenFromTheCardsLevelsIsTheLinesAndItsTwinFollows)
{
    mainDb()->execute(QStringLiteral("insert into orv_par (param_name, param_type, double_value) values ('current_kurs', 3, 40)"));
    mainDb()->execute(QStringLiteral("update tovar set cena_rozn_sprav_dol=3, cena_rozn2_dol=4 where tovar_number=?"), {m_books.bread});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    clickCell(grid, 0, columnOf(grid, "cena_dol"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F2));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F4));
    PriceDropDown& list = qobject_cast<ProductionLinesView*>(&window->lines())->lineAids()->priceDropDown();
    ASSERT_TRUE(list.isVisible());
    QStringList offered;
    for (const PriceChoice& c : list.choices().rows)
        offered << QString::number(c.price.toDouble());
    EXPECT_EQ(list.choices().historyRows, 0);
    EXPECT_EQ(offered.join(QLatin1Char(',')).toStdString(), "3,4,0,0,0");
    shot(QStringLiteral("price_list"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    closeBox(*window);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_dol from list where nakl_number=?"), {m_books.production}).toDouble(), 4);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {m_books.production}).toDouble(), 160);
}

// A reverse production act's line offers the parties of its batch that still hold goods: an
// emptied party and one whose rest went below zero are not offered.
TEST_P(AssembledActsReadingTest, AReverseProductionLineOffersOnlyPartiesThatStillHoldGoods)
{
    const int holding = party(3, 3);
    party(0, 2);
    party(-2, 1);
    const int act = document(20, m_books.store, 0);
    line(act, m_books.bread, 1, {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), act);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    const int column = columnOf(grid, "list_prih_number");
    ASSERT_TRUE(grid.column(column)->visible());
    DataDropDown* list = dropDown(grid, 0, column);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(offered(*list, "list_number"), (QList<int>{holding}));
    closeDropDown(grid, list);
    closeBox(*window);
}

// At the shop the clerk's Tab goes from the code only to the goods, the quantity and the serial
// number of a production line; off the shop, to every column shown.
TEST_P(AssembledActsReadingTest, AtTheShopTheCursorWalksOnlyTheCodeGoodsQuantityAndSerialNumber)
{
    setParam(QStringLiteral("ShopMode"), true);
    Program p = start();
    ModalDriver<QWidget> noModal([](QWidget* modal) { ADD_FAILURE() << "a modal window opened: " << modal->metaObject()->className(); }, 0);
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    clickCell(grid, 0, 2);
    ASSERT_EQ(grid.col(), 2);
    QStringList walked;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
        walked << grid.column(grid.col())->dataField();
    }
    EXPECT_EQ(walked.join(QLatin1Char(',')).toStdString(), "tovar_name,kol,serial_number");
    press(Qt::Key_Escape);
    closeBox(*window);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {m_books.production}).toDouble(), 2);
}

// A product typed by its barcode into a production act's new line: the line is stored at once
// and the cursor waits in its quantity.
TEST_P(AssembledActsReadingTest, AProductTypedByItsBarcodeIsStoredAndTheCursorWaitsInItsQuantity)
{
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
           {{QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4600111")}});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    clickCell(grid, grid.recordRowCount(), 2);
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("4600111")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    QTest::qWait(30);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=? and tovar_number=?"), {m_books.production, m_books.bread}).toInt(), 2);
    EXPECT_EQ(grid.col(), columnOf(grid, "kol"));
    EXPECT_EQ(grid.row(), 1);
    shot(QStringLiteral("production_barcode"));
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("3")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    closeBox(*window);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select max(kol) from list where nakl_number=? and tovar_number=?"), {m_books.production, m_books.bread}).toDouble(), 3);
}

// Another window made active and the production act's again: the line being typed is still
// there as typed, and closing the window stores it; an act approved meanwhile on another
// workstation is read afresh at the next activation and takes no edit, and one rolled back
// there takes edits again.
TEST_P(AssembledActsReadingTest, BackInAProductionActTheLineBeingTypedIsStillThere)
{
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    DataGrid& grid = lineGrid(*window);
    const int kol = columnOf(grid, "kol");
    clickCell(grid, 0, kol);
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("7")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
    ASSERT_EQ(grid.fieldValue(0, QStringLiteral("kol")).toDouble(), 7);
    ASSERT_NE(open(p, QStringLiteral("akt_per"), m_books.act), nullptr);
    p.window->mdiArea()->setActiveSubWindow(frame);
    settle();
    ASSERT_EQ(p.window->mdiArea()->activeSubWindow(), frame);
    EXPECT_EQ(grid.fieldValue(0, QStringLiteral("kol")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {m_books.production}).toDouble(), 2);
    // The line typed and not left is asked about as the window closes; Yes stores it.
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbYes);
    closeBox(*window);
    EXPECT_EQ(p.run->host.numbers().value(0), Msg::UnsavedTypingQuestion);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {m_books.production}).toDouble(), 7);

    // Approved elsewhere while another window was active: read again, read-only.
    window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(open(p, QStringLiteral("akt_per"), m_books.act), nullptr);
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_books.production});
    p.window->mdiArea()->setActiveSubWindow(frame);
    settle();
    EXPECT_FALSE(lineGrid(*window).allowUpdate());
    // Rolled back there: read again at the next activation, open to edits.
    ASSERT_NE(open(p, QStringLiteral("akt_per"), m_books.act), nullptr);
    mainDb()->execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {m_books.production});
    p.window->mdiArea()->setActiveSubWindow(frame);
    settle();
    EXPECT_TRUE(lineGrid(*window).allowUpdate());
    closeBox(*window);
}

// An act is read again each time its window becomes active again, so that what another
// workstation changed shows; a workstation that refreshes by hand sees what it last read.
TEST_P(AssembledActsReadingTest, AnActIsReadAgainAtEachActivationUnlessTheWorkstationRefreshesByHand)
{
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("akt_per"), m_books.act);
    ASSERT_NE(window, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    DataGrid& grid = lineGrid(*window);
    EXPECT_DOUBLE_EQ(grid.fieldValue(0, QStringLiteral("cena_rozn_after")).toDouble(), 22);
    for (const auto& [manual, price, shown] : {std::tuple{false, 25.0, 25.0}, {true, 27.0, 25.0}}) {
        SCOPED_TRACE(manual);
        SetLocalParam(p.run->ctx, QStringLiteral("RefreshGrid"), manual ? 1 : 0);
        ASSERT_NE(open(p, QStringLiteral("ProdAct"), m_books.production), nullptr);
        mainDb()->execute(QStringLiteral("update list set cena_rozn_after=? where nakl_number=?"), {price, m_books.act});
        p.window->mdiArea()->setActiveSubWindow(frame);
        settle();
        EXPECT_DOUBLE_EQ(grid.fieldValue(0, QStringLiteral("cena_rozn_after")).toDouble(), shown);
    }
    closeBox(*window);
}

// "Negative Rests Parties Equation" of a correction's ribbon replaces its lines by the evening
// out of the store's parties, oldest first, and shows its sums; the difference under a
// selection of lines is the sum of their differences, as under the whole act.
TEST_P(AssembledActsReadingTest, NegativePartiesAreEvenedOutFromTheRibbonAndASelectionSumsItsDifferences)
{
    const int minus5 = party(-5, 4);
    const int minus3 = party(-3, 3);
    const int plus4 = party(4, 2);
    const int plus10 = party(10, 1);
    const int act = document(5, m_books.store, 0);
    line(act, m_books.bread, 100, {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}, {QStringLiteral("kol_after"), 90.0}, {QStringLiteral("new_rest"), 10.0}});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("akt_per"), act);
    ASSERT_NE(window, nullptr);
    refreshCommands(*p.window);
    ribbon::RibbonControl* equation = ribbonControl(*p.window, Cmd::NegativeRestsPartiesEquation);
    ASSERT_TRUE(equation && equation->isEnabled());
    equation->execute();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto c = mainDb();
    auto rows = c->query(QStringLiteral("select list_prih_number, kol, kol_after from list where nakl_number=? order by list_number"), {act});
    QList<QList<double>> lines;
    while (rows.next())
        lines << QList<double>{rows.value(0).toDouble(), rows.value(1).toDouble(), rows.value(2).toDouble()};
    EXPECT_EQ(lines, (QList<QList<double>>{{double(minus5), -5, 0}, {double(minus3), -3, 0}, {double(plus4), 4, 0}, {double(plus10), 10, 6}}));
    // The act's value change: the counted quantities at the batch's price against the book's.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number=?"), {act}).toDouble(), 0);

    DataGrid& grid = lineGrid(*window);
    ASSERT_EQ(grid.recordRowCount(), 4);
    const int difference = columnOf(grid, "new_rest");
    const QString whole = grid.column(difference)->footerText();
    // The two negative parties chosen by the clerk by their selectors, the second with Shift.
    auto* pane = dynamic_cast<LinesPane*>(&window->lines());
    ASSERT_NE(pane, nullptr);
    const int selector = grid.indexOf(pane->navigator().selectorColumn());
    clickCell(grid, 0, selector);
    clickCell(grid, 1, selector, Qt::ShiftModifier);
    ASSERT_EQ(grid.selBookmarks().size(), 2);
    shot(QStringLiteral("negative_parties_selection"));
    double sum = 0;
    for (int r = 0; r < 2; ++r)
        sum += grid.fieldValue(r, QStringLiteral("new_rest")).toDouble();
    EXPECT_EQ(grid.column(difference)->footerText().toStdString(), QLocale::c().toString(sum, 'f', 2).toStdString()) << whole.toStdString();
    closeBox(*window);
}


// The production act's bottom line as the clerk reads it: the money in the program's number
// format, grouped with its decimals, a loss with its minus sign, the quantities as plain
// numbers.
TEST_P(AssembledActsReadingTest, TheProductionActsBottomLineShowsItsMoneyInTheProgramsFormat)
{
    const int doc = m_books.production;
    mainDb()->execute(QStringLiteral("update nakl set sum_opt=1200, nakl_rash=10, nakl_rash_me=5, sum_rozn=1150 where nakl_number=?"), {doc});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), doc);
    ASSERT_NE(window, nullptr);
    const PropertyGrid& pg = window->pane().grid();
    const auto shown = [&](ProductionItem item) { return pg.shownText(HeaderPane::idOf(key(item))).toStdString(); };
    EXPECT_EQ(shown(ProductionItem::TotalExpenses), "1,215.00");
    EXPECT_EQ(shown(ProductionItem::TotalSale), "1,150.00");
    EXPECT_EQ(shown(ProductionItem::TotalSaleDol), "0.00");
    EXPECT_EQ(shown(ProductionItem::Profit), "-65.00");
    EXPECT_EQ(shown(ProductionItem::TotalQuantity), "2");
    shot(QStringLiteral("production_bottom_line"));
    closeBox(*window);
}

// The sale price list dropped from the last column of a production line, at the right edge of
// the screen, by the "..." button of the cell: every price and its comment on the screen,
// beside and under the cell. So is a reverse act's party list dropped from its cell.
TEST_P(AssembledActsReadingTest, AListDroppedAtTheScreensEdgeStaysOnTheScreen)
{
    const int act = document(20, m_books.store, 0);
    line(act, m_books.bread, 1, {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}});
    party(3, 3);
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    const QRect screen = window->screen()->availableGeometry();
    DataGrid& grid = lineGrid(*window);
    // The clerk's layout: the second-currency price last, the window over the whole screen.
    const int price = columnOf(grid, "cena_dol");
    grid.horizontalHeader()->moveSection(grid.horizontalHeader()->visualIndex(price), grid.horizontalHeader()->count() - 1);
    p.window->showMaximized();
    settle();
    clickCell(grid, 0, price);
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F2));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QToolButton*>(QStringLiteral("orv_editor_button"));
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    PriceDropDown& list = qobject_cast<ProductionLinesView*>(&window->lines())->lineAids()->priceDropDown();
    ASSERT_TRUE(list.isVisible());
    const QRect cell(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    // The list is wider than what is left of the screen right of the cell.
    ASSERT_GT(cell.left() + list.width(), screen.right());
    EXPECT_TRUE(screen.contains(list.geometry())) << list.geometry().x() << "+" << list.width() << " on " << screen.width();
    EXPECT_GE(list.geometry().top(), cell.bottom());
    shot(QStringLiteral("price_list_at_the_edge"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    closeBox(*window);

    window = open(p, QStringLiteral("ProdAct"), act);
    ASSERT_NE(window, nullptr);
    DataGrid& reverse = lineGrid(*window);
    const int partyColumn = columnOf(reverse, "list_prih_number");
    reverse.horizontalHeader()->moveSection(reverse.horizontalHeader()->visualIndex(partyColumn), reverse.horizontalHeader()->count() - 1);
    settle();
    DataDropDown* parties = dropDown(reverse, 0, partyColumn);
    ASSERT_NE(parties, nullptr);
    EXPECT_TRUE(screen.contains(parties->geometry())) << parties->geometry().x() << "+" << parties->width() << " on " << screen.width();
    closeDropDown(reverse, parties);
    closeBox(*window);
}

// The current goods cell of a line shows its "..." button, and a click on it opens the picker of
// the window's act without a key typed: the stock register for a correction and for a reverse
// production act, the goods list for a production act. An approved act shows none.
TEST_P(AssembledActsReadingTest, TheGoodsCellsButtonOpensTheActsPicker)
{
    const int correction = document(5, m_books.store, 0);
    line(correction, m_books.bread, 100, {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}});
    const int reverse = document(20, m_books.store, 0);
    line(reverse, m_books.bread, 1, {{QStringLiteral("reestr_number"), batchOf(m_books.bread)}});
    Program p = start();
    for (const auto& [name, doc, picker] : {std::tuple{"akt_per", correction, "ReestrSelector"}, {"ProdAct", m_books.production, "TovarSelector"},
                                            {"ProdAct", reverse, "ReestrSelector"}}) {
        SCOPED_TRACE(picker);
        WaybillWindow* window = open(p, QLatin1String(name), doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int goods = columnOf(grid, "tovar_name");
        clickCell(grid, 0, goods);
        const QRect button = grid.cellButtonRect(grid.model()->index(0, goods));
        ASSERT_FALSE(button.isEmpty());
        if (std::string(picker) == "ReestrSelector")
            shot(QStringLiteral("goods_cell_button"));
        QString opened;
        {
            ModalDriver<QDialog> drive([&](QDialog* modal) {
                opened = modal->objectName().isEmpty() ? QLatin1String(modal->metaObject()->className()) : modal->objectName();
                modal->reject();
            });
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
            settle();
        }
        EXPECT_EQ(opened.toStdString(), picker);
        p.window->activateWindow();
        settle();
        // Approved: the cell offers no button.
        mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
        window->DataRefresh();
        settle();
        EXPECT_TRUE(grid.cellButtonRect(grid.model()->index(0, goods)).isEmpty());
        mainDb()->execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {doc});
        closeBox(*window);
    }
}

// The current sale price cell of a production line shows its "..." button too: a click drops its
// list of prices, the cell being edited.
TEST_P(AssembledActsReadingTest, TheSalePriceCellsButtonDropsItsList)
{
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("ProdAct"), m_books.production);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    const int price = columnOf(grid, "cena_rozn");
    clickCell(grid, 0, price);
    const QRect button = grid.cellButtonRect(grid.model()->index(0, price));
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    settle();
    PriceDropDown& list = qobject_cast<ProductionLinesView*>(&window->lines())->lineAids()->priceDropDown();
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(grid.editActive());
    EXPECT_EQ(list.choices().rows.size(), 5u);
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    closeBox(*window);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {m_books.production}).toDouble(), 20);
}
// A right-click on the stock picker's list opens its menu "Grid Columns Settings", one entry a
// column; choosing the article column's entry hides that column of the picker's list.
TEST_P(AssembledActsReadingTest, TheStockPickersListHidesAColumnFromItsRightClickMenu)
{
    const int act = document(5, m_books.store, 0);
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("akt_per"), act);
    ASSERT_NE(window, nullptr);
    bool hidden = false;
    int entries = 0;
    ModalDriver<ReestrSelector> drive([&](ReestrSelector* picker) {
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnShowAll")), Qt::LeftButton);
        picker->waitForReads();
        settle();
        DataGrid& list = *picker->list();
        ASSERT_GT(list.recordRowCount(), 0);
        GridColumn* articul = list.columnByField(QStringLiteral("articul"));
        ASSERT_TRUE(articul && articul->visible());
        const QPoint at = list.visualRect(list.model()->index(0, list.columnByField(QStringLiteral("tovar_name"))->index())).center();
        QTest::mousePress(list.viewport(), Qt::RightButton, Qt::NoModifier, at);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget()) != nullptr; }, 5000));
        auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget());
        QAction* columns = menu->actionFor(Cmd::GridColumnsSettings);
        ASSERT_TRUE(columns && columns->menu());
        emit columns->menu()->aboutToShow();
        entries = int(columns->menu()->actions().size());
        shot(QStringLiteral("stock_picker_columns_menu"));
        QAction* entry = nullptr;
        for (QAction* a : columns->menu()->actions())
            if (a->text().remove(QLatin1Char('&')) == articul->caption())
                entry = a;
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QTest::qWait(20);
        hidden = !articul->visible();
        picker->btnCancel_Click();
    });
    refreshCommands(*p.window);
    ribbon::RibbonControl* pick = ribbonControl(*p.window, Cmd::GoodSelect);
    ASSERT_TRUE(pick && pick->isEnabled());
    pick->execute();
    settle();
    EXPECT_EQ(drive.runs(), 1);
    EXPECT_GT(entries, 10);
    EXPECT_TRUE(hidden);
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledActsReadingTest);

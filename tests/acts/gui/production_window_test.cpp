#include "acts/gui/production_lines_view.h"
#include "acts/gui/production_window.h"
#include "acts/production_header.h"
#include "acts/production_lines.h"
#include "catalog/selector_apply.h"
#include "waybill/gui/registered_waybill_window.h"
#include "documents/document_windows.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "platform/grid/child_grid.h"
#include "stock/gui/calculation_grid.h"
#include "waybill/gui/line_aids.h"
#include "waybill/price_history.h"
#include "posting/production_fixture.h"
#include "waybill/gui/header_grid_rows.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "support/gui/child_grid_probe.h"
#include "support/gui/fake_window_shell.h"
#include "support/working_state_probe.h"
#include "ui/gui/active_grid.h"
#include "ui/gui/grid_controls.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// The production act window as the program makes it over the bakery of the production
// fixture: bread (a production item, barcode 4600100, sold at 50 from the card, six to a pack)
// made of flour and yeast.
class ProductionWindowTest : public ProductionTest {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
        setParam(QStringLiteral("current_kurs"), ParamDouble, 1.0);
        db().execute(QStringLiteral("update tovar set cena_rozn_sprav=50, cena_rozn_sprav_dol=50, kol_in_pak=6 where tovar_number=?"), {m_bread});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), m_bread}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4600100")}});
        m_host = std::make_unique<QMainWindow>();
        m_bars = new ribbon::CommandBars(m_host.get());
        m_bar = m_bars->addRibbonBar(QStringLiteral("Ribbon"));
    }
    void TearDown() override
    {
        m_window.reset();
        m_host.reset();
        ProductionTest::TearDown();
    }
    int emptyAct(DocType type, const QVariantMap& more = {})
    {
        QVariantMap m{{QStringLiteral("point2_number"), m_department}, {QStringLiteral("user_number"), m_user}, {QStringLiteral("kurs"), 1.0},
                      {QStringLiteral("cena_rozn_select"), 1}};
        m.insert(more);
        return document(type, m);
    }
    WaybillWindow& open(int doc)
    {
        if (!m_window) {
            WaybillWindowServices s;
            m_shell.ribbonBar = m_bar;
            s.shell = &m_shell;
            m_parts = std::make_unique<ProductionWindowParts>(ctx());
            m_window = std::make_unique<WaybillWindow>(ctx(), productionFamily(), *m_parts, s);
            m_window->resize(1400, 600);
        }
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        m_window->LoadData(doc);
        return *m_window;
    }
    ProductionLinesView& lines() { return static_cast<ProductionLinesView&>(m_window->lines()); }
    DataGrid& grid() { return lines().grid(); }
    PropertyGrid& pg() { return m_window->pane().grid(); }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    bool typeInto(int row, int col, const QString& text)
    {
        grid().setRow(row);
        grid().setCol(col);
        grid().setFocus();
        QTest::keyClicks(&grid(), text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Enter);
        settle();
        return true;
    }
    QString shot(const char* name)
    {
        const QString dir = qEnvironmentVariable("ORV_TEST_SHOTS");
        if (dir.isEmpty())
            return {};
        const QString path = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        m_window->grab().save(path);
        return path;
    }

    std::unique_ptr<QMainWindow> m_host;
    ribbon::CommandBars* m_bars = nullptr;
    ribbon::RibbonBar* m_bar = nullptr;
    FakeWindowShell m_shell;
    std::unique_ptr<ProductionWindowParts> m_parts;
    std::unique_ptr<WaybillWindow> m_window;
};

// The window's document as the approval command reaches it.
// Both act types: one caption, the party column only on a reverse act whatever the stored
// layout says, the tab's groups, the goods or the stock picker (also behind the goods-name
// editor's "..." button); the header's items.
TEST_P(ProductionWindowTest, CaptionColumnsTabAndHeaderByType)
{
    struct Case {
        DocType type;
        bool party;
        const char* picker;
    };
    for (const Case& c : {Case{DocType::ProductionAct, false, "TovarSelector"}, Case{DocType::ReverseProductionAct, true, "ReestrSelector"}}) {
        SCOPED_TRACE(code(c.type));
        const int doc = emptyAct(c.type, {{QStringLiteral("doc_number"), QStringLiteral("15")}});
        open(doc);
        grid().column(ProductionColumn::Party)->setVisible(!c.party);
        open(doc);
        EXPECT_EQ(m_window->caption(), QStringLiteral("Production No.15"));
        EXPECT_EQ(grid().column(ProductionColumn::Party)->visible(), c.party);
        EXPECT_EQ(grid().column(ProductionColumn::Party)->dropDown() != nullptr, c.party);
        EXPECT_EQ(lines().picker()->name(), QLatin1String(c.picker));
        // The goods-name editor's "..." button opens that picker.
        QStringList shown;
        lines().picker()->setShow([&](const QString& name) { shown << name; });
        ASSERT_TRUE(grid().column(ProductionColumn::GoodsName)->editorButton());
        emit grid().editorButtonClicked(ProductionColumn::GoodsName);
        EXPECT_EQ(shown, QStringList{QLatin1String(c.picker)});
        EXPECT_EQ(lines().productionItemsOnly(), !c.party);
        ASSERT_TRUE(m_window->editorTab());
        EXPECT_EQ(m_window->editorTab()->caption(), QStringLiteral("Production Act"));
        QStringList groups;
        for (int i = 0; i < m_window->editorTab()->groupCount(); ++i)
            groups << m_window->editorTab()->group(i)->caption();
        EXPECT_EQ(groups, (QStringList{QStringLiteral("Approve Tools"), QStringLiteral("Additional Tools")}));
    }
    const QStringList rows = gridRows(pg());
    EXPECT_TRUE(rows.contains(QStringLiteral("[Bottom Line]"))) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Select Sale Price = Sale Price 1"))) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Total Expenses = 0.00 R")));
}

// With the shop's mode on, a clerk reaches only the code, the goods, the quantity and the
// serial number of a line; an approved act takes no edit at all.
TEST_P(ProductionWindowTest, ShopModeAndApprovedActs)
{
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
    open(emptyAct(DocType::ProductionAct));
    QStringList open_;
    for (int c = 0; c < ProductionColumn::Count; ++c)
        if (!grid().column(c)->locked())
            open_ << grid().column(c)->caption();
    EXPECT_EQ(open_.size(), 4) << open_.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(grid().column(ProductionColumn::Code)->locked());
    EXPECT_FALSE(grid().column(ProductionColumn::Kol)->locked());
    EXPECT_TRUE(grid().column(ProductionColumn::CenaRozn)->locked());
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), false);

    const int approved = act(3);
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {approved});
    open(approved);
    EXPECT_FALSE(grid().allowUpdate());
    EXPECT_FALSE(grid().column(ProductionColumn::CenaRozn)->locked());
}

// A baker's road: a product typed by its barcode, its quantity typed (packs follow), the sums
// after each saved line, the footer; approved from the window through the production posting
// (all or nothing: the components leave, the bread comes in), read-only afterwards; rolled
// back, every posting table is as it was before the approval.
TEST_P(ProductionWindowTest, TypeAProductApproveAndRollBack)
{
    const int doc = emptyAct(DocType::ProductionAct);
    open(doc);
    ASSERT_EQ(grid().recordRowCount(), 0);
    ASSERT_TRUE(typeInto(0, ProductionColumn::Code, QStringLiteral("4600100")));
    ASSERT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 1);
    EXPECT_EQ(scalar(QStringLiteral("select tovar_number from list where nakl_number=?"), {doc}).toInt(), m_bread);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {doc}).toDouble(), 50);
    ASSERT_TRUE(typeInto(0, ProductionColumn::Kol, QStringLiteral("14")));
    // The bread is made from its recipe, chosen from the line's recipe list.
    grid().setRow(0);
    grid().setCol(ProductionColumn::Recipe);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_F2);
    auto* recipeEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(recipeEditor, nullptr);
    QTest::keyClick(recipeEditor, Qt::Key_F4);
    ASSERT_EQ(lines().recipeList()->grid()->recordRowCount(), 1);
    lines().recipeList()->choose(0);
    QTest::keyClick(recipeEditor, Qt::Key_Enter);
    grid().commitRow();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("select recipe_number from list where nakl_number=?"), {doc}).toInt(), m_recipe);
    const auto lineValue = [&](const char* f) { return scalar(QStringLiteral("select %1 from list where nakl_number=?").arg(QLatin1String(f)), {doc}).toDouble(); };
    EXPECT_DOUBLE_EQ(lineValue("kol"), 14);
    EXPECT_DOUBLE_EQ(lineValue("kol_pak"), 2);
    EXPECT_DOUBLE_EQ(lineValue("kol_add"), 2);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 700);
    EXPECT_EQ(grid().column(ProductionColumn::GoodsName)->footerText(), QStringLiteral("Total:"));
    EXPECT_EQ(grid().column(ProductionColumn::Kol)->footerText(), QStringLiteral("14"));
    EXPECT_EQ(grid().cellValue(0, ProductionColumn::Code).toString(), QStringLiteral("4600100"));
    shot("production_act_typed");

    db().execute(QStringLiteral("update list set kol=2, kol_pak=0, kol_add=2 where nakl_number=?"), {doc});
    open(doc);
    const Snapshot before = snap(rollBackLeaves());
    ui().clear();
    RegisteredWaybillWindow windows(WindowNames::ProductionAct, *m_window);
    windows.approve(ctx(), ui());
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}));
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_flourBatch, QStringLiteral("kol")).toDouble(), 21);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_breadBatch, QStringLiteral("kol")).toDouble(), 3);
    EXPECT_FALSE(grid().allowUpdate());
    shot("production_act_approved");

    // Approved already: said, nothing posted again.
    ui().clear();
    windows.approve(ctx(), ui());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ThisDocumentAlreadyApproved});

    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
}

// The goods picker adds one product line per chosen item (the first into the current line),
// priced from the card at the act's level, the sums taken once; the reverse act's stock picker
// fills its lines from batches; an approved act takes nothing.
TEST_P(ProductionWindowTest, PickersAddLinesByType)
{
    const int bun = goods(QStringLiteral("Bun"), {{QStringLiteral("tovar_type"), 1}, {QStringLiteral("cena_rozn_sprav"), 8.0}});
    const auto picked = [&](bool batches) {
        SelectorList l;
        l.exists = l.open = true;
        l.stockBatches = batches;
        l.rowCount = 2;
        l.currentTovar = m_bread;
        l.currentBatch = m_breadBatch;
        l.selected = {{m_bread, QStringLiteral("Bread"), m_breadBatch}, {bun, QStringLiteral("Bun"), 0}};
        if (batches)
            l.selected = {{m_bread, QStringLiteral("Bread"), m_breadBatch}};
        return l;
    };
    const int doc = emptyAct(DocType::ProductionAct);
    open(doc);
    grid().setRow(grid().recordRowCount());
    EXPECT_EQ(ApplyGoods(ctx(), picked(false), &lines()), ApplyResult::Closes);
    settle();
    ASSERT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=? and tovar_number=?"), {doc, bun}).toDouble(), 8);
    EXPECT_EQ(scalar(QStringLiteral("select recipe_number from list where nakl_number=? and tovar_number=?"), {doc, bun}).toInt(), 0);

    const int reverse = emptyAct(DocType::ReverseProductionAct, {{QStringLiteral("cena_rozn_select"), 0}});
    open(reverse);
    grid().setRow(grid().recordRowCount());
    EXPECT_EQ(ApplyGoods(ctx(), picked(true), &lines()), ApplyResult::Closes);
    settle();
    ASSERT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {reverse}), 1);
    EXPECT_EQ(scalar(QStringLiteral("select reestr_number from list where nakl_number=?"), {reverse}).toInt(), m_breadBatch);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {reverse}).toDouble(), 50);

    const int approved = act(1);
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {approved});
    open(approved);
    EXPECT_EQ(ApplyGoods(ctx(), picked(false), &lines()), ApplyResult::StaysOpen);
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {approved}), 1);
}

// The recipe drop-down lists the recipes of the line's goods; choosing the header's price level
// reprices a production act's lines and stores the level.
TEST_P(ProductionWindowTest, RecipesAndThePriceLevelOfTheHeader)
{
    db().execute(QStringLiteral("update tovar set cena_rozn2=60 where tovar_number=?"), {m_bread});
    const int doc = act(2);
    open(doc);
    grid().setRow(0);
    lines().DoRecipeFilter();
    ASSERT_EQ(lines().recipeList()->grid()->recordRowCount(), 1);
    EXPECT_EQ(lines().recipeList()->grid()->fieldValue(0, QStringLiteral("recipe_number")).toInt(), m_recipe);

    pg().setValue(HeaderPane::idOf(key(ProductionItem::SalePrice)), 2);
    emit pg().propertyChanged(HeaderPane::idOf(key(ProductionItem::SalePrice)), 2);
    settle();
    EXPECT_EQ(docField(doc, QStringLiteral("cena_rozn_select")).toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {doc}).toDouble(), 60);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 120);

    // A date before the first day of the document view is stored as that day.
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    emit pg().propertyChanged(HeaderPane::idOf(key(ProductionItem::DateApproved)), QDateTime(QDate(2019, 5, 5), QTime(0, 0)));
    EXPECT_EQ(docField(doc, QStringLiteral("date_utv")).toDateTime().date(), QDate(2020, 1, 1));
}

// The sale price cell's list of a production act: the prices the product was made at before in
// this department's approved acts, newest first, then the card's first five price levels, in
// their order; a level chosen is the line's price and the act's sums follow.
TEST_P(ProductionWindowTest, TheSalePriceListOffersEarlierActsAndTheCardsLevels)
{
    db().execute(QStringLiteral("update tovar set cena_rozn_sprav=52, cena_rozn2=60, cena_rozn3=70, cena_rozn4=0, cena_rozn5=0, cena_rozn6=80"
                                " where tovar_number=?"),
                 {m_bread});
    for (const auto& [price, day] : {std::pair{55.0, 2}, {57.0, 4}}) {
        const int earlier = act(1, {{QStringLiteral("cena_rozn"), price}});
        db().execute(QStringLiteral("update nakl set utv=1, date_utv=? where nakl_number=?"), {QDateTime(QDate(2026, 3, day), QTime(9, 0)), earlier});
    }
    const int doc = act(2);
    open(doc);
    grid().setRow(0);
    grid().setCol(ProductionColumn::CenaRozn);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    lines().lineAids()->openPriceList();
    const PriceChoices& offered = lines().lineAids()->priceDropDown().choices();
    QStringList prices;
    for (const PriceChoice& c : offered.rows)
        prices << QString::number(c.price.toDouble());
    EXPECT_EQ(offered.historyRows, 2);
    EXPECT_EQ(prices, (QStringList{"57", "55", "52", "60", "70", "0", "0"}));
    lines().lineAids()->priceDropDown().choose(3);
    QTest::keyClick(editor, Qt::Key_Enter);
    grid().commitRow();
    settle();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {doc}).toDouble(), 60);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 120);
}

// An approved act's line opens its calculation: a production act's the components its posting
// took, a reverse act's the goods that taking the product apart returned; an open act's none.
TEST_P(ProductionWindowTest, AnApprovedActsLineOpensItsCalculationByType)
{
    struct Case {
        const char* name;
        DocType type;
        double kol;
        QStringList listed;
    };
    for (const Case& c : {Case{"production", DocType::ProductionAct, 2, {"Flour 3", "Yeast 1"}},
                          Case{"reverse", DocType::ReverseProductionAct, 1, {"Flour 1.5", "Yeast 0.5"}}}) {
        SCOPED_TRACE(c.name);
        const bool reverse = c.type == DocType::ReverseProductionAct;
        const int doc = act(c.kol, reverse ? QVariantMap{{QStringLiteral("reestr_number"), m_breadBatch}, {QStringLiteral("list_prih_number"), m_p}} : QVariantMap{},
                            c.type);
        open(doc);
        CalculationGrid& calc = *lines().calculation();
        EXPECT_FALSE(calc.isEnabled());
        ui().clear();
        const bool posted = reverse ? RunPostingTransaction(ctx(), QStringLiteral("MainProdReverseUtv"), [&] { return MainProdReverseUtv(ctx(), doc, m_user, true); })
                                    : approve(doc);
        ASSERT_TRUE(posted) << testing::PrintToString(ui().numbers());
        open(doc);
        ASSERT_TRUE(calc.isEnabled());
        const int row = [&] {
            for (int r = 0; r < grid().recordRowCount(); ++r)
                if (grid().fieldValue(r, QStringLiteral("list_number")).toInt() == m_line)
                    return r;
            return -1;
        }();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(calc.link()->open(row));
        QStringList listed;
        for (int r = 0; r < calc.grid()->recordRowCount(); ++r)
            listed << QStringLiteral("%1 %2").arg(calc.grid()->fieldValue(r, QStringLiteral("tovar_name")).toString())
                          .arg(calc.grid()->fieldValue(r, QStringLiteral("kol")).toDouble());
        EXPECT_EQ(listed, c.listed);
        EXPECT_TRUE(calc.grid()->windowTitle().startsWith(QStringLiteral("Production No. "))) << calc.grid()->windowTitle().toStdString();
        EXPECT_TRUE(calc.grid()->windowTitle().endsWith(QStringLiteral("Product Calculation for 'Bread'"))) << calc.grid()->windowTitle().toStdString();
        EXPECT_TRUE(ui().numbers().isEmpty());
        // The calculation is the window's grid: its headings are translated and its column
        // layout is kept from one opening to the next.
        EXPECT_EQ(calc.grid()->objectName(), QStringLiteral("Calculation"));
        for (const QString& field : {QStringLiteral("list_prih_number"), QStringLiteral("tovar_name")})
            EXPECT_EQ(calc.grid()->columnByField(field)->caption(), TranslateWord(ctx(), field, QStringLiteral("ProdAct"), QStringLiteral("Calculation")));
        calc.grid()->columnByField(QStringLiteral("tovar_name"))->setWidth(c.kol > 1 ? 222 : 333);
        calc.link()->close();
        ASSERT_TRUE(calc.link()->open(row));
        EXPECT_EQ(calc.grid()->columnByField(QStringLiteral("tovar_name"))->width(), c.kol > 1 ? 222 : 333);
        calc.link()->close();
    }
}

// The calculation drops down from the line's expand mark of the window as the user sees it:
// a little narrower than the lines and half their height, every component row readable, the
// act and the product named on the drop-down itself; the window's grid commands then act on
// the calculation.
TEST_P(ProductionWindowTest, TheLinesMarkDropsTheCalculationDownReadableCaptionedAndActive)
{
    const int doc = act(2);
    ASSERT_TRUE(approve(doc)) << testing::PrintToString(ui().numbers());
    open(doc);
    settle();
    CalculationGrid& calc = *lines().calculation();
    ASSERT_TRUE(calc.isEnabled());
    ASSERT_EQ(grid().recordRowCount(), 1);
    clickExpandMark(grid(), 0);
    ASSERT_TRUE(calc.link()->isOpen());
    DataGrid& components = *calc.grid();
    ASSERT_EQ(components.recordRowCount(), 2);
    EXPECT_EQ(components.width(), grid().width() - toPixels(m_window.get(), 600));
    EXPECT_EQ(components.window()->contentsRect().height(), grid().height() / 2);
    EXPECT_EQ(rowsShownWhole(components), 2);
    const QString number = docField(doc, QStringLiteral("doc_number")).toString();
    EXPECT_EQ(dropCaption(components), QStringLiteral("Production No. %1 Product Calculation for 'Bread'").arg(number));
    EXPECT_EQ(activeGridOf(*m_window), QStringLiteral("Calculation"));
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("Calculation"));
    EXPECT_EQ(m_window->findChild<DataGrid*>(activeGridOf(*m_window)), &components);
    snapScreen(*components.window(), "production_calculation");
    QTest::keyClick(&components, Qt::Key_Escape);
    EXPECT_FALSE(calc.link()->isOpen());
}

ORV_ON_BOTH_ENGINES(ProductionWindowTest);

} // namespace

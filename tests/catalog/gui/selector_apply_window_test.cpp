#include "support/working_state_probe.h"
#include "support/fake_report_launcher.h"
#include "catalog/gui/catalog_windows.h"
#include "catalog/gui/tovar_selector.h"

#include "windowkit/window_registry.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "ui/gui/category_tree.h"
#include "waybill/gui/incoming_lines_view.h"
#include "waybill/gui/lines_view_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

namespace orv::test {
namespace {

// A purchase invoice's lines pane and three goods items; the selector is opened for the pane.
class SelectorApplyWindowTest : public LinesViewTest<IncomingLinesView> {
protected:
    void SetUp() override
    {
        LinesViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        apple = goods(QStringLiteral("Apple"), {{"kol_default", 3.0}, {"cena_rozn_sprav", 12.0}});
        banana = goods(QStringLiteral("Banana"));
        cherry = goods(QStringLiteral("Cherry"));
        doc = document(DocType::PurchaseInvoice);
    }
    // Opens the pane, its cursor on the line holding `currentItem` (the new line for 0).
    void openPane(int currentItem)
    {
        open(QStringLiteral("nakl_prihod"));
        int row = grid().recordRowCount();
        for (int r = 0; r < grid().recordRowCount(); ++r)
            if (grid().fieldValue(r, QStringLiteral("tovar_number")).toInt() == currentItem)
                row = r;
        grid().setRow(row);
        afterUpdates = 0;
        QObject::connect(view.get(), &WaybillLinesView::totalsChanged, view.get(), [this] { ++afterUpdates; });
    }
    std::unique_ptr<TovarSelector> selector(const QString& filter)
    {
        auto s = std::make_unique<TovarSelector>(ctx(), view.get());
        s->show();
        s->nameFilter()->setText(filter);
        s->btnApplyFilter_Click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isReading(); }, 20000));
        s->waitForReads();
        QCoreApplication::processEvents();
        return s;
    }
    // Selects the items in that order, the first made the current row.
    void select(TovarSelector& s, const QList<int>& items)
    {
        DataGrid& list = *s.goodsGrid();
        list.clearSelBookmarks();
        for (const int item : items) {
            RecordsetPtr rows = s.rows()->clone();
            ASSERT_TRUE(rows->find(QStringLiteral("tovar_number=%1").arg(item)));
            if (item == items.first())
                list.setBookmark(rows->bookmark());
            list.addSelBookmark(rows->bookmark());
        }
    }
    QList<int> storedGoods()
    {
        QList<int> out;
        for (const int n : lineNumbers())
            out << stored(n, QStringLiteral("tovar_number")).toInt();
        return out;
    }

    int apple = 0, banana = 0, cherry = 0;
    int afterUpdates = 0;
};

// Targets and selections: the first item fills the line the cursor is on unless it holds that
// item already, the others follow on new lines in selection order; the totals run once.
TEST_P(SelectorApplyWindowTest, SelectedGoodsBecomeLinesOfTheInvoice)
{
    const struct {
        const char* what;
        QList<int> before;   // the lines the document has, in order
        int currentItem;     // the line the cursor is on (0: the new line)
        QList<int> selected;
        QList<int> after;
        int afterUpdates;
    } cases[] = {
        {"one item on the new line", {}, 0, {banana}, {banana}, 1},
        {"the line holds the item already", {apple}, apple, {apple}, {apple}, 0},
        {"several items in selection order", {}, 0, {cherry, apple, banana}, {cherry, apple, banana}, 1},
        {"the first replaces the item of the line", {apple}, apple, {banana, cherry}, {banana, cherry}, 1},
        {"an item already on another line is added again", {apple, banana}, 0, {apple}, {apple, banana, apple}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("delete from list where nakl_number = ?"), {doc});
        for (const int item : c.before)
            line(doc, item, 1);
        openPane(c.currentItem);
        auto s = selector(QString());
        select(*s, c.selected);
        ui().clear();
        s->btnApply_Click();
        EXPECT_FALSE(s->isVisible());
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(storedGoods(), c.after);
        EXPECT_EQ(afterUpdates, c.afterUpdates);
        EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, c.selected.first());
    }
    // A line filled by the selector takes the card's default quantity.
    EXPECT_DOUBLE_EQ(stored(lineNumbers().value(2), QStringLiteral("kol")).toDouble(), 3.0);
}

// An approved document takes nothing and the selector stays; an empty list offers a new item
// named by the filter (359, then 329 when refused) or says nothing was chosen (329).
TEST_P(SelectorApplyWindowTest, RefusalsAndTheEmptyList)
{
    db().execute(QStringLiteral("update nakl set utv = 1 where nakl_number = ?"), {doc});
    openPane(0);
    auto s = selector(QString());
    select(*s, {apple});
    s->btnApply_Click();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(lineNumbers().size(), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    s.reset();   // it serves the pane, which the next openings replace
    db().execute(QStringLiteral("update nakl set utv = 0 where nakl_number = ?"), {doc});

    const struct {
        const char* what;
        QString filter;
        QList<int> answers;
        QList<int> messages;
        QStringList requested;
    } cases[] = {
        {"a filter, OK", QStringLiteral(" zz "), {vbOK}, {Msg::CreateGoodsItemQuestion}, {QStringLiteral("zz")}},
        {"a filter, Cancel", QStringLiteral("zz"), {vbCancel}, {Msg::CreateGoodsItemQuestion, Msg::NoGoodsChosen}, {}},
        {"no filter", QString(), {}, {Msg::NoGoodsChosen}, {}},
    };
    db().execute(QStringLiteral("delete from tovar"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openPane(0);
        QStringList requested;
        view->goodsPicker().setShow([&](const QString&) {
            auto picker = selector(c.filter);
            ui().clear();
            for (const int a : c.answers)
                ui().answers.enqueue(a);
            picker->btnApply_Click();
            EXPECT_FALSE(picker->isVisible());
        });
        view->goodsPicker().setNewGoods([&](const QString& name) { requested << name; });
        view->goodsPicker().open(ctx());
        EXPECT_EQ(ui().numbers(), c.messages);
        const QStringList shown = ui().messages.isEmpty() ? QStringList() : ui().messages.first().params;
        EXPECT_EQ(shown.value(0), c.messages.first() == Msg::CreateGoodsItemQuestion ? QStringLiteral("zz") : QString());
        EXPECT_EQ(requested, c.requested);
        EXPECT_EQ(lineNumbers().size(), 0);
    }
}

// The selector as the program opens it: by name through the registry, modal, for the active
// child window that opened it.
class OpeningWindow : public ProgramWindow, public OpensGoodsSelector {
public:
    explicit OpeningWindow(GoodsSelectorTarget* target) : m_target(target) {}
    QString windowName() const override { return QStringLiteral("nakl_prihod"); }
    bool isLoaded() const override { return true; }
    void showWindow() override {}
    void unloadWindow() override {}
    GoodsSelectorTarget* goodsSelectorTarget() override { return m_target; }

private:
    GoodsSelectorTarget* m_target;
};

TEST_P(SelectorApplyWindowTest, ThePickerOpensTheSelectorByNameForTheActiveWindow)
{
    openPane(0);
    FakeReportLauncher reports;
    WindowRegistry windows;
    defineCatalogWindows(windows, ctx(), nullptr, detachedShell(), reports);
    OpeningWindow opener(view.get());
    windows.attach(&opener);
    ui().activeForm = QStringLiteral("nakl_prihod");
    view->goodsPicker().setShow([&](const QString& name) { MenuCompiler::FormShowModal(ctx(), windows, name); });
    bool driven = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* s = qobject_cast<TovarSelector*>(QApplication::activeModalWidget());
        if (!s || driven || !s->isVisible())
            return;
        driven = true;
        s->categoryTree()->setCurrentItem(nodeOfKey(*s->categoryTree(), QStringLiteral("a0")));
        s->DoMySelect();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isReading(); }, 20000));
        s->waitForReads();
        QCoreApplication::processEvents();
        select(*s, {cherry, banana});
        s->btnApply_Click();
    });
    driver.start();
    view->goodsPicker().open(ctx());
    driver.stop();
    windows.detach(&opener);
    EXPECT_TRUE(driven);
    EXPECT_EQ(storedGoods(), (QList<int>{cherry, banana}));
    EXPECT_FALSE(windows.loaded(QStringLiteral("TovarSelector")));
}

ORV_ON_BOTH_ENGINES(SelectorApplyWindowTest);

} // namespace
} // namespace orv::test

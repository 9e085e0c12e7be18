// A walk through the stock register in the assembled program, as a new user would go: the
// program starts on the register, a department and a category are chosen, the receipts of a
// batch dropped down, and two batches picked into a new sales invoice.
#include "support/working_state_probe.h"
#include "windowkit/dispatcher.h"
#include "db/query_runner.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "stock/gui/reestr_selector.h"
#include "stock/gui/stock_card_window.h"
#include "stock/gui/stock_register_window.h"
#include "stock/register_tree.h"
#include "ui/gui/category_tree.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

// Drives one scenario through the main window against a seeded database. seed() fills in the
// numbers that the clicks need, and the helpers find grid rows and tree nodes by those numbers or
// keys, so no step depends on the display order.
class StockWalkTest : public ShellTest {
protected:
    // Two shops of a group, a supplier, the Dairy category with milk and bread in stock at the
    // main store (one purchase line behind the milk) and milk at the branch.
    void seed()
    {
        auto c = mainDb();
        c->execute(QStringLiteral("insert into cli_group(cli_group_name, post) values ('Shops', 0)"));
        const int shops = c->scalar(QStringLiteral("select cli_group_number from cli_group where cli_group_name = 'Shops'")).toInt();
        for (const char* name : {"Main store", "Branch"})
            c->execute(QStringLiteral("insert into point(name_point, post, cli_group_number) values (?, 0, ?)"), {QString::fromLatin1(name), shops});
        c->execute(QStringLiteral("insert into point(name_point, post) values ('Supplier Ltd', 1)"));
        c->execute(QStringLiteral("insert into articl(articl_name, act_pass) values ('Goods', 0)"));
        c->execute(QStringLiteral("insert into izmer(izmer_name) values ('pcs')"));
        c->execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Dairy', 0, '\\Dairy')"));
        m_dairy = c->scalar(QStringLiteral("select kat_number from kat where kat_name = 'Dairy'")).toInt();
        const int pcs = c->scalar(QStringLiteral("select izmer_number from izmer where izmer_name = 'pcs'")).toInt();
        for (const char* name : {"Milk 1 l", "Bread"})
            c->execute(QStringLiteral("insert into tovar(tovar_name, kat_number, izmer_number, cena_rozn_sprav, kol_default) values (?, ?, ?, 30, 1)"),
                       {QString::fromLatin1(name), m_dairy, pcs});
        m_store = number(*c, "Main store");
        m_branch = number(*c, "Branch");
        const int supplier = number(*c, "Supplier Ltd");
        // Adds one batch and returns its number. That number is read as the highest in reestr,
        // which is the new row as long as numbers rise and nothing else inserts between the two
        // statements.
        const auto batch = [&](const char* goods, int point, double kol, double price) {
            const int tovar = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name = ?"), {QString::fromLatin1(goods)}).toInt();
            c->execute(QStringLiteral("insert into reestr(point_number, tovar_number, post_number, kol, cena_rozn, cena_dol) values (?, ?, ?, ?, ?, 1)"),
                       {point, tovar, supplier, kol, price});
            return c->scalar(QStringLiteral("select max(reestr_number) from reestr")).toInt();
        };
        m_milk = batch("Milk 1 l", m_store, 10, 40);
        m_bread = batch("Bread", m_store, 5, 20);
        // The same goods at the other department form a batch of their own, so the register lists
        // three rows in all.
        batch("Milk 1 l", m_branch, 3, 40);
        c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, utv, point1_number, point2_number, date_utv) values (1, 'P-1', 1, ?, ?, ?)"),
                   {m_store, supplier, QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
        const int receipt = c->scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
        // Batch and goods are copied from the reestr row itself, so the line cannot disagree with
        // it. The receipt brought 12, of which kol_current leaves 10, the same as the batch's kol.
        c->execute(QStringLiteral("insert into list(nakl_number, reestr_number, tovar_number, kol, kol_current, cena_opt) "
                                  "select ?, reestr_number, tovar_number, 12, 10, 25 from reestr where reestr_number = ?"),
                   {receipt, m_milk});
    }
    static int number(Connection& c, const char* point)
    {
        return c.scalar(QStringLiteral("select point_number from point where name_point = ?"), {QString::fromLatin1(point)}).toInt();
    }
    // Saves a picture of the widget when ORV_WALK_SHOTS names a folder and does nothing otherwise.
    // The engine prefix keeps one engine's pictures from overwriting the other's.
    void shot(QWidget& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(50);
        w.grab().save(folder + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_stock_") : QStringLiteral("lite_stock_")) +
                      name + QStringLiteral(".png"));
    }
    // Waits up to 20 seconds for the fetch to end and returns false on timeout. Events are
    // processed meanwhile, so the window stays alive.
    static bool settled(StockRegisterWindow& reg)
    {
        return QTest::qWaitFor([&] { return !reg.isFetching(); }, 20000);
    }
    // Has to return void because ASSERT_NE leaves the function with a bare return. A missing node
    // therefore ends this helper, while the calling test carries on with the failure recorded.
    static void clickNode(QTreeWidget& tree, const QString& key)
    {
        QTreeWidgetItem* node = nodeOfKey(tree, key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        // visualItemRect gives viewport coordinates, so the node has to be scrolled into view
        // before its centre can be clicked.
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(node).center());
    }
    // Looks the row up by batch number and clicks its cell in column 3. An absent batch is a
    // non-fatal failure, so the caller goes on to its next step.
    static void clickBatch(DataGrid& grid, int batch, Qt::KeyboardModifiers modifiers)
    {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("reestr_number")).toInt() == batch) {
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(grid.model()->index(r, 3)).center());
                return;
            }
        ADD_FAILURE() << "no row of batch " << batch;
    }

    int m_dairy = 0, m_store = 0, m_branch = 0, m_milk = 0, m_bread = 0;
};

TEST_P(StockWalkTest, TheRegisterOpensAtStartAndItsBatchesArePickedIntoASalesInvoice)
{
    // The data must exist before the window loads, since the register is read during start-up.
    // Rights follow later because they go to the active user, who is taken from the context after
    // start-up has completed.
    seed();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    grantAllRights(run->ctx.activeUser(), {m_store, m_branch});
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString errorReport = dataFile(QStringLiteral("report.txt"));

    // The register is there from the start; the Refresh command shows the rights just given.
    auto* reg = w.findChild<StockRegisterWindow*>();
    ASSERT_NE(reg, nullptr);
    ASSERT_TRUE(settled(*reg));
    w.dispatcher().doActiveMenu(Cmd::Refresh);
    ASSERT_TRUE(settled(*reg));
    QTest::qWait(20);
    // Milk and bread at the main store plus milk at the branch make 3.
    EXPECT_EQ(reg->list()->recordRowCount(), 3);
    shot(w, QStringLiteral("1_register_at_start"));

    // The main store, then its Dairy category.
    clickNode(*reg->tree(), departmentKey(m_store));
    ASSERT_TRUE(settled(*reg));
    EXPECT_EQ(run->ctx.activePointNumber(), m_store);
    // The same category can hang under several departments, so its key needs both numbers.
    clickNode(*reg->tree(), categoryNodeKey(m_dairy, m_store));
    ASSERT_TRUE(settled(*reg));
    QTest::qWait(20);
    EXPECT_EQ(reg->list()->recordRowCount(), 2);
    shot(w, QStringLiteral("2_department_category"));

    // The milk's receipts drop down under its row.
    clickBatch(*reg->list(), m_milk, Qt::NoModifier);
    EXPECT_EQ(recorded(run->ctx.state()).ActiveReestrNumber, m_milk);
    for (int r = 0; r < reg->list()->recordRowCount(); ++r)
        if (reg->list()->fieldValue(r, QStringLiteral("reestr_number")).toInt() == m_milk)
            reg->receiptsLink()->toggle(r);
    QTest::qWait(20);
    ASSERT_NE(reg->receiptRows(), nullptr);
    EXPECT_EQ(reg->receiptRows()->recordCount(), 1);
    shot(w, QStringLiteral("3_receipts"));
    reg->receiptsLink()->close();

    // A double click on the milk opens its card: the batch, its receipt and the period's moves.
    for (int r = 0; r < reg->list()->recordRowCount(); ++r)
        if (reg->list()->fieldValue(r, QStringLiteral("reestr_number")).toInt() == m_milk) {
            const QPoint cell = reg->list()->visualRect(reg->list()->model()->index(r, 3)).center();
            QTest::mouseDClick(reg->list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        }
    QTest::qWait(50);
    auto* card = w.findChild<StockCardWindow*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->batch(), m_milk);
    EXPECT_EQ(card->field(QStringLiteral("tovar_name"))->text(), QStringLiteral("Milk 1 l"));
    EXPECT_EQ(card->receipts()->recordRowCount(), 1);
    shot(w, QStringLiteral("3b_stock_card"));
    card->btnCancel_Click();
    QTest::qWait(20);

    // A new sales invoice; two batches picked into it from the stock picker.
    w.dispatcher().doActiveMenu(Cmd::NewSalesInvoice);
    QTest::qWait(20);
    const int doc = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(doc, 0);
    bool picked = false;
    // Registered before GoodSelect is sent, because a modal picker holds up doActiveMenu until it
    // closes. The captured locals are still alive then, as the handler runs inside that call.
    whenModal<ReestrSelector>([&](ReestrSelector* s) {
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnShowAll")), Qt::LeftButton);
        // EXPECT rather than ASSERT: an ASSERT would return from the lambda before btnApply is
        // clicked and leave the picker open. Both conditions count, since a picker that has not
        // begun reading is not reading either.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isReading() && s->rows(); }, 20000));
        QTest::qWait(20);
        clickBatch(*s->list(), m_bread, Qt::NoModifier);
        // Ctrl adds the milk to the selection; a plain click would drop the bread.
        clickBatch(*s->list(), m_milk, Qt::ControlModifier);
        shot(*s, QStringLiteral("4_picker"));
        picked = true;
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
    });
    w.dispatcher().doActiveMenu(Cmd::GoodSelect);
    QTest::qWait(50);
    EXPECT_TRUE(picked);
    // Filtering on the new document leaves out the seeded receipt's milk line, which sits in the
    // same table.
    RecordsetPtr lines = OpenRecordset(*mainDb(), QStringLiteral("select reestr_number, kol, cena_rozn from list where nakl_number = ? order by list_number"), {doc});
    QList<int> batches;
    for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
        batches << lines->value(0).toInt();
        EXPECT_GT(lines->value(1).toDouble(), 0);
    }
    // The lines follow the click order, bread then milk. The milk batch was created first and has
    // the lower number, so an order by batch number would give the reverse.
    EXPECT_EQ(batches, (QList<int>{m_bread, m_milk}));
    shot(w, QStringLiteral("5_invoice_lines"));
    // No error report may have been written during the whole walk; if one was, the host's
    // collected texts are printed with the failure.
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

ORV_ON_BOTH_ENGINES(StockWalkTest);

} // namespace

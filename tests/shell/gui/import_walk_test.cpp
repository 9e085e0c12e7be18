// A walk through the spreadsheet imports as a new user takes it in the assembled program: a
// supplier's price sheet into the catalogue (with its purchase invoice), then a delivery note
// into a new purchase invoice. With ORV_WALK_SHOTS set, pictures of each stage go there.
#include "support/working_state_probe.h"
#include "db/connection.h"
#include "import/fixture_files.h"
#include "import/goods_roles.h"
#include "import/gui/document_import_window.h"
#include "import/gui/goods_import_window.h"
#include "lang/message_ids.h"
#include "platform/grid/flex_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Runs in the shell fixture and adds two shortcuts the walk repeats: finding an import window
// inside the main window, and giving a sheet column its role as a user would through the combo
// box.
class ImportWalkTest : public ShellTest {
protected:
    // This overload hides the fixture's own childWindow, hence the qualified call to it. The walk
    // relies on a null result when no window of type W is open.
    template <class W>
    static W* childWindow(MainWindow& w)
    {
        return ShellTest::childWindow<W>(*w.mdiArea());
    }
    // The ASSERT macros return from the function they stand in, so this must return void. A
    // failure here ends this pick but not the calling test, which goes on to the next column.
    static void pickRole(FlexGrid& grid, int col, const QString& role)
    {
        ASSERT_TRUE(grid.setCurrentCell(1, col));
        // An editor released with deleteLater stays a child of the grid until its deferred delete
        // runs. Without this flush findChild could return the combo box of the column handled
        // before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* combo = grid.findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        const int at = combo->findText(role);
        ASSERT_GE(at, 0) << role.toStdString();
        combo->setCurrentIndex(at);
        // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
        // signal is sent by hand for whatever listens to a user's choice.
        emit combo->activated(at);
        QCoreApplication::processEvents();
    }
};

TEST_P(ImportWalkTest, PriceSheetIntoTheCatalogueThenADeliveryNoteIntoAPurchaseInvoice)
{
    auto c = mainDb();
    for (const auto& [name, post] : {std::pair{"Main store", 0}, {"Supplier Ltd", 1}})
        c->execute(QStringLiteral("insert into point(name_point, post) values (?, ?)"), {QString::fromLatin1(name), post});
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Main store")}).toInt();
    const int supplier = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Supplier Ltd")}).toInt();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    w.resize(1500, 950);
    run->ctx.setActivePointNumber(store);
    // The user holds every right at the store and may change the catalogue, as an
    // administrator would have set it up.
    QStringList rights;
    // The rights columns are those whose names begin with a digit. Such names must be quoted in
    // SQL, so each is collected with its double quotes.
    for (const QString& column : c->tableColumns(QStringLiteral("user_rights")))
        if (column.front().isDigit())
            rights << QStringLiteral("\"%1\"").arg(column);
    Cursor users = c->query(QStringLiteral("select user_number from \"user\""));
    // One row per user, with a 1 for each right. With two rights columns the repeated ", 1" turns
    // the values part into (?, ?, 1, 1), so names and values stay equal in number however many
    // columns the table has.
    while (users.next())
        c->execute(QStringLiteral("insert into user_rights(user_number, point_number, %1) values (?, ?%2)")
                       .arg(rights.join(QLatin1Char(',')), QString(QStringLiteral(", 1")).repeated(int(rights.size()))),
                   {users.value(0), store});
    c->execute(QStringLiteral("update \"user\" set tovar_sprav=1"));

    // The goods import from the ribbon's command.
    w.dispatcher().doActiveMenu(Cmd::ExcelImportWizard);
    QTest::qWait(20);
    auto* goods = childWindow<GoodsImportWindow>(w);
    ASSERT_NE(goods, nullptr) << run->host.numbers().size();
    shot(w, QStringLiteral("01_goods_import_opened"));
    // The file is arranged before the button is pressed, because the dialog that asks for it opens
    // during that call.
    chooseInNextFileDialog(importFixture(QStringLiteral("price_sheet.xls")));
    goods->PG_ButtonClick(QStringLiteral("file"));
    ASSERT_EQ(goods->step(), 1);
    FlexGrid& sheet = *goods->grid();
    ASSERT_TRUE(sheet.setCurrentCell(4, 2));
    goods->PG_ButtonClick(QStringLiteral("firstRow"));
    // The role names come from the program's own texts for this window, since pickRole looks up
    // the entry by its visible text and has to match it exactly.
    const RoleTexts roles = goodsRoleTexts(run->ctx, GoodsImportWindow::kName, QStringLiteral("FlexExcel"),
                                           goodsImportPriceNames(run->ctx, GoodsImportWindow::kName, QStringLiteral("PG")));
    const QList<QPair<int, GoodsRole>> columns = {{1, GoodsRole::Category}, {2, GoodsRole::GoodsItem}, {3, GoodsRole::Unit},
                                                  {4, GoodsRole::Articul},  {5, GoodsRole::BarCode},   {6, GoodsRole::CenaZak},
                                                  {7, GoodsRole::Price1},   {8, GoodsRole::Quantity}};
    for (const auto& [col, role] : columns)
        pickRole(sheet, col, roles.name(role));
    shot(w, QStringLiteral("02_goods_roles_picked"));
    ASSERT_TRUE(goods->prepareButton()->isEnabled());
    // The invoice option is committed before the table is prepared and imported, so that both
    // steps run with it switched on.
    goods->options()->commitValue(goods->options()->valueIndex(QStringLiteral("invoice")), true);
    goods->prepareButton()->click();
    shot(w, QStringLiteral("03_goods_prepared"));
    ASSERT_TRUE(goods->importButton()->isEnabled());
    goods->importButton()->click();
    QTest::qWait(20);
    EXPECT_TRUE(goods->importButton()->isEnabled()) << "the table may be imported again";
    // Whether another window became active after the import is not checked; if one did, it is only
    // pictured.
    if (auto* sub = w.mdiArea()->activeSubWindow(); sub && sub->widget() != goods)
        shot(w, QStringLiteral("04_goods_invoice"));
    // QMdiArea wraps a widget in a QMdiSubWindow that becomes its parent, so the parent is what
    // has to be activated.
    w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(goods->parentWidget()));
    sheet.horizontalScrollBar()->setValue(sheet.horizontalScrollBar()->maximum());
    shot(w, QStringLiteral("05_goods_imported"));
    // An exact count of 3 catches a doubled item as well as a lost one. The apostrophe in O'Hara
    // also has to come through the import's SQL intact.
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from tovar where tovar_name in (?, ?, ?)"),
                        {QStringLiteral("Молоко 1 л"), QStringLiteral("Кефир 0,5 л"), QStringLiteral("O'Hara tea")})
                  .toInt(),
              3);
    // The second half starts with an empty workspace, so the first window in the list at the end
    // can be taken for the invoice.
    w.mdiArea()->closeAllSubWindows();

    // A new purchase invoice from the ribbon, then the import from its window's ribbon group.
    run->host.messages.clear();
    w.dispatcher().doActiveMenu(Cmd::NewPurchaseInvoice);
    QTest::qWait(50);
    const int doc = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(doc, 0) << QStringList(run->host.plainTexts()).join(' ').toStdString() << run->host.numbers().value(0);
    // Through the program's own connection: a second one writing behind the program's open
    // statements can meet a locked file on SQLite.
    run->ctx.mainConnection().execute(QStringLiteral("update nakl set point2_number=0 where nakl_number=?"), {doc});
    shot(w, QStringLiteral("06_new_invoice"));
    // Cleared again so that the exact list of messages compared after the import holds only those
    // raised from here on.
    run->host.messages.clear();
    chooseInNextFileDialog(importFixture(QStringLiteral("delivery_note.xls")));
    w.dispatcher().doActiveMenu(Cmd::DocumentImportWizard);
    QTest::qWait(100);
    auto* wizard = childWindow<DocumentImportWindow>(w);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->step(), 1);
    shot(w, QStringLiteral("07_document_import_step1"));
    FlexGrid& note = *wizard->grid();
    // Next is pressed once for each marked cell, and the step number counts the presses: from step
    // 1, four header cells, two cells in column 1 and four columns make 10 presses, which gives
    // step 11.
    for (const auto& [row, col] : QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}, {4, 3}}) {
        ASSERT_TRUE(note.setCurrentCell(row, col));
        wizard->nextButton()->click();
    }
    note.setCurrentCell(7, 1);
    wizard->nextButton()->click();
    note.setCurrentCell(10, 1);
    wizard->nextButton()->click();
    for (const int col : {4, 2, 3, 5}) {
        ASSERT_TRUE(note.setCurrentCell(8, col));
        wizard->nextButton()->click();
    }
    ASSERT_EQ(wizard->step(), 11);
    // The last column is marked but confirmed with Finish instead of Next.
    ASSERT_TRUE(note.setCurrentCell(8, 6));
    shot(w, QStringLiteral("08_document_import_step11"));
    // The answer is queued before the click because the question about the new goods item comes up
    // while Finish is being handled.
    run->host.answers << vbYes;
    wizard->finishButton()->click();
    QTest::qWait(20);
    // One question only: two of the three lines match goods from the price sheet, and just the
    // third needs a new item.
    EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::ImportCreateGoodsItem, Msg::DocumentImported}));
    // The invoice: the milk by its barcode, the kefir by its article number, the new sour cream.
    QStringList lines;
    Cursor q = c->query(QStringLiteral("select t.tovar_name, l.kol, l.cena_zak from list l join tovar t on t.tovar_number=l.tovar_number"
                                       " where l.nakl_number=? order by l.list_number"),
                        {doc});
    // A double passed to arg drops trailing zeros, so 10.0 reads as 10 and 31.5 stays 31.5. The
    // percent sign in "20%" is followed by a space, so the later arg calls do not mistake it for a
    // place marker.
    while (q.next())
        lines << QStringLiteral("%1 %2 %3").arg(q.value(0).toString()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble());
    EXPECT_EQ(lines, (QStringList{"Молоко 1 л 10 31.5", "Кефир 0,5 л 12 26", "Сметана 20% 4 55"}));
    // The field was set to 0 before the import, so finding the supplier here shows that the import
    // filled it in.
    EXPECT_EQ(c->scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {doc}).toInt(), supplier);
    // Its totals are those of the lines: 10 x 31.5 + 12 x 26 + 4 x 55.
    EXPECT_DOUBLE_EQ(c->scalar(QStringLiteral("select sum_opt from nakl where nakl_number=?"), {doc}).toDouble(), 847.0);

    // The invoice's window shows the lines it was refreshed with; the wizard is gone.
    EXPECT_EQ(childWindow<DocumentImportWindow>(w), nullptr);
    if (QMdiSubWindow* invoice = w.mdiArea()->subWindowList().value(0))
        w.mdiArea()->setActiveSubWindow(invoice);
    shot(w, QStringLiteral("09_invoice_filled"));
}

ORV_ON_BOTH_ENGINES(ImportWalkTest);

} // namespace

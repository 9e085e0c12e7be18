// A new user fills a purchase invoice from a supplier's delivery note with the goods found by
// their article numbers first, in the program as it starts: the milk the catalogue knows by its
// article number comes with a barcode the catalogue lacks, and afterwards that barcode finds the
// milk. With ORV_WALK_SHOTS set, pictures of each stage go there.
#include "support/working_state_probe.h"
#include "db/connection.h"
#include "import/fixture_files.h"
#include "import/gui/document_import_window.h"
#include "lang/message_ids.h"
#include "platform/grid/flex_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "workstation/local_params.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

using ArticleFirstImportWalk = ShellTest;

TEST_P(ArticleFirstImportWalk, ANoteFoundByArticleNumbersTeachesTheCatalogueItsBarcodes)
{
    auto c = mainDb();
    for (const auto& [name, post] : {std::pair{"Main store", 0}, {"Supplier Ltd", 1}})
        c->execute(QStringLiteral("insert into point(name_point, post) values (?, ?)"), {QString::fromLatin1(name), post});
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Main store")}).toInt();
    // The catalogue knows the milk and the kefir by their article numbers, and no barcode.
    for (const auto& [name, articul] : {std::pair{"Молоко 1 л", "M-1"}, {"Кефир 0,5 л", "K-05"}})
        c->execute(QStringLiteral("insert into tovar(tovar_name, articul) values (?, ?)"), {QString::fromUtf8(name), QString::fromLatin1(articul)});
    const int milk = c->scalar(QStringLiteral("select tovar_number from tovar where articul='M-1'")).toInt();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    w.resize(1500, 950);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    run->ctx.setActivePointNumber(store);
    // The user holds every right at the store and may change the catalogue.
    grantAllRights(run->ctx.activeUser(), {store});
    c->execute(QStringLiteral("update \"user\" set tovar_sprav=1"));

    // A new purchase invoice, and the document import from its window.
    w.dispatcher().doActiveMenu(Cmd::NewPurchaseInvoice);
    QTest::qWait(50);
    const int doc = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(doc, 0) << run->host.numbers().value(0);
    run->host.messages.clear();
    chooseInNextFileDialog(importFixture(QStringLiteral("delivery_note.xls")));
    w.dispatcher().doActiveMenu(Cmd::DocumentImportWizard);
    QTest::qWait(100);
    DocumentImportWindow* wizard = ShellTest::childWindow<DocumentImportWindow>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->step(), 1);
    // The number, date, supplier and basis cells; the first and last goods rows; the name,
    // barcode, article number and quantity columns; the price column at the last step.
    FlexGrid& note = *wizard->grid();
    for (const auto& [row, col] : QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {7, 1}, {10, 1}, {8, 4}, {8, 2}, {8, 3}, {8, 5}}) {
        ASSERT_TRUE(note.setCurrentCell(row, col));
        wizard->nextButton()->click();
    }
    ASSERT_EQ(wizard->step(), 11);
    ASSERT_TRUE(note.setCurrentCell(8, 6));
    // Article numbers first, chosen in the options beside the sheet.
    PropertyGrid& options = *wizard->options();
    ASSERT_TRUE(options.contains(QStringLiteral("recognition")));
    options.commitValue(options.valueIndex(QStringLiteral("recognition")), 1);
    EXPECT_EQ(options.shownText(QStringLiteral("recognition")), QStringLiteral("SCU First"));
    shot(w, QStringLiteral("scu_01_options"));
    run->host.answers << vbYes;
    wizard->finishButton()->click();
    QTest::qWait(20);
    EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::ImportCreateGoodsItem, Msg::DocumentImported}));
    EXPECT_EQ(GetLocalParam(run->ctx, QStringLiteral("RecognitionAlg"), 0).toInt(), 1);

    // The lines: the milk and the kefir by their article numbers, the sour cream made new.
    QStringList lines;
    Cursor q = c->query(QStringLiteral("select t.tovar_name, l.tovar_code_number from list l join tovar t on t.tovar_number=l.tovar_number"
                                       " where l.nakl_number=? order by l.list_number"),
                        {doc});
    while (q.next())
        lines << QStringLiteral("%1 %2").arg(q.value(0).toString()).arg(q.value(1).toInt());
    EXPECT_EQ(lines, (QStringList{"Молоко 1 л -1", "Кефир 0,5 л -1", "Сметана 20% 0"}));
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        if (sub->windowTitle().startsWith(QStringLiteral("Purchase Invoice")))
            w.mdiArea()->setActiveSubWindow(sub);
    shot(w, QStringLiteral("scu_02_invoice_filled"));

    // The milk's barcode from the note now finds the milk.
    EXPECT_EQ(c->scalar(QStringLiteral("select tovar_number from tovar_code where tovar_bar_code='4820000000011'")).toInt(), milk);
    run->host.messages.clear();
    whenModal<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("4820000000011"));
        d->accept();
    });
    w.dispatcher().doActiveMenu(Cmd::SearchByBarcode);
    QTest::qWait(100);
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.numbers().value(0);
    EXPECT_EQ(recorded(run->ctx.state()).ActiveTovarNumber, milk);
    shot(w, QStringLiteral("scu_03_barcode_found"));
}

ORV_ON_BOTH_ENGINES(ArticleFirstImportWalk);

} // namespace

// A storekeeper prints the goods received last month from the report wizard, and a revaluation
// act from its own window: the viewer shows each, and a PDF copy reads as the report (the
// departments with their rows and totals, the act with its prices before and after). With
// ORV_WALK_SHOTS set, pictures of the windows, the viewer and the PDFs' first pages go there.
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "documents/document_windows.h"
#include "platform/report/gui/report_page_view.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "session/global_params.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "reports/forms/gui/printed_walk_fixture.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Drives the real windows through menu commands; its helpers find and check the viewer after a
// print and insert rows straight into the main database.
class ReceiptRevaluationWalkTest : public PrintedWalkTest {
protected:
    // The viewer the last print opened, maximised and pictured.
    ReportViewer* shownViewer(MainWindow& w, RecordingHost& host, int report, const QString& shotName)
    {
        // Lets the event loop run so that the window opened by the print is in place before it is
        // searched for.
        QTest::qWait(50);
        auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
        EXPECT_NE(viewer, nullptr) << host.plainTexts().join(QLatin1Char('|')).toStdString();
        if (!viewer)
            return nullptr;
        // Any message fails the walk, even if the viewer opened. The test therefore clears the
        // host's messages before each print, so that earlier ones do not count.
        EXPECT_TRUE(host.messages.isEmpty()) << host.plainTexts().join(QLatin1Char('|')).toStdString();
        // The number also tells the two prints apart: a viewer still showing report 2 fails when
        // 11 is expected.
        EXPECT_EQ(viewer->shown().number, report);
        // The subwindow is what can be maximised in the MDI area, not the viewer inside it. This
        // comes before the shot so that the picture shows the large view.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
            sub->showMaximized();
        shot(w, shotName);
        return viewer;
    }

    int insertRow(const QString& sql, const QVariantList& values, const QString& key, const QString& table)
    {
        // The new key is read back as the table's maximum, which holds as long as keys grow and
        // nothing else inserts between the two statements. The key and table names are pasted into
        // the SQL text; only the values are bound.
        auto c = mainDb();
        c->execute(sql, values);
        return c->scalar(QStringLiteral("select max(%1) from %2").arg(key, table)).toInt();
    }
};

TEST_P(ReceiptRevaluationWalkTest, LastMonthsReceiptsFromTheWizardAndARevaluationActFromItsWindow)
{
    // Declared before the window, so it is destroyed after it; the window is given its context and
    // host.
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    // The ASSERT inside open() leaves only open(), so this wrapper is what ends the test when
    // start-up fails.
    ASSERT_NO_FATAL_FAILURE(open(w));
    auto c = mainDb();
    SetORVParam(run->ctx, QStringLiteral("prof_1_person"), 0, QStringLiteral("Director"));
    SetORVParam(run->ctx, QStringLiteral("name_1_person"), 0, QStringLiteral("A. Boss"));
    const QString point = QStringLiteral("point_number");
    // The two own points have post 0, the supplier 1.
    const int store = insertRow(QStringLiteral("insert into point(name_point, post) values ('Main store', 0)"), {}, point, QStringLiteral("point"));
    const int shop = insertRow(QStringLiteral("insert into point(name_point, post) values ('Corner shop', 0)"), {}, point, QStringLiteral("point"));
    const int supplier = insertRow(QStringLiteral("insert into point(name_point, post) values ('Tea Wholesale', 1)"), {}, point, QStringLiteral("point"));
    const int tea = insertRow(QStringLiteral("insert into tovar(tovar_name) values ('Green tea 100 g')"), {}, QStringLiteral("tovar_number"),
                              QStringLiteral("tovar"));
    const int water = insertRow(QStringLiteral("insert into tovar(tovar_name) values ('Mineral water')"), {}, QStringLiteral("tovar_number"),
                                QStringLiteral("tovar"));
    const QDate first = run->ctx.now().date().addMonths(-1).addDays(1 - run->ctx.now().date().day());
    // Approved documents as their postings leave them: two purchase invoices last month, and a
    // revaluation act of the store's tea.
    auto document = [&](int type, const QString& number, int own, int other, const QDate& day) {
        // One moment serves as both document date and approval date. The basis and note texts are
        // the same for every document, but are looked for only in the act's PDF.
        const QDateTime when(day, QTime(10, 0));
        return insertRow(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, utv, kurs, osn, prim)"
                                        " values (?, ?, ?, ?, ?, ?, 1, 1, 'New prices', 'Shelf 4')"),
                         {type, number, when, when, own, other}, QStringLiteral("nakl_number"), QStringLiteral("nakl"));
    };
    // Invoices pass 0 as the price after, and the act passes 0 as its wholesale price.
    auto line = [&](int doc, int goods, double kol, double opt, double rozn, double after) {
        c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_opt, cena_rozn, cena_dol, cena_rozn_after, tara)"
                                  " values (?, ?, ?, ?, ?, 0, ?, 0)"),
                   {doc, goods, kol, opt, rozn, after});
    };
    // The store gets 20 x 8 = 160 and 30 x 0.50 = 15 wholesale, together 175.00; at sale prices
    // 250 + 27 = 277.00.
    const int storeReceipt = document(1, QStringLiteral("P-7"), store, supplier, first.addDays(3));
    line(storeReceipt, tea, 20, 8, 12.5, 0);
    line(storeReceipt, water, 30, 0.5, 0.9, 0);
    // 6 teas add 48.00 and 75.00, which brings the report to 56 pieces, 223.00 and 352.00.
    const int shopReceipt = document(1, QStringLiteral("P-8"), shop, supplier, first.addDays(9));
    line(shopReceipt, tea, 6, 8, 12.5, 0);
    // The act's date lies in the same period as the receipts. If its 20 teas were counted as
    // received, the report's quantity would be 76, not 56.
    const int act = document(4, QStringLiteral("R-3"), store, store, first.addDays(12));
    line(act, tea, 20, 0, 12.5, 13.9);
    // Gives report access to every user; the rights for both points then go to the user with the
    // lowest number.
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
    grantAllRights(user, {store, shop});
    run->ctx.setActivePointNumber(store);
    run->host.messages.clear();

    // The receipt report from the report wizard, last month chosen.
    w.dispatcher().doActiveMenu(Cmd::ReportWizard);
    QTest::qWait(20);
    auto* wizard = childWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->selectReport(2));
    // The period ends one day short of a month after its start, so the documents dated 3, 9 and 12
    // days after the start all fall inside it.
    wizard->setPeriod(first, first.addMonths(1).addDays(-1));
    shot(w, QStringLiteral("receipts_01_wizard"));
    wizard->showReport();
    ReportViewer* viewer = shownViewer(w, run->host, 2, QStringLiteral("receipts_02_viewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->pageView().pageCount(), 1);
    // pdfWords reduces all white space to single spaces, so a printed row can be searched for as
    // one string: name, quantity, wholesale price and sum, sale price and sum. Since contains() is
    // used, the order of the strings among themselves is not checked.
    QString words = pdfWords(*viewer, QStringLiteral("receipts_03_pdf"));
    for (const char* expected : {"Corner shop", "Green tea 100 g 6 8.00 48.00 12.50 75.00", "Main store",
                                 "Green tea 100 g 20 8.00 160.00 12.50 250.00", "Mineral water 30 0.50 15.00 0.90 27.00", "50 175.00 277.00",
                                 "56 223.00 352.00", "Director", "A. Boss"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " missing in: " << words.toStdString();

    // The act from its window: the print command of the act window.
    ASSERT_TRUE(MenuCompiler::openDocument(run->ctx, w.windows(), WindowNames::Act, act));
    QTest::qWait(50);
    shot(w, QStringLiteral("revaluation_01_act_window"));
    // Opening the act may leave messages of its own; from here on only those of the print count.
    run->host.messages.clear();
    w.dispatcher().doActiveMenu(Cmd::DocumentToReport);
    viewer = shownViewer(w, run->host, 11, QStringLiteral("revaluation_02_viewer"));
    ASSERT_NE(viewer, nullptr);
    words = pdfWords(*viewer, QStringLiteral("revaluation_03_pdf"));
    // The difference is 20 x (13.90 - 12.50) = 28.00. "20 28.00" does not occur within the row's
    // string, so it has to come from a total line.
    for (const char* expected : {"Main store", "R-3", "New prices", "Shelf 4", "Green tea 100 g 20 12.50 13.90 28.00", "20 28.00", "Director"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " missing in: " << words.toStdString();
}

// Runs the walk once for each database engine; the PDF pictures get the prefix pg_ or lite_, so
// the two runs do not overwrite each other's.
ORV_ON_BOTH_ENGINES(ReceiptRevaluationWalkTest);

} // namespace

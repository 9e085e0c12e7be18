// A shop assistant prints an approved sales invoice from its document window: the viewer shows
// the invoice and a PDF copy reads as the invoice. With ORV_WALK_SHOTS set, pictures of the
// window, the viewer and the PDF's first page go there.
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "documents/document_windows.h"
#include "platform/report/gui/report_page_view.h"
#include "reports/gui/report_viewer.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class SalesInvoiceWalkTest : public ShellTest {};

TEST_P(SalesInvoiceWalkTest, AnApprovedSaleIsPrintedFromItsWindowAndReadsAsAnInvoice)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    // The load handler is called directly, and nothing below makes sense unless start-up got
    // through; on failure the stage it reached is printed.
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    w.resize(1500, 950);
    auto c = mainDb();
    c->execute(QStringLiteral("insert into point(name_point, post, nds_payer, name_firm, address, ma_otv_person) values ('Main store', 0, 1, 'Good Trade Ltd', '1 Main St', 'I. Keeper')"));
    c->execute(QStringLiteral("insert into point(name_point, post) values ('Cafe Rio', 1)"));
    // The inserts give no keys, so the numbers are read back by name. The names must therefore be
    // unique in the table.
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point='Main store'")).toInt();
    const int client = c->scalar(QStringLiteral("select point_number from point where name_point='Cafe Rio'")).toInt();
    c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Green tea 100 g')"));
    c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Mineral water 0.5 l')"));
    const int tea = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Green tea 100 g'")).toInt();
    const int water = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Mineral water 0.5 l'")).toInt();
    // The walk is about printing: the document stands as the sales posting leaves it.
    c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, utv, kurs, osn)"
                              " values (0, 'S-15', ?, ?, ?, ?, 1, 1, 'Order 7')"),
               {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), store, client});
    const int sale = c->scalar(QStringLiteral("select nakl_number from nakl where doc_number='S-15'")).toInt();
    // This line comes to 4 x 12.5 = 50.00 and the next to 10 x 0.9 = 9.00, together 59.00, which
    // the words "Fifty Nine" repeat.
    c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 4, 12.5, 1.25, 0)"), {sale, tea});
    c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 10, 0.9, 0.09, 0)"), {sale, water});
    // The table name is quoted because user is a reserved word in PostgreSQL.
    const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
    grantAllRights(user, {store});
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    // The active point is the one that sells in the document and the one the rights were granted
    // for.
    run->ctx.setActivePointNumber(store);
    // Messages from start-up are dropped here, so that the later check for an empty list speaks
    // only of opening and printing.
    run->host.messages.clear();

    ASSERT_TRUE(MenuCompiler::openDocument(run->ctx, w.windows(), WindowNames::OutgoingWaybill, sale));
    // Runs the event loop for a moment, so that pending events and painting are handled before the
    // picture is taken.
    QTest::qWait(50);
    shot(w, QStringLiteral("si_01_sale_window"));
    // Printing starts from the menu command, as for a user, and not from a direct call to the
    // report; the document window must be open by then.
    w.dispatcher().doActiveMenu(Cmd::DocumentToReport);   // Document to Report
    QTest::qWait(50);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    // If no viewer came up, the messages shown instead are printed as the likely reason.
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    // Report 5 is the sales invoice, the same number that the form tests print.
    EXPECT_EQ(viewer->shown().number, 5);
    EXPECT_EQ(viewer->pageView().pageCount(), 1);
    // Maximising only serves the picture; a viewer that is not inside an MDI subwindow is left as
    // it is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("si_02_invoice_viewer"));

    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("invoice.pdf"));
    viewer->savePdf(pdf);
    // QFileInfo gives size 0 for a file that does not exist, so this also catches a PDF that was
    // never written.
    ASSERT_GT(QFileInfo(pdf).size(), 1000);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so the test needs that program on the path; it
    // gets up to 60 seconds.
    ASSERT_TRUE(text.waitForFinished(60000));
    // Line breaks and runs of spaces become single spaces, so a phrase such as "Mineral water 0.5
    // l" is found even if it wraps on the page.
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // What a shop assistant reads: the firm, the number and client, both lines, the total in
    // figures and words, the one who dispatched it.
    for (const char* expected : {"Good Trade Ltd", "S-15", "Cafe Rio", "Green tea 100 g", "Mineral water 0.5 l", "50.00", "9.00", "59.00",
                                 "Fifty Nine", "I. Keeper"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " missing in: " << words.toStdString();
    // Pictures are optional. The pg_ or lite_ prefix keeps the run on one engine from overwriting
    // the other's picture.
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    if (!shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("1"),
                                                       QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                       shots + (engine() == Engine::PostgreSQL ? QStringLiteral("/pg_") : QStringLiteral("/lite_")) +
                                                           QStringLiteral("si_03_invoice_pdf")});
}

// Runs the walk once per engine; the test body itself has no engine-specific steps apart from the
// picture's name.
ORV_ON_BOTH_ENGINES(SalesInvoiceWalkTest);

} // namespace
